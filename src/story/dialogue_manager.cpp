/*
 * Runs the cats' lines as one coroutine at a time in the dialogue pop-up. The two start methods
 * pick the content and hand a routine to Talk; the routine shows a piece and waits until
 * ButtonClicked sets the flag or the pop-up is gone. Rewards come only after the last tap, once
 * the routine has closed the pop-up.
 */
#include "story/dialogue_manager.h"

#include "platform/core/log.h"
#include "platform/store/prefs.h"
#include "progress/badges.h"
#include "progress/player_profile.h"
#include "progress/saved_keys.h"
#include "story/dialogue_rewards.h"
#include "story/random_sentence_draw.h"
#include "ui/language.h"
#include "ui/ui_manager.h"

namespace game {
namespace {

void UnlockBadge(int badgeId) {
    if (Badges* badges = Badges::Provider()) badges->UnlockBadge(badgeId);
}

// Dialogue 11 adds 200 coins and then unlocks badge 12; dialogue 5 has no coins and unlocks only
// badge 3.
void Pay(const DialogueReward& reward) {
    if (reward.coins != 0) {
        if (PlayerProfile* profile = PlayerProfile::Instance()) profile->AddCoins(reward.coins);
    }
    for (int badge : reward.badges) UnlockBadge(badge);
}

}  // namespace

DialogueManager::~DialogueManager() {
    Dialogues::Withdraw(this);
    DialogueTaps::Withdraw(this);
}

void DialogueManager::StartDialogue(int i) {
    if (i < 0 || i >= static_cast<int>(dialogues.size())) {
        plat::Log::Write("There is no dialogue " + std::to_string(i));
        return;
    }
    // Saved before the first line shows, so a dialogue left halfway still counts as the last one
    // shown.
    plat::Prefs().SetInt(keys::kLastShownDialogue, i);
    Talk(Dialogue(dialogues[static_cast<size_t>(i)], i));
}

void DialogueManager::StartRandomSentence() {
    const std::vector<DialoguePiece>& sentences = randomSentences.dialoguePieces;
    if (sentences.empty()) {
        plat::Log::Write("There are no random sentences");
        return;
    }
    const int count = plat::Prefs().GetInt(keys::kRandomDialogueCount);
    plat::Log::Write(std::to_string(count));
    bool unlockBadge = true;
    // The first ten starts read 0 to 9, save 1 to 10 and earn nothing; from the eleventh on the
    // count stays at 10 and dismissing the sentence unlocks the badge.
    if (count < kSentencesBeforeBadge) {
        plat::Prefs().SetInt(keys::kRandomDialogueCount, count + 1);
        unlockBadge = false;
    }
    lastRandom = DrawRandomSentence(static_cast<int>(sentences.size()), lastRandom);
    Talk(RandomSentence(sentences[static_cast<size_t>(lastRandom)], unlockBadge));
}

void DialogueManager::Talk(plat::Routine routine) {
    // The one running gives way: two would both wait for the same taps and both pay.
    talking_.Stop();
    talking_ = StartRoutine(std::move(routine));
}

auto DialogueManager::TappedOrGone(Screen popUp) {
    // The handle is captured by copy, because the wait outlives this call.
    auto tappedOrGone = [this, popUp] { return buttonClicked || !StillOpen(popUp); };
    return plat::WaitUntil(tappedOrGone);
}

// The dialogue is taken by value: the coroutine reads it again after each suspension, when a
// caller's reference could be gone.
plat::Routine DialogueManager::Dialogue(game::Dialogue dialogue, int number) {
    Screen popUp;
    for (const DialoguePiece& piece : dialogue.dialoguePieces) {
        popUp = ShowPiece(piece);
        co_await plat::WaitForRealSeconds(kPieceSeconds);
        co_await TappedOrGone(popUp);
        if (!StillOpen(popUp)) co_return;
    }
    Close(popUp);
    Pay(RewardOfDialogue(number));
}

plat::Routine DialogueManager::RandomSentence(DialoguePiece dialoguePiece, bool unlockBadge) {
    const Screen popUp = ShowPiece(dialoguePiece);
    co_await TappedOrGone(popUp);
    if (!StillOpen(popUp)) co_return;
    Close(popUp);
    if (unlockBadge) UnlockBadge(kSentencesBadge);
}

DialogueManager::Screen DialogueManager::ShowPiece(const DialoguePiece& piece) {
    UIManager* ui = UIManager::Instance();
    // The empty handle goes with StillOpen, which is false without a manager, so the routine ends
    // unpaid.
    if (!ui) return {};
    ui->OpenDialogueScreen(InCurrentLanguage(piece.character._name, piece.character.deName),
                           InCurrentLanguage(piece.text, piece.deText), piece.character.sprite);
    // Cleared for each piece, or the tap that dismissed the line before would dismiss this one
    // too.
    buttonClicked = false;
    return ui->dialogueScreen;
}

bool DialogueManager::StillOpen(const Screen& popUp) {
    UIManager* ui = UIManager::Instance();
    return ui && ui->IsOpen(popUp);
}

void DialogueManager::Close(const Screen& popUp) {
    if (UIManager* ui = UIManager::Instance()) ui->ClosePopUp(popUp.get());
}

}  // namespace game
