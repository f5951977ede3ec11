#pragma once
// Fixed labels (built with the UI kit, which keeps a label's English and German forms beside it)
// show their German form when the language is German. A label takes its language when its view
// is built: a scene when it loads, a pop-up when it is created. Labels already built keep theirs.
namespace plat {
class ViewObject;
}

namespace game {

// Every fixed label at or below `root`, in the current language.
void TranslateFixedTexts(plat::ViewObject& root);

}  // namespace game
