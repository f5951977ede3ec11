#pragma once
// The components of the three generic pop-ups and the button that closes pop-ups.
#include <functional>

#include "platform/scene/component.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "ui/click_button.h"

namespace game {

// A message: a title, a text, a symbol and one button.
class InfoScreen : public plat::Component {
public:
    plat::TextLabel* title = nullptr;
    plat::TextLabel* content = nullptr;
    plat::Image* symbol = nullptr;
    plat::Button* button = nullptr;

    enum class ButtonAction { Close, RestartLevel };
    // Bound at each opening, so a restart bound once never outlives the message it belonged to.
    void BindButton(ButtonAction action);

protected:
    // Until an opening binds it, the button closes the message.
    void OnFirstRun() override;

private:
    bool bound_ = false;
};

// A question; whoever opens it binds yes and no each time.
class ConfirmationScreen : public plat::Component {
public:
    plat::TextLabel* title = nullptr;
    plat::TextLabel* content = nullptr;
    plat::Button* yes = nullptr;
    plat::Button* no = nullptr;

    // Yes does `onYes`, no closes the question; whatever an earlier question bound goes.
    void BindAnswers(std::function<void()> onYes);

protected:
    // Until a caller binds them, both answers close the question.
    void OnFirstRun() override;

private:
    bool bound_ = false;
};

// Asks before the app quits; its texts are part of its template.
class LeaveGameScreen : public plat::Component {
public:
    plat::Button* yes = nullptr;
    plat::Button* no = nullptr;

protected:
    void OnFirstRun() override;
};

// Closes the top pop-up (or every open one), whichever pop-up holds the button.
class ClosePopUpButton : public ClickButton {
public:
    explicit ClosePopUpButton(bool closeAll = false) : closeAllPopUps(closeAll) {}
    bool closeAllPopUps;

    void OnClick() override;
};

}  // namespace game
