#pragma once
// A manager: the one component of its class, reached from anywhere through Instance().
//
//   class AudioManager : public plat::SingleInstance<AudioManager, plat::InstanceLifetime::WholeRun> {
//   public:
//       static constexpr const char* kClassName = "AudioManager";
//   protected:
//       void OnCreatedAsInstance() override { GetVolumeSettings(); }
//   };
//
// The rules, for every manager alike:
//   - Instance() gives the instance; when there is none it logs "<kClassName> is null!" and gives none.
//   - The first copy to be created becomes the instance; a WholeRun instance keeps its root across
//     scene loads. A later copy (the one a reloaded scene builds, or one instantiated later) has its
//     view object destroyed at the end of the frame, after it has finished its created hook; it never
//     runs a frame.
//   - When the instance is destroyed there is none until another copy is created.
#include <string>

#include "platform/core/log.h"
#include "platform/scene/component.h"
#include "platform/scene/engine.h"

namespace plat {

enum class InstanceLifetime {
    Scene,    // goes with its scene
    WholeRun  // survives scene loads
};

template <class T, InstanceLifetime kLifetime>
class SingleInstance : public Component {
public:
    static T* Instance() {
        if (!instance_) Log::Write(std::string(T::kClassName) + " is null!");
        return instance_;
    }

protected:
    SingleInstance() = default;
    ~SingleInstance() override { Release(); }

    // The created hook of the instance.
    virtual void OnCreatedAsInstance() {}
    // The created hook of a later copy, whose view object is already on its way out.
    virtual void OnCreatedAsDuplicate() {}

private:
    void OnCreated() final {
        if (instance_ && instance_ != this) {
            Engine::Get().Destroy(&viewObject());
            OnCreatedAsDuplicate();
            return;
        }
        instance_ = static_cast<T*>(this);
        if (kLifetime == InstanceLifetime::WholeRun) Engine::Get().DontDestroyOnLoad(viewObject());
        OnCreatedAsInstance();
    }
    // Gone from the moment its destroy takes effect, not only once it is freed.
    void OnDestroyed() final { Release(); }
    void Release() {
        if (instance_ == this) instance_ = nullptr;
    }

    inline static T* instance_ = nullptr;
};

}  // namespace plat
