#include "scenes/profile_templates.h"

#include "platform/ui/kit.h"
#include "platform/ui/template_registry.h"
#include "platform/ui/text_input.h"
#include "profile/user_input_controller.h"
#include "scenes/pop_up_templates.h"

namespace game {
namespace {

using plat::Vec2;
using plat::ViewObject;
namespace kit = plat::kit;

constexpr Vec2 kWelcomePanel{880, 760};
constexpr Vec2 kFieldSize{700, 110};

// A name field: a light plate that takes the taps, the typed text, and a hint while it is empty.
plat::TextInput& NameField(ViewObject& panel, Vec2 offset) {
    ViewObject& field = kit::Centred(panel, "NameInput", kFieldSize, offset);
    kit::Fill(field, kit::kRow, true);
    plat::TextInput& input = field.AddComponent<plat::TextInput>();
    input.SetCharacterLimit(kPlayerNameCharacterLimit);
    input.SetTextLabel(&kit::ValueLabel(kit::Filling(field, "Text"), "", {.bold = false}));
    input.SetPlaceholder(&kit::Label(kit::Filling(field, "Placeholder"), {"Your name", "Dein Spielername"},
                                     {.color = plat::Color::Hex(0x4a2f1f, 0.5f), .bold = false}));
    return input;
}

}  // namespace

plat::ViewTemplate WelcomeScreenTemplate() {
    return [](ViewObject& root) {
        ViewObject& panel = PopUpPanel(root, "WelcomeScreen", kWelcomePanel);
        kit::Banner(panel, "Banner", {"Welcome!", "Willkommen!"}, kWelcomePanel.x - 120.0f);
        kit::Label(kit::Centred(panel, "Question", {760, 90}, {0, 200}), {"What is your name?", "Wie heißt du?"});
        UserInputController& controller = root.AddComponent<UserInputController>();
        controller.input = &NameField(panel, {0, 70});
        controller.errorText =
            &kit::ValueLabel(kit::Centred(panel, "ErrorText", {760, 80}, {0, -40}), "", {.size = 30.0f, .bold = false});
        controller.errorText->SetBestFit(true, 20.0f);
        UserInputController* name = &controller;
        controller.input->AddTemplateValueChangedListener([name](const std::string&) {
            name->CheckInput();
            name->RememberUsername();
        });
        controller.button = &kit::TextButton(panel, "ConfirmButton", {"OK", "OK"}, kit::ButtonKind::Yes, {0.5f, 0.0f},
                                             {320, 130}, {0, 110}, [name] { name->ConfirmSelection(); });
    };
}

void RegisterProfileTemplates() {
    plat::RegisterTemplate({"WelcomeScreen",
                            [](ViewObject& root) {
                                WelcomeScreenTemplate()(root);
                                // The longest hint the field gives.
                                auto* name = root.GetComponent<UserInputController>();
                                name->errorText->SetText(CheckPlayerName("", name->minLength).hint);
                            },
                            {"Panel/Banner", "Panel/NameInput", "Panel/ErrorText", "Panel/ConfirmButton"}});
}

}  // namespace game
