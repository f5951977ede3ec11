/*
 * Builds the pop-ups in which the player enters a name, and registers them together with the
 * profile's. Both share one name field whose every change is passed to a UserInputController on
 * the root; they differ in what their confirm button calls on it. The controller is made first,
 * then its field and hint, and last the caller stores the confirm button in it. The icon slot made
 * here also serves the change-icon pop-up.
 */
#include "scenes/profile_templates.h"

#include "platform/ui/button.h"
#include "platform/ui/kit.h"
#include "platform/ui/template_registry.h"
#include "platform/ui/text_input.h"
#include "profile/profile_buttons.h"
#include "profile/user_input_controller.h"
#include "profile/welcome_icon_button.h"
#include "scenes/pop_up_templates.h"

namespace game {
namespace {

using plat::Vec2;
using plat::ViewObject;
namespace kit = plat::kit;

constexpr Vec2 kWelcomePanel{880, 1200};
constexpr Vec2 kChangeNamePanel{880, 820};
constexpr Vec2 kFieldSize{700, 110};
constexpr Vec2 kAnswerSize{320, 130};
constexpr float kButtonRow = 110.0f;  // the centre of a panel's buttons above its lower edge
constexpr float kWelcomeIconSize = 150.0f;
// Leaves 50 between the slots, which are 150 wide.
constexpr float kWelcomeIconPitch = 200.0f;
// The widest name the field takes, for the checks of the boxes that show names.
const std::string kWidestName(kPlayerNameCharacterLimit, 'W');

// A name field: a light plate that takes the taps, the typed text, and a hint while it is empty.
plat::TextInput& NameField(ViewObject& panel, const kit::Wording& placeholder, Vec2 offset) {
    // The object's name is part of the registered paths of both pop-ups.
    ViewObject& field = kit::Centred(panel, "NameInput", kFieldSize, offset);
    kit::Fill(field, kit::kRow, true);
    plat::TextInput& input = field.AddComponent<plat::TextInput>();
    // The limit is the constant kWidestName is made from, so the test name is exactly as long as
    // the longest that can be typed.
    input.SetCharacterLimit(kPlayerNameCharacterLimit);
    input.SetTextLabel(&kit::ValueLabel(kit::Filling(field, "Text"), "", {.bold = false}));
    // The hint lies over the same area as the typed text, in a colour at half opacity that sets it
    // apart from a real name.
    input.SetPlaceholder(&kit::Label(kit::Filling(field, "Placeholder"), placeholder,
                                     {.color = plat::Color::Hex(0x4a2f1f, 0.5f), .bold = false}));
    return input;
}

// The field and its hint under it, checked and remembered at every change; the caller adds the
// confirm button.
UserInputController& NameInput(ViewObject& root, ViewObject& panel, const kit::Wording& placeholder, float fieldY) {
    // The controller sits on the root, not on the panel; WithLongestTexts looks for it there.
    UserInputController& controller = root.AddComponent<UserInputController>();
    controller.input = &NameField(panel, placeholder, {0, fieldY});
    // The hint's centre is 110 below the field's. With half heights of 55 and 40 that leaves 15
    // between them; on the welcome pop-up the field is at 290 and the hint at 180.
    controller.errorText = &kit::ValueLabel(kit::Centred(panel, "ErrorText", {760, 80}, {0, fieldY - 110.0f}), "",
                                            {.size = 30.0f, .bold = false});
    controller.errorText->SetBestFit(true, 20.0f);
    UserInputController* name = &controller;
    // The text passed in is ignored; the controller is called without arguments. CheckInput runs
    // before RememberUsername, and the second call does not depend on the outcome of the first.
    controller.input->AddTemplateValueChangedListener([name](const std::string&) {
        name->CheckInput();
        name->RememberUsername();
    });
    return controller;
}

// The free icons to start with, under the preview of the one chosen.
void StartingIcons(ViewObject& panel) {
    kit::Label(kit::Centred(panel, "IconQuestion", {760, 70}, {0, 80}), {"Choose your icon", "Wähle dein Profilbild"},
               {.size = 38.0f});
    ViewObject& preview = kit::Centred(panel, "Preview", {200, 200}, {0, -60});
    // Every slot below gets a pointer to this one image, so they all act on the same preview.
    plat::Image& shown = kit::Picture(preview, kProfileIcons[0].picture);
    shown.SetPreserveAspect(true);
    for (int k = 0; k < kFreeProfileIcons; ++k) {
        // The division is in whole numbers: for three icons (3 - 1) / 2 = 1, giving x -200, 0 and
        // 200. The row is centred only for an odd number of icons; four would lie at -200, 0, 200
        // and 400.
        const float x = kWelcomeIconPitch * static_cast<float>(k - (kFreeProfileIcons - 1) / 2);
        ViewObject& slot = ProfileIconSlot(panel, "Icon" + std::to_string(k), kProfileIcons[k].picture,
                                           kWelcomeIconSize, {x, -290});
        auto& choice = slot.AddComponent<ProfileImageButtonWelcomeScreen>();
        choice.playerStartProfile = &shown;
        // The id is the icon's index in kProfileIcons, so reordering that table changes what an id
        // means.
        choice.id = k;
    }
}

// Each template with its longest texts: the longest hint and the widest name.
void WithLongestTexts(ViewObject& root) {
    auto* name = root.GetComponent<UserInputController>();
    // The name is set before the hint, so that a check set off by this change cannot replace the
    // hint written next.
    name->input->SetText(kWidestName);
    // The hint comes from the real check, run on an empty name with this controller's own minimum
    // length, so it follows any change of the wording.
    name->errorText->SetText(CheckPlayerName("", name->minLength).hint);
}

}  // namespace

// The icon takes 0.8 of the plate: 120 on the welcome pop-up's slots of 150, 144 on the
// change-icon ones of 180. The button gets no action here; each caller adds its own component to
// the returned slot. The name "Icon" is looked up by the change-icon pop-up and must stay.
ViewObject& ProfileIconSlot(ViewObject& parent, const std::string& name, const std::string& icon, float size,
                            Vec2 offset) {
    ViewObject& slot = kit::Centred(parent, name, {size, size}, offset);
    kit::Picture(slot, "levelPlate", true);
    slot.AddComponent<plat::Button>();
    kit::Picture(kit::Centred(slot, "Icon", {size * 0.8f, size * 0.8f}), icon).SetPreserveAspect(true);
    return slot;
}

// No close button is added, so confirming is the only way on that this template offers.
plat::ViewTemplate WelcomeScreenTemplate() {
    return [](ViewObject& root) {
        ViewObject& panel = PopUpPanel(root, "WelcomeScreen", kWelcomePanel);
        kit::Banner(panel, "Banner", {"Welcome!", "Willkommen!"}, kWelcomePanel.x - 120.0f);
        kit::Label(kit::Centred(panel, "Question", {760, 90}, {0, 420}), {"What is your name?", "Wie heißt du?"});
        UserInputController& controller = NameInput(root, panel, {"Your name", "Dein Spielername"}, 290);
        // Set for this pop-up only; the change-name one leaves the field at its default.
        controller.takeGPSName = true;
        StartingIcons(panel);
        UserInputController* name = &controller;
        // Completes the controller: NameInput has returned it without a button.
        controller.button = &kit::TextButton(panel, "ConfirmButton", {"OK", "OK"}, kit::ButtonKind::Yes, kit::kBottom,
                                             kAnswerSize, {0, kButtonRow}, [name] { name->ConfirmSelection(); });
    };
}

plat::ViewTemplate ChangePlayerNameScreenTemplate() {
    return [](ViewObject& root) {
        ViewObject& panel = PopUpPanel(root, "ChangePlayerNameScreen", kChangeNamePanel);
        kit::Banner(panel, "Banner", {"Change name", "Spielernamen ändern"}, kChangeNamePanel.x - 120.0f);
        kit::Label(kit::Centred(panel, "CurrentTitle", {760, 60}, {0, 270}), {"Your name now", "So heißt du jetzt"},
                   {.size = 36.0f, .bold = false});
        ViewObject& current = kit::Centred(panel, "CurrentName", {760, 80}, {0, 200});
        kit::ValueLabel(current, "").SetBestFit(true, 28.0f);
        // Put on the same object as the label just made, which starts empty.
        current.AddComponent<ShowUsername>();
        UserInputController& controller = NameInput(root, panel, {"New name", "Neuer Name"}, 80);
        UserInputController* name = &controller;
        // The same controller as on the welcome pop-up, but here the button calls ChangeUsername
        // instead of ConfirmSelection.
        controller.button = &kit::TextButton(panel, "ConfirmButton", {"OK", "OK"}, kit::ButtonKind::Yes, kit::kBottom,
                                             kAnswerSize, {-190, kButtonRow}, [name] { name->ChangeUsername(); });
        PopUpCloseButton(panel, {"Cancel", "Abbrechen"}, kit::ButtonKind::No, 190);
    };
}

// Both wrappers build the pop-up before filling it, because WithLongestTexts uses the controller
// and its labels unchecked.
void RegisterProfileTemplates() {
    plat::RegisterTemplate({"WelcomeScreen",
                            [](ViewObject& root) {
                                WelcomeScreenTemplate()(root);
                                WithLongestTexts(root);
                            },
                            {"Panel/Banner", "Panel/NameInput", "Panel/ErrorText", "Panel/Preview", "Panel/Icon0",
                             "Panel/Icon2/Icon", "Panel/ConfirmButton"}});
    plat::RegisterTemplate({"ChangePlayerNameScreen",
                            [](ViewObject& root) {
                                ChangePlayerNameScreenTemplate()(root);
                                WithLongestTexts(root);
                            },
                            {"Panel/CurrentName", "Panel/NameInput", "Panel/ErrorText", "Panel/ConfirmButton",
                             "Panel/Close"}});
    // Passes on to the other two pop-ups, so one call registers all four.
    RegisterProfileScreenTemplates();
}

}  // namespace game
