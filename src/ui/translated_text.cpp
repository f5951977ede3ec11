/*
 * Asks for the language on each call, so repeated calls follow a change.
 */
#include "ui/translated_text.h"

#include "platform/ui/kit.h"
#include "ui/language.h"

namespace game {

void TranslateFixedTexts(plat::ViewObject& root) { plat::kit::ShowFixedTextsIn(root, GermanIsChosen()); }

}  // namespace game
