#pragma once
// A name input of the player-name pop-up: the typed name is checked as it changes (at least
// `minLength` characters, counted as characters, so "Jörg" is four), remembered, and saved as the
// player's name on confirm, which goes on to the world map. Control characters and line breaks
// never reach the name, wherever the text comes from.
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
    int minLength = 4;

    void CheckInput();
    void RememberUsername();
    // Saves the remembered name and loads the world map.
    void ConfirmSelection();

    const std::string& username() const { return username_; }

protected:
    void OnFirstRun() override;

private:
    std::string username_;
};

}  // namespace game
