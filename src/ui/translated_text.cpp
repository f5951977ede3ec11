#include "ui/translated_text.h"

#include <vector>

#include "platform/scene/view_object.h"
#include "platform/ui/kit.h"
#include "platform/ui/text_label.h"
#include "ui/language.h"

namespace game {

bool TranslateFixedText(plat::TextLabel& label) {
    const auto* fixed = label.GetComponent<plat::kit::FixedText>();
    if (!fixed) return false;
    const plat::kit::Wording& wording = fixed->wording();
    label.SetText(InCurrentLanguage(wording.english, wording.german));
    return true;
}

void TranslateFixedTexts(plat::ViewObject& root) {
    if (!GermanIsChosen()) return;  // the kit builds every label in English
    std::vector<plat::TextLabel*> labels;
    root.GetComponentsInChildren(labels);
    for (plat::TextLabel* label : labels) TranslateFixedText(*label);
}

}  // namespace game
