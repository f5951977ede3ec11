#pragma once
// What the world map asks of the dialogue manager, which sits above it (it opens the dialogue
// pop-up and pays rewards) and provides this when it becomes the instance.
#include "platform/core/provided.h"

namespace game {

class Dialogues : public plat::Provided<Dialogues> {
public:
    static constexpr const char* kProviderName = "DialogueManager";

    // Saves n as the last dialogue shown and shows dialogue n.
    virtual void StartDialogue(int n) = 0;

protected:
    ~Dialogues() = default;
};

}  // namespace game
