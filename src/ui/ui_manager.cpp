/*
 * Opens, lists and closes the pop-ups of the current scene and updates its heads-up display. The
 * opening methods go through Open, which creates or shows the view, puts it last in activePopUps,
 * starts its motion and raises its shield; they then fill in the content. OnFrame lowers the
 * shields afterwards. Closing goes through Hide, which leaves the list to its callers, and the
 * game resumes once that list is empty. BindScene has to run for each new scene before pop-ups are
 * opened there, as it sets their parent.
 */
#include "ui/ui_manager.h"

#include <algorithm>
#include <cstdlib>

#include "audio/audio_manager.h"
#include "platform/core/log.h"
#include "platform/core/strfmt.h"
#include "platform/scene/engine.h"
#include "platform/store/prefs.h"
#include "progress/badges.h"
#include "progress/saved_keys.h"
#include "ui/badge_screen.h"
#include "ui/chapter_unlock.h"
#include "ui/dialogue_screen.h"
#include "ui/game_flow.h"
#include "ui/game_over_screen.h"
#include "ui/generic_pop_ups.h"
#include "ui/heads_up_display.h"
#include "ui/language.h"
#include "ui/level_screen.h"
#include "ui/pop_up_content.h"
#include "ui/pop_up_motion.h"
#include "ui/transaction_screen.h"
#include "ui/translated_text.h"
#include "ui/unlock_chapter_screen.h"

namespace game {
namespace {

constexpr const char* kPopUpTag = "PopUp";
constexpr float kCoinChangeSeconds = 2.0f;  // the coin label shows a change this long, then the total

void PauseGame() {
    if (GameFlow* flow = GameFlow::Provider()) flow->Pause();
}

// Without a GameFlow the key is empty.
std::string SelectedLeaderboardKey() {
    GameFlow* flow = GameFlow::Provider();
    return flow ? flow->SelectedLeaderboardKey() : std::string();
}

plat::ViewObject* ActiveStrayPopUp() {
    std::vector<plat::ViewObject*> tagged;
    plat::Engine::Get().FindAllWithTag(kPopUpTag, tagged);
    // A pop-up that is shrinking away is still active, though already closed. Skipping it keeps a
    // second close from starting its leave again.
    for (plat::ViewObject* o : tagged) {
        auto* motion = o->GetComponent<PopUpMotion>();
        if (o->activeInHierarchy() && !(motion && motion->leaving())) return o;
    }
    return nullptr;
}

}  // namespace

// Counterpart of the Provide call in OnCreatedAsInstance.
UIManager::~UIManager() { Withdraw(this); }

void UIManager::OnFrame() {
    // Frame ticks come after the frame's input: the pop-ups opened in it have missed its taps, and
    // take the next frame's.
    if (!shields_.empty()) LiftShields();
}

void UIManager::BindScene(plat::ViewObject* sceneMainUI) {
    // The manager outlives its scenes, so entries of the previous one must go: a leftover entry
    // would keep UnPauseIfNoneOpen from resuming the game.
    activePopUps.clear();
    shields_.clear();
    mainUI = Screen(sceneMainUI);
}

void UIManager::BindHeadsUpDisplay(const HeadsUpDisplay& display) {
    BindHeadsUpDisplay(display.hearts, display.heartsTimer, display.coins);
}

void UIManager::BindHeadsUpDisplay(const std::vector<plat::ViewObject*>& hearts, plat::TextLabel* heartsTimer,
                                   plat::TextLabel* coins) {
    refillHeartsTimer = plat::Handle<plat::TextLabel>(heartsTimer);
    heartsObjects.clear();
    // The order counts: RefreshHeartsUI shows the first slots as full hearts.
    for (plat::ViewObject* slot : hearts) heartsObjects.emplace_back(slot);
    coinsText = plat::Handle<plat::TextLabel>(coins);
}

// ---------------------------------------------------------------- opening

plat::ViewObject& UIManager::Open(const plat::ViewTemplate& prefab, Screen& screen, PopUpOpening opening) {
    if (opening.pauses) PauseGame();
    // An empty handle means that the pop-up has not been created yet or went away with its scene.
    // Assigning the new view to screen, which refers to the manager's own member, lets the next
    // opening reuse it.
    if (!screen) {
        plat::ViewObject& created = plat::Engine::Get().Instantiate(prefab, mainUI.get());
        TranslateFixedTexts(created);
        // Added once the template's children exist, so the shield it creates starts above them.
        created.AddComponent<PopUpMotion>();
        screen = Screen(&created);
    } else {
        screen->SetActive(true);
        // Decides only the order among the siblings; the list entry below goes to the end in
        // either case.
        if (opening.toFront) screen->SetAsLastSibling();
    }
    // One entry per pop-up: opening one that is open moves it to the top.
    activePopUps.erase(std::remove(activePopUps.begin(), activePopUps.end(), screen), activePopUps.end());
    activePopUps.push_back(screen);
    auto* motion = screen->GetComponent<PopUpMotion>();
    // Appear also calls off a leave under way, so a pop-up reopened while shrinking is not hidden
    // when that motion would have ended.
    motion->Appear();
    motion->ShieldFromInput(true);
    // Kept as a handle, so LiftShields can pass over a pop-up that is destroyed before the next
    // tick.
    shields_.emplace_back(motion);
    // Runs when the pop-up is already listed and shielded, but before Open returns: texts that the
    // caller sets afterwards, as OpenInfoScreen does, are not there yet.
    if (auto* content = screen->GetComponent<PopUpContent>()) content->OnPopUpOpened();
    return *screen;
}

void UIManager::LiftShields() {
    for (const plat::Handle<PopUpMotion>& motion : shields_) {
        // A pop-up closed in the same frame it was opened keeps its shield, because
        // ShieldFromInput(false) has no effect while it is leaving.
        if (motion) motion->ShieldFromInput(false);
    }
    shields_.clear();
}

void UIManager::OpenInfoScreen(const std::string& title, const std::string& content, const plat::Sprite& symbol,
                               bool restartsLevel) {
    InfoScreen* info = Open(infoScreenPrefab, infoScreen).GetComponent<InfoScreen>();
    info->title->SetText(title);
    info->content->SetText(content);
    info->symbol->SetSprite(symbol);
    info->BindButton(restartsLevel ? InfoScreen::ButtonAction::RestartLevel : InfoScreen::ButtonAction::Close);
}

ConfirmationScreen* UIManager::OpenConfirmationScreen(const std::string& title, const std::string& content) {
    auto* confirmation = Open(confirmationScreenPrefab, confirmationScreen).GetComponent<ConfirmationScreen>();
    confirmation->title->SetText(title);
    confirmation->content->SetText(content);
    return confirmation;
}

void UIManager::OpenLeaveGameScreen() { Open(leaveGameScreenPrefab, leaveGameScreen); }

void UIManager::OpenSettingScreen() { Open(settingScreenPrefab, settingScreen); }

void UIManager::OpenOutOfHeartsScreen() { Open(outOfHeartsScreenPrefab, outOfHeartsScreen); }

void UIManager::OpenStore() {
    Open(shopScreenPrefab, shopScreen, {.pauses = false});
    // Open has finished by now, so the store's OnPopUpOpened step runs before this pause.
    PauseGame();
}

TransactionScreen* UIManager::OpenTransactionScreen(const Item& item) {
    auto* transaction = Open(transactionScreenPrefab, transactionScreen).GetComponent<TransactionScreen>();
    transaction->Fill(item, GermanIsChosen());
    return transaction;
}

void UIManager::OpenGameOverScreen(const std::string& levelID, int stars, int previouslyEarnedStars, int score,
                                   int coins, const std::string& highscoreText, int threeStarScore, int twoStarScore,
                                   int oneStarScore, int oldRank, bool loggedIn) {
    GameOverScreen* results = Open(gameOverScreenPrefab, gameOverScreen, {.pauses = false}).GetComponent<GameOverScreen>();
    results->Fill({levelID, stars, previouslyEarnedStars, score, coins, highscoreText, threeStarScore, twoStarScore,
                   oneStarScore, oldRank, loggedIn, SelectedLeaderboardKey()},
                  {star, emptyStar, previouslyReceivedStar, multistars, placementImage}, GermanIsChosen());
}

void UIManager::OpenLevelScreen(const std::string& levelID, int stars, int highscore, int threeStarReq,
                                int twoStarScoreReq, int oneStarScoreReq) {
    auto* screen =
        Open(levelScreenPrefab, levelScreen, {.pauses = false, .toFront = false}).GetComponent<LevelScreen>();
    // Takes the single star group that fits the stars, where the results pop-up gets the whole
    // multistars list.
    screen->Fill({levelID, stars, highscore, threeStarReq, twoStarScoreReq, oneStarScoreReq, SelectedLeaderboardKey()},
                 {star, emptyStar, GetMultiStarSprite(stars), placementImage}, GermanIsChosen());
}

const plat::Sprite& UIManager::GetMultiStarSprite(int stars) const {
    // The result is a reference, so the empty picture has to outlive the call.
    static const plat::Sprite kNone;
    // The index is one below the number of stars pictured: 1 star gives index 1, the group of two;
    // 3 stars give index 2, the group of three. A list too short for the index gives the empty
    // picture.
    const size_t group = stars >= 2 ? 2 : stars == 1 ? 1 : 0;
    return group < multistars.size() ? multistars[group] : kNone;
}

void UIManager::OpenUnlockChapterScreen(plat::Button& nextChapterButton, int starsRequired) {
    auto* screen = Open(unlockChapterScreenPrefab, unlockChapterScreen).GetComponent<UnlockChapterScreen>();
    const int stars = plat::Prefs().GetInt(keys::kStars);
    screen->starsText->SetText(std::to_string(stars) + " / " + std::to_string(starsRequired));
    plat::Button& unlock = *screen->unlockButton;
    // The same pop-up is reused, so listeners of an earlier opening would otherwise run along with
    // the new ones.
    unlock.ClearListeners();
    unlock.AddListener(*screen, PlayUIClick);
    ChapterUnlock* target = nextChapterButton.viewObject().GetComponent<ChapterUnlock>();
    // Reaching the number exactly is enough: 20 stars of 20 unlock the chapter.
    const bool enough = stars >= starsRequired;
    unlock.GetComponent<plat::Image>()->SetSprite(enough ? screen->greenButton : screen->redButton);
    // Without a ChapterUnlock the button keeps only its click sound.
    if (!target) return;
    // Bound with the next-chapter button, so it goes with that button's page.
    if (enough) {
        unlock.AddListener(nextChapterButton, [target] { target->UnlockChapter(); });
    } else {
        unlock.AddListener(nextChapterButton, [target] { target->ChapterLocked(); });
    }
}

void UIManager::OpenZividirariChestScreen() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySoundEffect(audio->lordZividirariChest);
    Open(zividirariChestScreenPrefab, zividirariChestScreen);
}

BadgeScreen* UIManager::OpenBadgeScreen(const std::string& title, const std::string& content,
                                        const plat::Sprite& symbol, bool unlocked) {
    BadgeScreen* badge = Open(badgeScreenPrefab, badgeScreen).GetComponent<BadgeScreen>();
    badge->Fill(title, content, symbol, unlocked, GermanIsChosen());
    badge->BindClose();
    return badge;
}

void UIManager::OpenDialogueScreen(const std::string& charName, const std::string& content, const plat::Sprite& sprite) {
    if (IsOpen(dialogueScreen)) {
        // The open pop-up skips Open, so a new line neither replays the growing motion nor raises
        // the shield again; only the pause is requested once more.
        PauseGame();
    } else {
        Open(dialogueScreenPrefab, dialogueScreen);
    }
    dialogueScreen->GetComponent<DialogueScreen>()->Show(charName, content, sprite);
}

const plat::Sprite& UIManager::ProfileIcon(int index) const {
    static const plat::Sprite kNone;
    if (profileImageIcons.empty()) return kNone;
    // The sign is tested before the cast, which would turn a negative index into a huge one. With
    // 5 icons, both -1 and 7 give icon 0.
    const bool known = index >= 0 && static_cast<size_t>(index) < profileImageIcons.size();
    return profileImageIcons[known ? index : 0];
}

void UIManager::OpenPlayerNameInputScreen() { Open(welcomeScreenPrefab, welcomeScreen); }

void UIManager::OpenGPSLoginPrompt() { Open(GPSLoginPromptPrefab, GPSLoginPrompt); }

void UIManager::OpenProfileScreen() { Open(profilePrefab, profileScreen); }

void UIManager::OpenChangePlayerNameScreen() { Open(changePlayerNameScreenPrefab, changePlayerNameScreen); }

void UIManager::OpenChangePlayerIconScreen() { Open(changePlayerIconScreenPrefab, changePlayerIconScreen); }

void UIManager::OpenTutorialScreen() { Open(tutorialScreenPrefab, tutorialScreen, {.pauses = false}); }

void UIManager::OpenLeaderBoardScreen() { Open(leaderBoardPrefab, leaderBoard); }

bool UIManager::IsOpen(const Screen& popUp) const {
    // An empty handle counts as not open, whatever the list holds.
    return popUp && std::find(activePopUps.begin(), activePopUps.end(), popUp) != activePopUps.end();
}

// ---------------------------------------------------------------- closing

void UIManager::Hide(const Screen& popUp) {
    // A view that is missing or already inactive is left alone, so its hiding step does not run
    // again.
    if (!popUp || !popUp->activeSelf()) return;
    // Called before the motion starts, while the pop-up is still active.
    if (auto* content = popUp->GetComponent<PopUpContent>()) content->OnPopUpHiding();
    if (auto* motion = popUp->GetComponent<PopUpMotion>()) {
        motion->Leave();
    } else {
        popUp->SetActive(false);
    }
}

void UIManager::UnPauseIfNoneOpen() {
    // With another pop-up still listed, closing the top one does not resume the game.
    if (!activePopUps.empty()) return;
    if (GameFlow* flow = GameFlow::Provider()) flow->UnPause();
}

void UIManager::ClosePopUp() {
    if (!activePopUps.empty()) {
        Hide(activePopUps.back());
        activePopUps.pop_back();
    } else if (plat::ViewObject* stray = ActiveStrayPopUp()) {
        plat::Log::Write(stray->name() + "was not found in active PopUps");
        // A stray has no list entry, so there is nothing to remove.
        Hide(Screen(stray));
    }
    UnPauseIfNoneOpen();
}

void UIManager::ClosePopUp(plat::ViewObject* popUp) {
    auto entry = std::find(activePopUps.begin(), activePopUps.end(), Screen(popUp));
    // Null takes the other branch too and closes everything, with an empty name in the log.
    if (popUp && entry != activePopUps.end()) {
        Hide(*entry);
        activePopUps.erase(entry);
        UnPauseIfNoneOpen();
    } else {
        plat::Log::Write("Popup " + (popUp ? popUp->name() : std::string()) + " has not been found. Closing all");
        CloseAllPopUps();
    }
}

void UIManager::ClosePopUp(int badgeId) {
    // Closing comes first: a badge pop-up opened by UnlockBadge would otherwise be on top and be
    // the one closed.
    ClosePopUp();
    if (Badges* badges = Badges::Provider()) badges->UnlockBadge(badgeId);
    // Checked again after the unlock; if that opened a pop-up, the list is not empty and the game
    // stays paused.
    UnPauseIfNoneOpen();
}

void UIManager::CloseAllPopUps() {
    for (const Screen& popUp : activePopUps) Hide(popUp);
    activePopUps.clear();
    // Needs no check, as the list has just been emptied.
    if (GameFlow* flow = GameFlow::Provider()) flow->UnPause();
}

// ---------------------------------------------------------------- the heads-up display

void UIManager::RefreshHeartsUI() {
    const int hearts = plat::Prefs().GetInt(keys::kHearts);
    for (size_t k = 0; k < heartsObjects.size(); ++k) {
        if (!heartsObjects[k]) continue;
        if (auto* image = heartsObjects[k]->GetComponent<plat::Image>()) {
            // With 3 hearts and 5 slots, slots 0 to 2 show the full heart and slots 3 and 4 the
            // empty one.
            image->SetSprite(static_cast<int>(k) < hearts ? heart : emptyHeart);
        }
    }
}

void UIManager::RefreshHeartsTimer(int time) {
    if (!refillHeartsTimer) return;
    const int minutes = time / 60;
    // 125 seconds give 02:05. Minutes are not carried into hours, so 3725 seconds give 62:05.
    refillHeartsTimer->SetText(plat::Format("%02d:%02d", minutes, time - 60 * minutes));
}

void UIManager::SetHeartsTimerMax() {
    if (refillHeartsTimer) refillHeartsTimer->SetText("Max");
}

void UIManager::RefreshCoinsUI(int i) {
    // The sign is written as text, so a loss needs its absolute value: -30 becomes "- 30".
    if (coinsText) coinsText->SetText(i >= 1 ? "+ " + std::to_string(i) : "- " + std::to_string(std::abs(i)));
    // A change during the wait restarts it. With changes at 0 and 1.5 seconds the total appears at
    // 3.5; the first routine would have replaced the second change at 2.
    currentlyRunningCoinsCoroutine.Stop();
    currentlyRunningCoinsCoroutine = StartRoutine(ChangeCoinUIToTotal());
}

void UIManager::RefreshCoinsUI() {
    if (coinsText) coinsText->SetText(std::to_string(plat::Prefs().GetInt(keys::kCoins)));
}

plat::Routine UIManager::ChangeCoinUIToTotal() {
    // Real time, so the wait also ends while the game is paused.
    co_await plat::WaitForRealSeconds(kCoinChangeSeconds);
    // The total is read only now, so it includes whatever was stored during the wait.
    RefreshCoinsUI();
}

}  // namespace game
