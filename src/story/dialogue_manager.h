#pragma once
// The cats talk to the player: the chapter dialogues the world map starts as the player
// progresses, and the random sentences a button draws. Each line shows in the dialogue pop-up
// until the player taps it; a dialogue's lines stay up at least half a second of real time each
// (the game is paused under them), a random sentence until the tap.
//
// One dialogue at a time: starting one ends the one that runs, which then gives nothing. A
// dialogue pays its own reward (by the number it was started with) once, when its last line is
// tapped away, and closes its own pop-up. One that loses its pop-up before (every pop-up closed,
// a scene loaded) ends there without a reward, as one the player quits in the middle does.
#include <vector>

#include "platform/scene/handle.h"
#include "platform/scene/single_instance.h"
#include "records/dialogue_content.h"
#include "story/dialogues.h"
#include "ui/dialogue_screen.h"

namespace game {

class DialogueManager : public plat::SingleInstance<DialogueManager, plat::InstanceLifetime::WholeRun>,
                        public Dialogues,
                        public DialogueTaps {
public:
    static constexpr const char* kClassName = "DialogueManager";
    // The shortest time a dialogue's line is up, in real seconds; a tap before it counts at its end.
    static constexpr float kPieceSeconds = 0.5f;
    // Random sentences started before dismissing one earns its badge.
    static constexpr int kSentencesBeforeBadge = 10;
    static constexpr int kSentencesBadge = 11;

    ~DialogueManager() override;

    std::vector<Character> characters;
    bool buttonClicked = false;
    game::Dialogue randomSentences;
    std::vector<game::Dialogue> dialogues;

    // Saves i as the last dialogue shown, then shows dialogue i.
    void StartDialogue(int i) override;
    // Counts the sentence, draws one other than the last and shows it.
    void StartRandomSentence();
    void ButtonClicked() override { buttonClicked = true; }

    plat::Routine Dialogue(game::Dialogue dialogue, int number);
    plat::Routine RandomSentence(DialoguePiece dialoguePiece, bool unlockBadge);

    // Whether a dialogue or a sentence is running.
    bool Talking() const { return talking_.IsRunning(); }

protected:
    void OnCreatedAsInstance() override {
        Dialogues::Provide(this);
        DialogueTaps::Provide(this);
    }

private:
    using Screen = plat::Handle<plat::ViewObject>;

    void Talk(plat::Routine routine);
    // The piece in the dialogue pop-up, waiting for a new tap; the pop-up it shows in.
    Screen ShowPiece(const DialoguePiece& piece);
    // The wait until the player taps, or the pop-up is no longer open.
    auto TappedOrGone(Screen popUp);
    static bool StillOpen(const Screen& popUp);
    static void Close(const Screen& popUp);

    int lastRandom = 0;
    plat::RoutineHandle talking_;
};

}  // namespace game
