#pragma once
// An interface that a lower part of the game declares for a manager above it, so that the lower
// part can call the manager without including it (the folders of the game never include each other
// in a cycle). The manager provides itself when it becomes the instance and withdraws when it goes.
//
//   class ResourceDisplay : public plat::Provided<ResourceDisplay> {
//   public:
//       static constexpr const char* kProviderName = "UIManager";
//       virtual void RefreshHeartsUI() = 0;
//   };
//   if (ResourceDisplay* display = ResourceDisplay::Provider()) display->RefreshHeartsUI();
#include <string>

#include "platform/core/log.h"

namespace plat {

template <class Interface>
class Provided {
public:
    // The provider; when there is none it logs "<kProviderName> is null!", as a manager's accessor does.
    static Interface* Provider() {
        if (!current_) Log::Write(std::string(Interface::kProviderName) + " is null!");
        return current_;
    }
    // The provider or none, without a word: for callers to whom its absence is ordinary (a step
    // that only matters while some scene is shown).
    static Interface* Current() { return current_; }
    static void Provide(Interface* provider) { current_ = provider; }
    static void Withdraw(Interface* provider) {
        if (current_ == provider) current_ = nullptr;
    }

private:
    inline static Interface* current_ = nullptr;
};

}  // namespace plat
