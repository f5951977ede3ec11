#pragma once
// The pop-up manager: every window shown over a scene is a pop-up, created from its template under
// the scene's main UI the first time it is opened there, then only hidden and shown. It keeps the
// list of the pop-ups open now (the last is on top), pauses the game while pausing pop-ups are
// open, holds the pictures several pop-ups share, and drives the heads-up display (hearts, heart
// countdown, coins) of the scene in use.
//
// Closing hides a pop-up after a short leaving motion, during which it takes no taps.
//
// A pop-up is opened at most once at a time: opening one that is open brings it to the front
// instead of adding a second entry, which one close would leave behind with the game paused and
// nothing on screen. A pop-up takes no input in the frame it appears, so a second tap of that
// frame cannot land on what the first one opened.
#include <string>
#include <vector>

#include "platform/scene/handle.h"
#include "platform/scene/single_instance.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "progress/resource_display.h"

namespace game {

class BadgeScreen;
class ConfirmationScreen;
class HeadsUpDisplay;
class PopUpMotion;
class TransactionScreen;
struct Item;

// How a pop-up opens: most pause the game and come to the front when shown again.
struct PopUpOpening {
    bool pauses = true;
    bool toFront = true;
};

class UIManager : public plat::SingleInstance<UIManager, plat::InstanceLifetime::WholeRun>, public ResourceDisplay {
public:
    static constexpr const char* kClassName = "UIManager";
    ~UIManager() override;

    using Screen = plat::Handle<plat::ViewObject>;

    // Pop-ups: the template and the live instance of the current scene.
    plat::ViewTemplate infoScreenPrefab;
    plat::ViewTemplate confirmationScreenPrefab;
    plat::ViewTemplate leaveGameScreenPrefab;
    plat::ViewTemplate transactionScreenPrefab;
    plat::ViewTemplate settingScreenPrefab;
    plat::ViewTemplate tutorialScreenPrefab;
    plat::ViewTemplate gameOverScreenPrefab;
    Screen gameOverScreen;
    plat::ViewTemplate levelScreenPrefab;
    plat::ViewTemplate unlockChapterScreenPrefab;
    plat::ViewTemplate outOfHeartsScreenPrefab;
    plat::ViewTemplate profilePrefab;
    Screen profileScreen;
    plat::ViewTemplate changePlayerNameScreenPrefab;
    plat::ViewTemplate changePlayerIconScreenPrefab;
    plat::ViewTemplate welcomeScreenPrefab;
    Screen welcomeScreen;
    plat::ViewTemplate shopScreenPrefab;
    Screen shopScreen;
    plat::ViewTemplate GPSLoginPromptPrefab;
    Screen GPSLoginPrompt;
    plat::ViewTemplate leaderBoardPrefab;
    Screen leaderBoard;
    std::vector<plat::Sprite> profileImageIcons;  // "ProfileImage" is an index into these
    plat::ViewTemplate dialogueScreenPrefab;
    Screen dialogueScreen;
    plat::ViewTemplate badgeScreenPrefab;
    Screen badgeScreen;
    plat::ViewTemplate zividirariChestScreenPrefab;
    Screen zividirariChestScreen;

    // Open now, in the order opened; the last is on top.
    std::vector<Screen> activePopUps;
    // The parent of every pop-up of the current scene: its object tagged "MainUI".
    Screen mainUI;

    // The heads-up display in use; unbound in a scene without one, and reading as missing once
    // its scene is gone.
    plat::Handle<plat::TextLabel> refillHeartsTimer;
    std::vector<Screen> heartsObjects;
    plat::Handle<plat::TextLabel> coinsText;

    // Shared pictures.
    plat::Sprite star;
    plat::Sprite emptyStar;
    plat::Sprite previouslyReceivedStar;
    std::vector<plat::Sprite> multistars;  // one, two and three stars
    plat::Sprite lockSymbol;
    plat::Sprite infoSymbol;
    plat::Sprite heart;
    plat::Sprite emptyHeart;
    plat::Sprite levelUnlockable;
    plat::Sprite coinSprite;
    std::vector<plat::Sprite> placementImage;  // 0: no podium place; 1 to 3: first to third
    plat::Sprite checkmark;

    // The player's icon of that number; the first for a number outside the list (none while the
    // list is empty).
    const plat::Sprite& ProfileIcon(int index) const;

    // --- Opening ---
    // A message with a symbol and one button. With restartsLevel the button starts the selected
    // level; without it the button only closes the pop-up, whatever an earlier opening bound.
    void OpenInfoScreen(const std::string& title, const std::string& content, const plat::Sprite& symbol,
                        bool restartsLevel);
    // A question; the caller binds yes and no on the component it gets.
    ConfirmationScreen* OpenConfirmationScreen(const std::string& title, const std::string& content);
    void OpenLeaveGameScreen();
    void OpenSettingScreen();
    void OpenOutOfHeartsScreen();
    // The store; the game is paused once it is listed as open.
    void OpenStore();
    // The purchase confirmation of an item; the caller binds its buy button.
    TransactionScreen* OpenTransactionScreen(const Item& item);
    // The results of a level's play, over the board; the game is not paused for them.
    // The level pop-up of the world map; the game is not paused for it, and shown again it stays
    // where it is among the pop-ups.
    void OpenLevelScreen(const std::string& levelID, int stars, int highscore, int threeStarReq, int twoStarScoreReq,
                         int oneStarScoreReq);
    // The group of stars the next target of a level with this many stars gives: three for 2 or
    // more, two for 1, one otherwise.
    const plat::Sprite& GetMultiStarSprite(int stars) const;
    // The player's stars against those the next chapter needs; its button unlocks the chapter
    // through the next-chapter button given (a ChapterUnlock on its view object), or, with too few
    // stars, says so.
    void OpenUnlockChapterScreen(plat::Button& nextChapterButton, int starsRequired);
    // The daily treasure chest, with its sound.
    void OpenZividirariChestScreen();
    void OpenGameOverScreen(const std::string& levelID, int stars, int previouslyEarnedStars, int score, int coins,
                            const std::string& highscoreText, int threeStarScore, int twoStarScore, int oneStarScore,
                            int oldRank, bool loggedIn);
    // A badge: its name, a description, its icon, and a lock filter over it unless unlocked. Its
    // button closes it; the caller may bind it otherwise on the component it gets.
    BadgeScreen* OpenBadgeScreen(const std::string& title, const std::string& content, const plat::Sprite& symbol,
                                 bool unlocked);
    // A speaker's name, line and picture. Opened again while it is open, it only shows the new
    // line: however many lines a dialogue has, the pop-up is one entry of the open pop-ups.
    void OpenDialogueScreen(const std::string& charName, const std::string& content, const plat::Sprite& sprite);
    // The player-name pop-up that ends the story; its confirmation goes on to the world map.
    void OpenPlayerNameInputScreen();
    // Asks the player to sign in to the games service, or not.
    void OpenGPSLoginPrompt();
    // The player's profile; from it the pop-ups that change the name and the icon.
    void OpenProfileScreen();
    void OpenChangePlayerNameScreen();
    void OpenChangePlayerIconScreen();
    // The tutorial over the board; the board stays live under it, so the game is not paused.
    void OpenTutorialScreen();
    // The leaderboard pop-up, on the chapter last shown on the world map.
    void OpenLeaderBoardScreen();
    // The pop-up is listed as open (not closed, not gone with its scene).
    bool IsOpen(const Screen& popUp) const;

    // --- Closing ---
    // The top pop-up; with none open, a stray shown pop-up (tagged "PopUp") is hidden.
    void ClosePopUp();
    // That pop-up; one that is not open closes all.
    void ClosePopUp(plat::ViewObject* popUp);
    // The top pop-up, then the badge is unlocked (which may open the badge pop-up).
    void ClosePopUp(int badgeId);
    void CloseAllPopUps();

    // --- The heads-up display ---
    void RefreshHeartsUI() override;
    void RefreshHeartsTimer(int time) override;
    void SetHeartsTimerMax() override;
    // Shows the change ("+ 5", "- 30"), then the total 2 seconds later.
    void RefreshCoinsUI(int i) override;
    void RefreshCoinsUI();
    plat::Routine ChangeCoinUIToTotal();

    // A scene has loaded: its pop-ups start closed, under its main UI.
    void BindScene(plat::ViewObject* sceneMainUI);
    // The heads-up display the profile's changes now show on.
    void BindHeadsUpDisplay(const HeadsUpDisplay& display);
    void BindHeadsUpDisplay(const std::vector<plat::ViewObject*>& hearts, plat::TextLabel* heartsTimer,
                            plat::TextLabel* coins);

protected:
    void OnCreatedAsInstance() override { Provide(this); }
    void OnFrame() override;

private:
    // The open sequence: pause (unless the pop-up leaves the game running), create or show and
    // bring to the front (unless it stays where it is), list as open, and keep the input of this
    // frame off it.
    plat::ViewObject& Open(const plat::ViewTemplate& prefab, Screen& screen, PopUpOpening opening = {});
    void Hide(const Screen& popUp);
    void UnPauseIfNoneOpen();
    void LiftShields();

    Screen infoScreen;
    Screen confirmationScreen;
    Screen leaveGameScreen;
    Screen transactionScreen;
    Screen settingScreen;
    Screen tutorialScreen;
    Screen levelScreen;
    Screen unlockChapterScreen;
    Screen outOfHeartsScreen;
    Screen changePlayerNameScreen;
    Screen changePlayerIconScreen;
    std::vector<plat::Handle<PopUpMotion>> shields_;  // raised over the pop-ups opened in this frame
    plat::RoutineHandle currentlyRunningCoinsCoroutine;
};

}  // namespace game
