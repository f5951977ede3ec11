#include "platform/store/saved_files.h"

namespace plat {

void KeepSavedFilesDurable() {}

}  // namespace plat
