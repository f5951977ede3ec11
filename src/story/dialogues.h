#pragma once
// What the world map asks of the dialogue manager, which provides this when it becomes the
// instance; the map reaches the dialogues only through it, so they never need the map.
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
