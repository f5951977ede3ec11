#pragma once
// The sign-in panel: while signed in, the player's service name and a red logout button; while
// signed out, a login hint and a green login button. Drawn from the service's state of the moment
// it is refreshed (each time it is shown and after its button), so a sign-in still on its way
// shows as signed out until the next refresh.
#include "platform/scene/component.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/kit.h"
#include "platform/ui/text_label.h"

namespace game {

class GooglePlayServicesArea : public plat::Component {
public:
    // The longest service name the panel shows.
    static constexpr int kShownNameLength = 24;

    plat::ViewObject* GPSNameArea = nullptr;
    plat::ViewObject* GPSLoginText = nullptr;
    plat::TextLabel* GPSUsername = nullptr;
    plat::TextLabel* buttonText = nullptr;
    plat::Sprite greenButton;
    plat::Sprite redButton;
    plat::Button* button = nullptr;

    void RefreshAreaUI();

protected:
    // Each time it is shown, so a sign-in that completed meanwhile shows.
    void OnEnabled() override { RefreshAreaUI(); }

private:
    void ShowButtonText(const plat::kit::Wording& wording);
};

}  // namespace game
