#include "ui/translated_text.h"

#include <vector>

#include "platform/scene/view_object.h"
#include "platform/ui/kit.h"
#include "platform/ui/text_label.h"
#include "ui/language.h"

namespace game {

void TranslateFixedTexts(plat::ViewObject& root) {
    std::vector<plat::TextLabel*> labels;
    root.GetComponentsInChildren(labels);
    for (plat::TextLabel* label : labels) {
        if (const auto* fixed = label->GetComponent<plat::kit::FixedText>()) {
            label->SetText(InCurrentLanguage(fixed->wording().english, fixed->wording().german));
        }
    }
}

}  // namespace game
