#pragma once
// The engine: the scene tree, the clocks, the scheduler, scenes and the frame loop. Exactly one
// exists at a time; components reach it through Engine::Get().
//
// One frame (RunFrame), in order: first-run hooks due -> input events (press, release, click,
// keys, app pause) -> frame ticks -> routines whose wait is over -> delayed and repeating calls due
// -> draw -> end-of-frame waits -> deferred destroys -> a requested scene load.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/scene/scheduler.h"
#include "platform/scene/view_object.h"

namespace plat {

class Clock;
class Component;
class Renderer;
class AudioDevice;
class Mixer;

struct FrameResult {
    bool drew = false;
    // Nothing changed on screen and nothing waits for the next frame: the host may sleep.
    bool idle = false;
    // Real seconds until the next timed wait or call is due (infinity when none).
    double wakeInSeconds = 0.0;
};

class Engine {
public:
    static constexpr float kReferenceWidth = 1080.0f;
    static constexpr float kReferenceHeight = 1920.0f;
    // A frame's time is capped so a hitch does not make things jump; idle sleep is not capped.
    static constexpr double kMaxFrameSeconds = 0.1;

    explicit Engine(Clock& clock);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Get();
    static bool Exists();

    // --- The tree ---
    // A root object of the current scene (it goes with the scene unless marked to survive).
    ViewObject& CreateRoot(std::string name);
    // Builds a template's subtree under the parent (or as a root) and runs its hooks.
    ViewObject& Instantiate(const ViewTemplate& tmpl, ViewObject* parent, std::string name = "");
    // Takes effect at the end of the frame.
    void Destroy(ViewObject* object);
    // Keeps the object's root across scene loads.
    void DontDestroyOnLoad(ViewObject& object);
    const std::vector<std::shared_ptr<ViewObject>>& roots() const { return roots_; }
    ViewObject* FindWithTag(const std::string& tag) const;
    void FindAllWithTag(const std::string& tag, std::vector<ViewObject*>& out) const;
    // "Root/Child/Grandchild", starting from a root's name.
    ViewObject* FindByPath(const std::string& path) const;

    // --- Scenes ---
    // A scene's builder creates its roots with CreateRoot.
    void RegisterScene(const std::string& name, std::function<void()> build);
    // Looked up without regard to letter case; the load happens at the end of the frame.
    bool LoadScene(const std::string& name);
    const std::string& activeSceneName() const { return activeScene_; }
    // Called after a scene's components are created and enabled, before they first run.
    void AddSceneLoadedHandler(Component* owner, std::function<void(const std::string&)> handler);
    // Builds a scene at once (start-up, outside a frame).
    void LoadSceneNow(const std::string& name);

    // --- Time ---
    double time() const { return gameTime_; }           // game seconds since start
    double realTime() const { return realTime_; }       // real seconds since start
    float deltaTime() const { return static_cast<float>(gameDelta_); }
    float realDeltaTime() const { return static_cast<float>(realDelta_); }
    float timeScale() const { return static_cast<float>(timeScale_); }
    void SetTimeScale(float scale);
    uint64_t frameCount() const { return frame_; }
    Clock& clock() const { return clock_; }

    // --- The frame ---
    FrameResult RunFrame();
    // Something on screen changed: the frame draws.
    void MarkDirty() { dirty_ = true; }
    // Something wants the next frame even though nothing changed on screen.
    void KeepAwake() { keepAwake_ = true; }
    uint64_t framesDrawn() const { return framesDrawn_; }

    // --- Screen, input, drawing, sound ---
    void SetScreenSize(int widthPx, int heightPx);
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    float canvasScale() const { return canvasScale_; }
    Affine CanvasTransform() const;
    Input& input() { return input_; }
    void SetRenderer(Renderer* renderer) { renderer_ = renderer; dirty_ = true; }
    Renderer* renderer() const { return renderer_; }
    void SetAudioDevice(AudioDevice* device) { audio_ = device; }
    AudioDevice* audioDevice() const { return audio_; }
    // The mixer that the game's audio sources play on (none in pure logic tests).
    void SetMixer(Mixer* mixer) { mixer_ = mixer; }
    Mixer* mixer() const { return mixer_; }
    // Draws the screen now; without presenting it, for a screenshot read right after.
    void Redraw(bool present);
    // The topmost view object under a screen point that takes pointer input (or none).
    ViewObject* HitTest(Vec2 screenPoint) const;
    // The object a press at the point would go to: the nearest one under it with a pointer handler.
    ViewObject* PressTargetAt(Vec2 screenPoint) const;

    // The app going to the background (true) and back (false).
    void PostAppPause(bool paused);
    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    Scheduler& scheduler() { return scheduler_; }
    // Whether a routine that throws ends the frame with its exception or is logged and stopped.
    void SetRoutineFaults(RoutineFaults faults) { scheduler_.SetFaults(faults); }

    // Hook plumbing used by ViewObject.
    void AdoptRoot(std::shared_ptr<ViewObject> object);
    std::shared_ptr<ViewObject> ReleaseRoot(ViewObject* object);
    void RefreshActivation(ViewObject& object);
    void QueueFirstRun(Component& c);
    // The tree's shape, an active flag or a component changed: the list of ticked components is
    // collected again before the next ticks.
    void MarkTreeChanged() { tickListStale_ = true; }
    void SetTickAwake(const Component& c, bool awake);

private:
    struct SceneEntry {
        std::string name;
        std::function<void()> build;
    };
    struct LoadHandler {
        std::weak_ptr<Component> owner;
        bool owned = false;
        std::function<void(const std::string&)> handler;
    };

    void SampleClock();
    void RunFirstRunHooks();
    void DispatchInput();
    void DispatchPointer(const PointerInput& ev);
    void DeliverAppPause(bool paused);
    void TickComponents();
    void Draw();
    void ProcessDestroys();
    void ProcessSceneLoad();
    void BuildScene(const SceneEntry& scene);
    void DestroyNow(ViewObject& object);
    void Deactivate(ViewObject& object, bool destroying);
    void CollectActive(ViewObject& object, std::vector<Component*>& out) const;
    const SceneEntry* FindScene(const std::string& name) const;

    Clock& clock_;
    std::vector<std::shared_ptr<ViewObject>> roots_;
    Scheduler scheduler_;
    Input input_;
    Renderer* renderer_ = nullptr;
    AudioDevice* audio_ = nullptr;
    Mixer* mixer_ = nullptr;

    std::vector<SceneEntry> scenes_;
    std::vector<LoadHandler> loadHandlers_;
    std::string activeScene_;
    std::string pendingScene_;
    bool buildingScene_ = false;
    std::vector<std::shared_ptr<ViewObject>> sceneBuildRoots_;

    std::vector<std::weak_ptr<Component>> firstRunQueue_;
    std::vector<std::weak_ptr<Component>> firstRunBatch_;
    std::vector<std::weak_ptr<ViewObject>> destroyQueue_;
    // The components the frame ticks, in tree order; kept while the tree stays as it is.
    std::vector<Component*> tickList_;
    // Per entry: not asleep. Read without touching the component, so a sleeping one costs a byte.
    std::vector<unsigned char> tickAwake_;
    unsigned tickListGeneration_ = 0;
    bool tickListStale_ = true;
    std::vector<Component*> pauseList_;
    std::vector<bool> pauseQueue_;
    std::vector<bool> pauseBatch_;
    std::vector<PointerInput> pointerBatch_;
    mutable std::vector<ViewObject*> canvasList_;

    double startMonotonic_ = 0.0;
    double lastMonotonic_ = 0.0;
    double gameTime_ = 0.0;
    double realTime_ = 0.0;
    double gameDelta_ = 0.0;
    double realDelta_ = 0.0;
    double timeScale_ = 1.0;
    uint64_t frame_ = 0;
    uint64_t framesDrawn_ = 0;
    bool lastFrameIdle_ = false;
    bool dirty_ = true;
    bool keepAwake_ = false;
    bool quitRequested_ = false;
    bool launched_ = false;

    ViewObject* pressed_ = nullptr;  // valid for the press's lifetime: cleared when it is destroyed
    std::weak_ptr<ViewObject> pressedHandle_;
    Vec2 pressPosition_;

    int screenWidth_ = 540;
    int screenHeight_ = 960;
    float canvasScale_ = 0.5f;
};

}  // namespace plat
