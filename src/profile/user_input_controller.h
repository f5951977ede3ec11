#pragma once
// A name input, of the player-name pop-up or of the change-name pop-up: the typed name is checked
// as it changes (at least `minLength` characters, counted as characters, so "Jörg" is four),
// remembered, and saved as the player's name on confirm. Control characters and line breaks never
// reach the name, wherever the text comes from: typed, or the games-service name it may start with.
#include <string>

#include "platform/scene/component.h"
#include "platform/ui/button.h"
#include "platform/ui/text_input.h"
#include "platform/ui/text_label.h"

namespace game {

// Whether a name of this many characters may be confirmed, and the hint under the input if not.
struct NameCheck {
    bool accepted = false;
    std::string hint;
};
NameCheck CheckPlayerName(const std::string& name, int minLength);

class UserInputController : public plat::Component {
public:
    plat::TextInput* input = nullptr;  // its character limit is the longest name
    plat::Button* button = nullptr;
    plat::TextLabel* errorText = nullptr;
    // Start with the player's games-service name, when the player agreed to the service and is
    // signed in.
    bool takeGPSName = false;
    int minLength = 4;

    void CheckInput();
    void RememberUsername();
    // Saves the remembered name and loads the world map.
    void ConfirmSelection();
    // The change-name pop-up's confirm: saves a name that passes the check, closes the pop-up with a
    // message, and shows the name on the profile and the map.
    void ChangeUsername();

    const std::string& username() const { return username_; }

protected:
    void OnFirstRun() override;

private:
    std::string username_;
};

}  // namespace game
