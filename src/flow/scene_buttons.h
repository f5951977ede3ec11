#pragma once
// The buttons that lead from scene to scene. Each takes the button on its own view object when it
// first runs and binds its action there, with the UI click sound beside it (the restart button
// has none: its question plays one).
#include "platform/scene/component.h"
#include "platform/ui/button.h"
#include "platform/scene/view_object.h"

namespace game {

class SceneButton : public plat::Component {
public:
    virtual void OnClick() = 0;

protected:
    enum class ClickSound { None, BeforeAction, AfterAction };
    explicit SceneButton(ClickSound sound) : sound_(sound) {}
    void OnFirstRun() final;

private:
    ClickSound sound_;
    plat::Button* button = nullptr;
};

// The main menu's start: the world map for a player who exists; a first start gives the new
// player 5 hearts on the way.
class StartGameButton : public SceneButton {
public:
    StartGameButton() : SceneButton(ClickSound::BeforeAction) {}
    // The intro story of a first start.
    plat::ViewTemplate introPrefab;

    void StartGameIfPlayerExists();
    void OnClick() override { StartGameIfPlayerExists(); }
};

// Asks, then restarts the level for a heart. It always asks, whatever `confirmationNeeded` says.
class ReloadSceneButton : public SceneButton {
public:
    ReloadSceneButton() : SceneButton(ClickSound::None) {}
    bool confirmationNeeded = true;
    void OnClick() override;
};

// Asks, then leaves the level for the world map. It always asks, whatever `confirmationNeeded` says.
class LoadWorldMapButton : public SceneButton {
public:
    LoadWorldMapButton() : SceneButton(ClickSound::AfterAction) {}
    bool confirmationNeeded = true;
    void OnClick() override;
};

// The main menu.
class OpenMainMenuButton : public SceneButton {
public:
    OpenMainMenuButton() : SceneButton(ClickSound::AfterAction) {}
    void OnClick() override;
};

// Asks whether to leave the game (the leave-game pop-up).
class CloseApplicationButton : public SceneButton {
public:
    CloseApplicationButton() : SceneButton(ClickSound::AfterAction) {}
    void OnClick() override;
};

}  // namespace game
