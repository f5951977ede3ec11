/*
 * Builds the two places where a player can sign in to the games service: a prompt of its own and
 * an area that other panels can embed. This code covers layout and wiring, while signing in is
 * left to the LoginWithGPSButton and GooglePlayServicesArea components, which receive the labels
 * and buttons they change. That is why both login buttons are created without a click action.
 */
#include "scenes/games_service_templates.h"

#include "online/google_play_services_area.h"
#include "online/login_with_gps_button.h"
#include "online/play_games_controller.h"
#include "platform/ui/kit.h"
#include "platform/ui/template_registry.h"
#include "scenes/pop_up_templates.h"

namespace game {
namespace {

using plat::Vec2;
using plat::ViewObject;
namespace kit = plat::kit;

constexpr Vec2 kPromptSize{900, 860};
// With centres 195 either side of the middle, two answers of 340 leave a gap of 50.
constexpr Vec2 kAnswerSize{340, 130};
constexpr float kButtonRow = 110.0f;

}  // namespace

plat::ViewTemplate GPSLoginPromptTemplate() {
    return [](ViewObject& root) {
        ViewObject& panel = PopUpPanel(root, "GPSLoginPrompt", kPromptSize);
        // The width comes to 900 - 120 = 780, the same as the text below.
        kit::Banner(panel, "Title", {"Leaderboards", "Bestenlisten"}, kPromptSize.x - 120.0f);
        ViewObject& podium = kit::Centred(panel, "Podium", {220, 220}, {0, 170});
        kit::Picture(podium, "podium1").SetPreserveAspect(true);
        kit::Label(kit::Centred(panel, "Content", {780, 230}, {0, -90}),
                   {"Sign in to the games service to post your scores and see where you rank among other players.",
                    "Melde dich beim Spieledienst an, um deine Punkte einzutragen und zu sehen, auf welchem Platz du "
                    "unter allen Spielern stehst."},
                   {.bold = false})
            .SetBestFit(true, 28.0f);

        // Its label says what it does once it knows whether the player is signed in.
        plat::TextLabel& login = kit::ValueTextButton(panel, "LoginButton", "Login", kit::ButtonKind::Yes, kit::kBottom,
                                                      kAnswerSize, {-195, kButtonRow}, nullptr);
        // The kit returns the label, so its parent is the button's own view. The component has to
        // sit there, next to the Button, and not on the label.
        login.viewObject().parent()->AddComponent<LoginWithGPSButton>().buttonText = &login;
        kit::TextButton(panel, "DenyButton", {"Not now", "Nicht jetzt"}, kit::ButtonKind::No, kit::kBottom,
                        kAnswerSize, {195, kButtonRow}, [] {
                            // Without a controller the click does nothing, and the prompt is not
                            // closed from here.
                            if (PlayGamesController* games = PlayGamesController::Instance()) games->DenyConsent();
                        });
    };
}

// The y is a distance down from the panel's top edge, hence the minus sign: 200 puts the area at
// -200.
void SignInArea(ViewObject& panel, float y) {
    ViewObject& area = kit::Placed(panel, "SignInArea", kit::kTop, {780, 150}, {0, -y});
    GooglePlayServicesArea& signIn = area.AddComponent<GooglePlayServicesArea>();

    // Takes the same rectangle as LoginText below, so the two would overlap if shown together. The
    // component gets both in order to switch between them.
    ViewObject& nameArea = kit::Placed(area, "NameArea", {0.0f, 0.5f}, {420, 130}, {20, 0});
    kit::Label(kit::Placed(nameArea, "SignedInAs", kit::kTop, {420, 50}, {0, -5}),
               {"Signed in as", "Angemeldet als"}, {.size = 30.0f, .bold = false});
    // The caption's 50 and the name's 70, each set in by 5, add up to the area's height of 130.
    signIn.GPSUsername = &kit::ValueLabel(kit::Placed(nameArea, "Username", kit::kBottom, {420, 70}, {0, 5}), "");
    signIn.GPSUsername->SetBestFit(true, 24.0f);
    signIn.GPSNameArea = &nameArea;

    // The signed-out counterpart of NameArea, in the same place and size.
    ViewObject& hint = kit::Placed(area, "LoginText", {0.0f, 0.5f}, {420, 130}, {20, 0});
    kit::Label(hint, {"Sign in for the leaderboards", "Melde dich für die Bestenlisten an"}, {.size = 32.0f, .bold = false})
        .SetBestFit(true, 22.0f);
    signIn.GPSLoginText = &hint;

    plat::Button& button = kit::TextButton(area, "Button", {"Login", "Anmelden"}, kit::ButtonKind::Yes, {1.0f, 0.5f},
                                           {320, 120}, {-160, 0}, nullptr);
    signIn.button = &button;
    // Found by the child name "Label" and not checked, so it depends on the kit naming its button
    // labels that way.
    signIn.buttonText = button.viewObject().Find("Label")->GetComponent<plat::TextLabel>();
    // Names of the two button pictures, handed over so that the component can swap them.
    signIn.greenButton = "buttonGreen";
    signIn.redButton = "buttonRed";
}

void RegisterGamesServiceTemplates() {
    // The listed paths start below the pop-up's root and must match the view names given in the
    // template.
    plat::RegisterTemplate({"GPSLoginPrompt", GPSLoginPromptTemplate(), {"Panel/LoginButton", "Panel/DenyButton"}});
}

}  // namespace game
