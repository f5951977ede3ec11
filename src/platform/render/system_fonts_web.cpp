/*
 * Answers every request for system fonts with an empty list.
 */
#include "platform/render/system_fonts.h"

namespace plat {

std::vector<std::string> SystemFontFiles(const char*, bool) { return {}; }

}  // namespace plat
