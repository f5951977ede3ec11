#pragma once
// A pop-up component that has steps of its own when the pop-up manager opens its pop-up and when
// it starts to hide it, whichever operation closes it (its own button, a close of the top pop-up,
// a close of all). The manager calls them on the pop-up's root.
namespace game {

class PopUpContent {
public:
    virtual void OnPopUpOpened() = 0;
    virtual void OnPopUpHiding() = 0;

protected:
    ~PopUpContent() = default;
};

}  // namespace game
