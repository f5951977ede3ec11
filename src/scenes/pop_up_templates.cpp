/*
 * Builds the general pop-ups: info, confirmation, leaving the game, settings and out of hearts.
 * Each template returns a builder that starts with PopUpPanel on the root and fills the panel;
 * where a pop-up has a component of its own, the builder puts it on the root and stores pointers
 * to the labels and controls in it, so that later code can set texts and bind actions. Shared
 * helpers supply the banner width, message boxes, answer buttons and headings. Registration at the
 * end enters each template under its name with the paths of its important children.
 */
#include "scenes/pop_up_templates.h"

#include "flow/game_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/kit.h"
#include "platform/ui/slider.h"
#include "platform/ui/template_registry.h"
#include "platform/ui/toggle.h"
#include "records/game_content.h"
#include "scenes/games_service_templates.h"
#include "scenes/reward_buttons.h"
#include "scenes/store_templates.h"
#include "ui/generic_pop_ups.h"
#include "ui/settings.h"

namespace game {
namespace {

using plat::Vec2;
using plat::ViewObject;
namespace kit = plat::kit;
using plat::kit::kBottom;
using plat::kit::kTop;

// Sizes the answer, OK and close buttons alike. With the row's centre at 110, a button 130 high
// ends 45 units above the panel's lower edge.
constexpr Vec2 kAnswerSize{320, 130};
constexpr float kButtonRow = 110.0f;  // the centre of a panel's buttons above its lower edge

// Leaves 60 units on either side: a panel 880 wide gets a banner of 760. The size delta equals the
// width only for a panel that is not stretched, as those from PopUpPanel are.
float BannerWidth(const ViewObject& panel) { return panel.rect().sizeDelta().x - 120.0f; }

// A text the game fills in, wrapped and shrunk to its box.
plat::TextLabel& Message(ViewObject& panel, Vec2 anchor, Vec2 size, Vec2 offset) {
    plat::TextLabel& label = kit::ValueLabel(kit::Placed(panel, "Content", anchor, size, offset), "", {.bold = false});
    label.SetBestFit(true, 28.0f);
    return label;
}

// The counterpart of Message for wording known in advance: it passes both languages to the label
// and is centred in the panel. Both helpers name their child "Content", so a panel should use one
// of them, once.
plat::TextLabel& FixedMessage(ViewObject& panel, const kit::Wording& text, Vec2 size, Vec2 offset) {
    plat::TextLabel& label = kit::Label(kit::Centred(panel, "Content", size, offset), text, {.bold = false});
    label.SetBestFit(true, 28.0f);
    return label;
}

// Yes and no side by side; their actions are bound at run time.
std::pair<plat::Button*, plat::Button*> Answers(ViewObject& panel) {
    // At 320 wide and 190 off centre, each button covers 30 to 350 units from the middle, so the
    // pair is 60 apart and needs a panel at least 700 wide.
    plat::Button& yes = kit::TextButton(panel, "Yes", {"Yes", "Ja"}, kit::ButtonKind::Yes, kBottom, kAnswerSize,
                                        {-190, kButtonRow}, nullptr);
    plat::Button& no = kit::TextButton(panel, "No", {"No", "Nein"}, kit::ButtonKind::No, kBottom, kAnswerSize,
                                       {190, kButtonRow}, nullptr);
    // Yes comes first. Callers unpack the pair with std::tie in this order, and since both are
    // plain Button pointers, a swap would compile and exchange the two answers.
    return {&yes, &no};
}

void CloseButton(ViewObject& panel, const kit::Wording& text) { PopUpCloseButton(panel, text, kit::ButtonKind::Yes, 0); }

// Unlike the star meter, this slider stays interactable and has a handle. The fill starts with no
// width at the left edge, and both fill and handle are passed to the slider, which moves them with
// its value. The handle is 84 high on a track of 56, so it stands out 14 above and below.
plat::Slider& VolumeSlider(ViewObject& panel, Vec2 offset) {
    ViewObject& track = kit::Placed(panel, "MusicVolume", kTop, {600, 56}, offset);
    kit::Picture(track, "starMeterHorizontal", true);
    ViewObject& fill = track.AddChild("Fill");
    fill.rect().SetAnchors({0, 0}, {0, 1});
    fill.rect().SetSizeDelta({0, 0});
    fill.rect().SetPivot({0, 0.5f});
    kit::Picture(fill, "starMeterFillHorizontal");
    ViewObject& handle = track.AddChild("Handle");
    handle.rect().SetAnchors({0, 0.5f}, {0, 0.5f});
    handle.rect().SetSizeDelta({84, 84});
    kit::Picture(handle, "iconCoin");
    plat::Slider& slider = track.AddComponent<plat::Slider>();
    slider.SetFillRect(&fill);
    slider.SetHandleRect(&handle);
    return slider;
}

// The checkmark is the toggle's graphic, so it shows which language is on. Toggles that share the
// group exclude each other, which is why the caller makes one group and passes it to both.
plat::Toggle& LanguageToggle(ViewObject& panel, const std::string& name, const kit::Wording& text, float x,
                             float y, plat::ToggleGroup& group) {
    ViewObject& plate = kit::Placed(panel, name, kTop, {320, 120}, {x, y});
    kit::SlicedPicture(plate, "buttonBlue", 40, true);
    kit::Label(kit::Filling(plate, "Label"), text, {kit::kButtonTextSize, kit::kOnButton});
    ViewObject& check = kit::Placed(plate, "Checkmark", {1.0f, 1.0f}, {72, 72}, {12, 16});
    kit::Picture(check, "iconCheckmark");
    plat::Toggle& toggle = plate.AddComponent<plat::Toggle>();
    toggle.SetGraphic(&check);
    toggle.SetGroup(&group);
    return toggle;
}

// Returns a pointer so that the settings can store the label in a field; a caller with no such
// field ignores it.
plat::TextLabel* Heading(ViewObject& panel, const std::string& name, const kit::Wording& text, float y) {
    return &kit::Label(kit::Placed(panel, name, kTop, {780, 70}, {0, y}), text);
}

}  // namespace

// To be called first in a template, since it names, tags and stretches the root. The backdrop is
// added before the panel so that it lies behind it. The returned object is the panel: content goes
// there, whereas the pop-up's component belongs on the root, where GetComponent looks for it
// during registration.
ViewObject& PopUpPanel(ViewObject& root, const std::string& name, Vec2 size) {
    root.SetName(name);
    root.SetTag("PopUp");
    root.rect().Stretch();
    kit::MakeBackdrop(root.AddChild("Backdrop"));
    return kit::Panel(root, "Panel", {0.5f, 0.5f}, size);
}

// The child is named "Close" whatever its label says, so the path Panel/Close also holds for a
// button reading OK. Closing is left to the ClosePopUpButton component; an x of 0 centres the
// button.
void PopUpCloseButton(ViewObject& panel, const kit::Wording& text, kit::ButtonKind kind, float x) {
    kit::TextButton(panel, "Close", text, kind, kBottom, kAnswerSize, {x, kButtonRow}, nullptr)
        .viewObject()
        .AddComponent<ClosePopUpButton>();
}

plat::ViewTemplate InfoScreenTemplate() {
    return [](ViewObject& root) {
        ViewObject& panel = PopUpPanel(root, "InfoScreen", {880, 640});
        InfoScreen& info = root.AddComponent<InfoScreen>();
        // Title, symbol and message start empty; whoever opens the pop-up fills them through these
        // pointers.
        info.title = &kit::ValueBanner(panel, "Title", "", BannerWidth(panel));
        ViewObject& symbol = kit::Placed(panel, "Symbol", {0.0f, 0.5f}, {170, 170}, {60, 40});
        info.symbol = &kit::Picture(symbol, plat::Sprite{});
        info.symbol->SetPreserveAspect(true);
        // The symbol takes 60 to 230 units from the left edge, and the text, 560 wide and 50 from
        // the right, takes 270 to 830 of the 880, so 40 stay free between them.
        info.content = &Message(panel, {1.0f, 0.5f}, {560, 300}, {-50, 40});
        // Has no action and no ClosePopUpButton, so a tap does nothing until code binds one
        // through info.button.
        info.button = &kit::TextButton(panel, "Button", {"OK", "OK"}, kit::ButtonKind::Yes, kBottom, kAnswerSize,
                                       {0, kButtonRow}, nullptr);
    };
}

plat::ViewTemplate ConfirmationScreenTemplate() {
    return [](ViewObject& root) {
        ViewObject& panel = PopUpPanel(root, "ConfirmationScreen", {900, 700});
        ConfirmationScreen& confirmation = root.AddComponent<ConfirmationScreen>();
        confirmation.title = &kit::ValueBanner(panel, "Title", "", BannerWidth(panel));
        confirmation.content = &Message(panel, {0.5f, 0.5f}, {780, 330}, {0, 40});
        std::tie(confirmation.yes, confirmation.no) = Answers(panel);
    };
}

plat::ViewTemplate LeaveGameScreenTemplate() {
    return [](ViewObject& root) {
        ViewObject& panel = PopUpPanel(root, "LeaveGameScreen", {880, 600});
        // The wording is fixed, so the component only receives the two answer buttons, not the
        // title or the message.
        LeaveGameScreen& leave = root.AddComponent<LeaveGameScreen>();
        kit::Banner(panel, "Title", {"Leave the game", "Spiel beenden"}, BannerWidth(panel));
        FixedMessage(panel, {"Do you really want to leave the game?", "Möchtest du das Spiel wirklich beenden?"},
                     {760, 260}, {0, 40});
        std::tie(leave.yes, leave.no) = Answers(panel);
    };
}

plat::ViewTemplate SettingScreenTemplate() {
    return [](ViewObject& root) {
        ViewObject& panel = PopUpPanel(root, "SettingScreen", {900, 1400});
        Settings& settings = root.AddComponent<Settings>();
        settings.bannerTitle = &kit::Banner(panel, "Title", {"Settings", "Einstellungen"}, BannerWidth(panel));

        settings.musicTitle = Heading(panel, "MusicTitle", {"Music Volume", "Musiklautstärke"}, -180);
        settings.musicVolume = &VolumeSlider(panel, {-50, -285});
        // The listener holds the Settings by reference. That works because the slider is a
        // descendant of the root that carries the component, so both belong to the same pop-up.
        // The new value is not passed on.
        settings.musicVolume->AddTemplateValueChangedListener([&settings](float) { settings.ChangeMusicVolume(); });
        kit::IconButton(panel, "ResetMusicVolume", "iconRestart", kit::ButtonKind::Other, kTop, 100, {360, -285},
                        [&settings] { settings.ResetMusicVolume(); });

        settings.languageTitle = Heading(panel, "LanguageTitle", {"Choose language", "Sprache wählen"}, -420);
        plat::ToggleGroup& languages = panel.AddComponent<plat::ToggleGroup>();
        settings.deToggle = &LanguageToggle(panel, "German", {"Deutsch", "Deutsch"}, -180, -530, languages);
        settings.enToggle = &LanguageToggle(panel, "English", {"English", "English"}, 180, -530, languages);
        // Runs after both fields are set, because it reads the toggles from them. Changing from
        // German to English reports off for one and on for the other, and the test lets only the
        // second through.
        for (plat::Toggle* toggle : {settings.deToggle, settings.enToggle}) {
            // Switching languages turns one toggle on and the other off: one change, heard once.
            toggle->AddTemplateValueChangedListener([&settings](bool on) {
                if (on) settings.ChangeLanguage();
            });
        }

        Heading(panel, "GamesServiceTitle", {"Games service", "Spieledienst"}, -690);
        // Takes its distance downwards as a positive number, unlike the negative offsets around
        // it. The area is 150 high, so it ends at 930, 30 units above the reset heading at 960.
        SignInArea(panel, 780);

        settings.resetTitle =
            Heading(panel, "ResetTitle", {"Reset Player Progress", "Spielfortschritt zurücksetzen"}, -960);
        kit::TextButton(panel, "Reset", {"Reset", "Zurücksetzen"}, kit::ButtonKind::No, kTop, {420, 130}, {0, -1085},
                        [] {
                            // Looked up at the moment of the tap, not when the panel is built, so
                            // the settings can be built without a GameManager; the button then
                            // does nothing.
                            if (GameManager* manager = GameManager::Instance()) {
                                manager->ResetGameProgressWithConfirmation();
                            }
                        });
        CloseButton(panel, {"Close", "Schließen"});
    };
}

plat::ViewTemplate OutOfHeartsScreenTemplate() {
    return [](ViewObject& root) {
        // No component of its own is added to the root: the texts are fixed, and the video button,
        // the purchase row and the close button are built by helpers.
        ViewObject& panel = PopUpPanel(root, "OutOfHeartsScreen", {880, 1060});
        kit::Banner(panel, "Title", {"No hearts left", "Keine Herzen mehr"}, BannerWidth(panel));
        ViewObject& heart = kit::Centred(panel, "Heart", {200, 200}, {0, 300});
        kit::Picture(heart, "iconHeartEmpty").SetPreserveAspect(true);
        FixedMessage(panel,
                     {"A new heart is on its way. Come back soon!", "Ein neues Herz ist unterwegs. Komm bald wieder!"},
                     {760, 160}, {0, 120});
        // Two ways to play on now: a video for hearts, or hearts for coins.
        HeartsVideoButton(panel, {0.5f, 0.5f}, {0, -50});
        // The offer is read from the content when the pop-up is built, not when the template is
        // registered, so the content must be available by then.
        QuickBuyRow(panel, Content().store.outOfHeartsQuickBuy, {0, -210});
        CloseButton(panel, {"OK", "OK"});
    };
}

// The info and confirmation pop-ups are wrapped so that they appear filled in the registry; the
// plain templates stay empty. The paths start below the root and must follow any renaming of the
// children.
void RegisterPopUpTemplates() {
    // The longest title and text the game gives each filled pop-up.
    plat::RegisterTemplate({"InfoScreen",
                            [](ViewObject& root) {
                                // The first call returns the builder and the second runs it on the
                                // root. It has to come before GetComponent, since the builder is
                                // what adds the InfoScreen.
                                InfoScreenTemplate()(root);
                                InfoScreen* info = root.GetComponent<InfoScreen>();
                                info->title->SetText("BEREITS GEKAUFT");
                                info->content->SetText(
                                    "Du hast die Werbung frühzeitig übersprungen. Du musst sie bis zum Ende ansehen um "
                                    "die Belohnung zu erhalten.");
                                info->symbol->SetSprite("iconInfo");
                            },
                            {"Panel/Title", "Panel/Symbol", "Panel/Content", "Panel/Button"}});
    plat::RegisterTemplate({"ConfirmationScreen",
                            [](ViewObject& root) {
                                ConfirmationScreenTemplate()(root);
                                ConfirmationScreen* confirmation = root.GetComponent<ConfirmationScreen>();
                                confirmation->title->SetText("Level beenden");
                                confirmation->content->SetText(
                                    "Bist du sicher dass du einen Spielfortschritt zurücksetzen möchtest?\n\n Das kann "
                                    "nicht rückgängig gemacht werden");
                            },
                            {"Panel/Title", "Panel/Content", "Panel/Yes", "Panel/No"}});
    plat::RegisterTemplate({"LeaveGameScreen", LeaveGameScreenTemplate(), {"Panel/Yes", "Panel/No"}});
    // Its fixed texts need no samples, so the template goes in unwrapped. Panel/SignInArea/Button
    // is made by SignInArea, not by a builder in this file.
    plat::RegisterTemplate({"SettingScreen", SettingScreenTemplate(),
                            {"Panel/MusicVolume", "Panel/ResetMusicVolume", "Panel/German", "Panel/English",
                             "Panel/SignInArea/Button", "Panel/Reset", "Panel/Close"}});
    plat::RegisterTemplate(
        {"OutOfHeartsScreen", OutOfHeartsScreenTemplate(), {"Panel/VideoButton", "Panel/QuickBuy", "Panel/Close"}});
}

}  // namespace game
