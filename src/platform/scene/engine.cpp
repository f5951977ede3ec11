/*
 * Owns the tree of view objects and moves it on one frame at a time. RunFrame() samples the clock,
 * runs first-run hooks, delivers pauses and pointer input, ticks components, runs timed work and
 * draws if something is dirty. Destroys and scene loads wait for the end of the frame, so hooks
 * can ask for them at any point while pointers into the tree stay good. RefreshActivation() and
 * Deactivate() bring components in line with what is active. Changes to the tree mark the tick
 * list stale, and it is rebuilt before the next ticks.
 */
#include "platform/scene/engine.h"

#include <algorithm>
#include <cassert>

#include "platform/audio/audio_device.h"
#include "platform/audio/mixer.h"
#include "platform/core/log.h"
#include "platform/render/renderer.h"
#include "platform/scene/component.h"
#include "platform/scene/pointer_handler.h"
#include "platform/time/clock.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"

namespace plat {
namespace {

// Set by the constructor and cleared last in the destructor, so hooks that run during tear-down
// can still reach the engine.
Engine* g_engine = nullptr;

std::string Lower(const std::string& s) {
    std::string out = s;
    for (char& ch : out) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return out;
}

}  // namespace

// These three give zero when there is no engine, so they can be called before it is made and after
// it is gone.
double GameTimeNow() { return g_engine ? g_engine->time() : 0.0; }
double RealTimeNow() { return g_engine ? g_engine->realTime() : 0.0; }
uint64_t FrameNumberNow() { return g_engine ? g_engine->frameCount() : 0; }

Engine::Engine(Clock& clock) : clock_(clock) {
    assert(!g_engine && "only one engine at a time");
    g_engine = this;
    startMonotonic_ = lastMonotonic_ = clock_.MonotonicSeconds();
}

Engine::~Engine() {
    // Tear down like a final scene unload so components see their disable and destroy hooks.
    auto roots = roots_;
    // Walks a copy of the list, as a hook may add or release roots meanwhile.
    for (auto& r : roots) DestroyNow(*r);
    roots_.clear();
    // Comes after the hooks, so whatever they scheduled on their way out is dropped too.
    scheduler_.Clear();
    g_engine = nullptr;
}

// Needs a live engine; ask Exists() first where there may be none.
Engine& Engine::Get() {
    assert(g_engine);
    return *g_engine;
}

bool Engine::Exists() { return g_engine != nullptr; }

// ---------------------------------------------------------------- the tree

ViewObject& Engine::CreateRoot(std::string name) {
    auto object = ViewObject::Create(std::move(name));
    ViewObject& ref = *object;
    AdoptRoot(std::move(object));
    return ref;
}

void Engine::AdoptRoot(std::shared_ptr<ViewObject> object) {
    if (buildingScene_) {
        // Joins the scene with the builder's other roots, in the order they were made.
        sceneBuildRoots_.push_back(std::move(object));
        return;
    }
    ViewObject& ref = *object;
    roots_.push_back(std::move(object));
    // Must come before RefreshActivation(), which ignores objects that are not live.
    ref.SetLive(true);
    MarkDirty();
    MarkTreeChanged();
    RefreshActivation(ref);
}

std::shared_ptr<ViewObject> Engine::ReleaseRoot(ViewObject* object) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [object](const auto& p) { return p.get() == object; });
    if (it == roots_.end()) return nullptr;
    // Holds the object while its entry is erased; the caller's copy may then be the last one. An
    // object that is not a root gives null.
    auto self = *it;
    roots_.erase(it);
    MarkTreeChanged();
    return self;
}

ViewObject& Engine::Instantiate(const ViewTemplate& tmpl, ViewObject* parent, std::string name) {
    auto object = ViewObject::Create(std::move(name));
    // The template fills the object before it joins the tree, so it arrives there with its
    // components and children in place.
    tmpl(*object);
    ViewObject& ref = *object;
    if (parent) {
        parent->AdoptChild(std::move(object), parent->childCount());
    } else {
        AdoptRoot(std::move(object));
    }
    return ref;
}

// Only marks and queues the object; ProcessDestroys() does the work. Asking twice queues it once,
// and the weak handle lets an object that is freed earlier drop out.
void Engine::Destroy(ViewObject* object) {
    if (!object || object->destroyPending_) return;
    object->destroyPending_ = true;
    destroyQueue_.push_back(object->weak_from_this());
}

// The mark goes on the root, so the whole tree around the object stays.
void Engine::DontDestroyOnLoad(ViewObject& object) { object.root()->survivesSceneLoad_ = true; }

static ViewObject* FindTagIn(ViewObject& o, const std::string& tag) {
    // The object comes before its children, and children are searched in order, so the first match
    // in tree order wins.
    if (o.tag() == tag && !o.isDestroyPending()) return &o;
    for (auto& ch : o.children()) {
        if (auto* hit = FindTagIn(*ch, tag)) return hit;
    }
    return nullptr;
}

ViewObject* Engine::FindWithTag(const std::string& tag) const {
    for (auto& r : roots_) {
        if (auto* hit = FindTagIn(*r, tag)) return hit;
    }
    return nullptr;
}

static void FindAllTagIn(ViewObject& o, const std::string& tag, std::vector<ViewObject*>& out) {
    if (o.tag() == tag && !o.isDestroyPending()) out.push_back(&o);
    for (auto& ch : o.children()) FindAllTagIn(*ch, tag, out);
}

void Engine::FindAllWithTag(const std::string& tag, std::vector<ViewObject*>& out) const {
    for (auto& r : roots_) FindAllTagIn(*r, tag, out);
}

ViewObject* Engine::FindByPath(const std::string& path) const {
    // "MainUI/Board" looks for a root "MainUI" and asks it for "Board". When several roots share
    // the name, the next is tried if the rest of the path is not found in one.
    size_t slash = path.find('/');
    std::string first = path.substr(0, slash);
    for (auto& r : roots_) {
        if (r->name() != first || r->isDestroyPending()) continue;
        if (slash == std::string::npos) return r.get();
        if (auto* hit = r->Find(path.substr(slash + 1))) return hit;
    }
    return nullptr;
}

// ---------------------------------------------------------------- hooks

void Engine::RefreshActivation(ViewObject& object) {
    if (!object.live_) return;
    if (!object.activeInHierarchy()) {
        Deactivate(object, false);
        return;
    }
    // Created and enabled, component by component, object by object (pre-order). A hook may hide
    // or move objects; every step re-checks.
    for (size_t i = 0; i < object.components_.size(); ++i) {
        // The copy keeps the component alive through its own hooks, and the index stays usable if
        // a hook adds components and the list moves.
        std::shared_ptr<Component> c = object.components_[i];
        if (!object.live_ || !object.activeInHierarchy()) return;
        if (!c->created_) {
            // Set before the hook: if OnCreated leads back here for the same object, it must not
            // be called a second time.
            c->created_ = true;
            c->OnCreated();
            if (!object.live_ || !object.activeInHierarchy()) return;
        }
        if (!c->enabled_) {
            c->enabled_ = true;
            MarkTreeChanged();
            c->OnEnabled();
            QueueFirstRun(*c);
        }
    }
    for (size_t i = 0; i < object.children_.size(); ++i) {
        std::shared_ptr<ViewObject> ch = object.children_[i];
        // An earlier hook may have hidden this child or given it to another parent, in which case
        // it is not this loop's to enable.
        if (ch->activeSelf_ && ch->parent_ == &object) RefreshActivation(*ch);
    }
}

void Engine::Deactivate(ViewObject& object, bool destroying) {
    for (size_t i = 0; i < object.components_.size(); ++i) {
        std::shared_ptr<Component> c = object.components_[i];
        if (c->enabled_) {
            // Cleared before the hook, so a nested call does not send OnDisabled twice.
            c->enabled_ = false;
            MarkTreeChanged();
            scheduler_.StopAll(c.get());
            c->OnDisabled();
        }
    }
    for (size_t i = 0; i < object.children_.size(); ++i) {
        std::shared_ptr<ViewObject> ch = object.children_[i];
        // Hiding passes over children that are hidden themselves; destroying visits them as well.
        if (destroying || ch->activeSelf_) Deactivate(*ch, destroying);
    }
}

void Engine::QueueFirstRun(Component& c) {
    // An object that is shown, hidden and shown again within one frame is queued once.
    if (c.firstRunQueued_ || c.firstRunDone_) return;
    c.firstRunQueued_ = true;
    firstRunQueue_.push_back(c.weak_from_this());
}

void Engine::RunFirstRunHooks() {
    // Works on a batch of its own: a component enabled by one of these hooks joins the other list
    // and has its first run next frame.
    firstRunBatch_.swap(firstRunQueue_);
    firstRunQueue_.clear();
    for (auto& weak : firstRunBatch_) {
        auto c = weak.lock();
        if (!c) continue;
        c->firstRunQueued_ = false;
        if (c->firstRunDone_) continue;
        if (!c->enabled_ || c->owner_->destroyPending_) continue;  // queued again when next enabled
        c->firstRunDone_ = true;
        // CollectActive() takes only components that have had their first run. As the ticks come
        // later in the same frame, this one can tick right away.
        MarkTreeChanged();
        c->OnFirstRun();
    }
    firstRunBatch_.clear();
}

void Engine::DestroyNow(ViewObject& object) {
    // Keeps the object alive to the end even if a hook drops the last other reference.
    std::shared_ptr<ViewObject> keep = object.shared_from_this();
    // The press is forgotten when its target goes, whether directly or along with a parent.
    if (pressed_ && (pressed_ == &object || pressed_->IsChildOf(&object))) pressed_ = nullptr;
    // The whole tree hears OnDisabled before any part of it hears OnDestroyed; after that,
    // children are destroyed before their parent's components.
    if (object.live_) Deactivate(object, true);
    for (size_t i = 0; i < object.children_.size(); ++i) {
        std::shared_ptr<ViewObject> ch = object.children_[i];
        DestroyNow(*ch);
    }
    for (auto& c : object.components_) {
        scheduler_.StopAll(c.get());
        scheduler_.CancelInvokes(c.get());
        c->destroyed_ = true;
        // A component that was never active had no OnCreated, so it gets no OnDestroyed either.
        if (c->created_) c->OnDestroyed();
    }
    object.live_ = false;
    object.destroyPending_ = true;
    MarkTreeChanged();
}

void Engine::ProcessDestroys() {
    // A destroy hook may destroy further objects; they go in this pass too.
    for (size_t i = 0; i < destroyQueue_.size(); ++i) {
        auto object = destroyQueue_[i].lock();
        if (!object) continue;
        // Taken out of the tree first, so its destroy hooks no longer find it there. The reference
        // that the parent or the root list gave up is held until the hooks are done.
        std::shared_ptr<ViewObject> owned = object->parent_ ? object->DetachFromParent() : ReleaseRoot(object.get());
        DestroyNow(*object);
        MarkDirty();
    }
    destroyQueue_.clear();
    // Load handlers whose owner is gone.
    loadHandlers_.erase(std::remove_if(loadHandlers_.begin(), loadHandlers_.end(),
                                       [](const LoadHandler& h) { return h.owned && h.owner.expired(); }),
                        loadHandlers_.end());
}

// ---------------------------------------------------------------- scenes

void Engine::RegisterScene(const std::string& name, std::function<void()> build) {
    scenes_.push_back({name, std::move(build)});
}

const Engine::SceneEntry* Engine::FindScene(const std::string& name) const {
    std::string wanted = Lower(name);
    for (auto& s : scenes_) {
        // Case does not matter, so "Menu" finds "menu". Of two scenes with the same name, the one
        // registered first is found.
        if (Lower(s.name) == wanted) return &s;
    }
    return nullptr;
}

bool Engine::LoadScene(const std::string& name) {
    const SceneEntry* scene = FindScene(name);
    if (!scene) {
        Log::Write("Scene '" + name + "' is not registered and cannot be loaded");
        return false;
    }
    // Only a note, acted on by ProcessSceneLoad(). A second call before then replaces the first.
    // The registered spelling is kept, whatever the caller wrote.
    pendingScene_ = scene->name;
    return true;
}

void Engine::AddSceneLoadedHandler(Component* owner, std::function<void(const std::string&)> handler) {
    LoadHandler h;
    if (owner) {
        h.owner = owner->weak_from_this();
        // Tells "no owner" from "owner gone", which look alike in an empty weak pointer. A handler
        // without an owner is never removed.
        h.owned = true;
    }
    h.handler = std::move(handler);
    loadHandlers_.push_back(std::move(h));
}

void Engine::LoadSceneNow(const std::string& name) {
    if (LoadScene(name)) ProcessSceneLoad();
}

void Engine::ProcessSceneLoad() {
    if (pendingScene_.empty()) return;
    const SceneEntry* scene = FindScene(pendingScene_);
    // Cleared before any hook runs, so a scene asked for by a hook or load handler stays pending
    // instead of being wiped.
    pendingScene_.clear();
    // Unload: every root that does not survive goes, with its disable and destroy hooks.
    std::vector<std::shared_ptr<ViewObject>> leaving;
    for (auto& r : roots_) {
        if (!r->survivesSceneLoad_) leaving.push_back(r);
    }
    // The leaving roots are off the list before their hooks run, so lookups from those hooks find
    // only what stays.
    roots_.erase(std::remove_if(roots_.begin(), roots_.end(), [](const auto& r) { return !r->survivesSceneLoad_; }),
                 roots_.end());
    MarkTreeChanged();
    for (auto& r : leaving) DestroyNow(*r);
    leaving.clear();
    // Also clears away what those hooks asked to destroy, before the new scene is built.
    ProcessDestroys();
    BuildScene(*scene);
}

void Engine::BuildScene(const SceneEntry& scene) {
    activeScene_ = scene.name;
    // While this is set, AdoptRoot() only collects new roots and runs no hooks.
    buildingScene_ = true;
    scene.build();
    buildingScene_ = false;
    std::vector<std::shared_ptr<ViewObject>> built;
    // Roots made by hooks from here on take the normal way through AdoptRoot() and do not end up
    // in this list.
    built.swap(sceneBuildRoots_);
    for (auto& r : built) {
        roots_.push_back(r);
        r->SetLive(true);
    }
    MarkTreeChanged();
    // Starts only once all the new roots are listed and live, so the first OnCreated can already
    // find objects of the other roots.
    for (auto& r : built) RefreshActivation(*r);
    MarkDirty();
    for (size_t i = 0; i < loadHandlers_.size(); ++i) {
        // Copied because a handler may add another and move the list. One added this way is called
        // in this same pass.
        LoadHandler h = loadHandlers_[i];
        if (h.owned && h.owner.expired()) continue;
        h.handler(activeScene_);
    }
    // Duplicates that destroyed themselves while being created go before anything first runs.
    ProcessDestroys();
}

// ---------------------------------------------------------------- time and the frame

void Engine::SetTimeScale(float scale) {
    // A negative scale counts as 0, which halts game time.
    scale = std::max(0.0f, scale);
    if (scale == timeScale_) return;
    timeScale_ = scale;
    // Whatever waits in game time moves again (or stops): the next frame must come at once.
    keepAwake_ = true;
}

void Engine::SampleClock() {
    double now = clock_.MonotonicSeconds();
    // A clock that steps back counts as no time passed.
    double raw = std::max(0.0, now - lastMonotonic_);
    lastMonotonic_ = now;
    realDelta_ = raw;
    realTime_ += raw;
    // After an idle frame the whole wait counts, or the timer that ended the wait would not be due
    // yet. Otherwise a long stall moves the game on by at most kMaxFrameSeconds. At scale 0.5, two
    // idle seconds add 1 second of game time and 2 of real time.
    double frameSeconds = lastFrameIdle_ ? raw : std::min(raw, kMaxFrameSeconds);
    gameDelta_ = frameSeconds * timeScale_;
    gameTime_ += gameDelta_;
}

FrameResult Engine::RunFrame() {
    ++frame_;
    bool keptAwake = keepAwake_;  // asked for between frames (e.g. a time scale change)
    // Reset now, so that a request made during this frame is seen on its own when idleness is
    // judged below.
    keepAwake_ = false;
    SampleClock();
    input_.EndFrame();  // last frame's keys and presses are not this frame's
    RunFirstRunHooks();
    if (!launched_) {
        launched_ = true;
        // Goes to the front, so a pause posted before the first frame is still delivered after it.
        pauseQueue_.insert(pauseQueue_.begin(), false);  // the app reports "resumed" once at launch
    }
    DispatchInput();
    TickComponents();
    scheduler_.RunDueRoutines(gameTime_, realTime_, timeScale_, frame_);
    scheduler_.RunDueInvokes(gameTime_, timeScale_, frame_);
    if (audio_) audio_->Advance(realDelta_);

    FrameResult result;
    if (dirty_) {
        // Cleared before drawing, so that anything marked dirty while drawing leads to another
        // frame.
        dirty_ = false;
        Draw();
        result.drew = true;
    }
    scheduler_.RunEndOfFrame(frame_);
    ProcessDestroys();
    ProcessSceneLoad();

    // Idle means that nothing is left for a next frame to do at once. The time to wait then comes
    // from the scheduler; otherwise it is 0 and the next frame is wanted immediately.
    result.idle = !result.drew && !dirty_ && !keepAwake_ && !keptAwake && firstRunQueue_.empty() && pauseQueue_.empty() &&
                  !input_.HasPending() && !scheduler_.NeedsNextFrame();
    result.wakeInSeconds = result.idle ? scheduler_.SecondsUntilNextDue(gameTime_, realTime_, timeScale_) : 0.0;
    lastFrameIdle_ = result.idle;
    return result;
}

void Engine::CollectActive(ViewObject& object, std::vector<Component*>& out) const {
    // A hidden object ends the walk here, along with everything below it.
    if (!object.activeSelf_) return;
    for (auto& c : object.components_) {
        if (c->enabled_ && c->firstRunDone_ && c->ticks_) out.push_back(c.get());
    }
    for (auto& ch : object.children_) CollectActive(*ch, out);
}

void Engine::TickComponents() {
    // The list is the tree as it is now; whatever changes it from here on marks it for the next
    // frame. Nothing is freed before the end of the frame (and a free marks the list too), so the
    // pointers stay valid; a component hidden by an earlier tick is skipped.
    if (tickListStale_) {
        tickListStale_ = false;
        tickList_.clear();
        for (size_t i = 0; i < roots_.size(); ++i) CollectActive(*roots_[i], tickList_);
        ++tickListGeneration_;
        tickAwake_.resize(tickList_.size());
        for (size_t i = 0; i < tickList_.size(); ++i) {
            Component* c = tickList_[i];
            // The component learns its slot and the number of the list it belongs to, so
            // SetTickAwake() can reach it directly without a search.
            c->tickGeneration_ = tickListGeneration_;
            c->tickSlot_ = i;
            tickAwake_[i] = !c->asleep_;
        }
    }
    for (size_t i = 0; i < tickList_.size(); ++i) {
        // Read at each step, so a wake from an earlier tick counts in this frame. When slot 2
        // wakes slot 5, that one ticks now; when it wakes slot 1, that one has to wait for the
        // next frame.
        if (!tickAwake_[i]) continue;
        Component* c = tickList_[i];
        if (!c->enabled_) continue;
        c->OnFrame();
        if (!c->ticks_) MarkTreeChanged();  // it has no tick of its own: it leaves the list
    }
}

void Engine::SetTickAwake(const Component& c, bool awake) {
    // A slot from an older list may now belong to another component, so it is left alone; the next
    // rebuild reads asleep_ instead.
    if (tickListGeneration_ != 0 && c.tickGeneration_ == tickListGeneration_) tickAwake_[c.tickSlot_] = awake;
}

void Engine::PostAppPause(bool paused) {
    // Components hear of it in the next frame's DispatchInput(), while the observer and the mixer
    // are told right here.
    pauseQueue_.push_back(paused);
    if (InputObserver* o = input_.observer()) o->OnAppPause(paused);
    if (paused) input_.CancelPointer();  // a press held into the background has no release to come
    // The sound stops at once, not at the next frame: a phone game is silent in the background.
    if (mixer_) mixer_->SetPaused(paused);
}

void Engine::DeliverAppPause(bool paused) {
    pauseList_.clear();
    for (size_t i = 0; i < roots_.size(); ++i) {
        // Every active component, whether or not it has had its first frame yet.
        std::vector<ViewObject*> stack{roots_[i].get()};
        while (!stack.empty()) {
            ViewObject* o = stack.back();
            stack.pop_back();
            if (!o->activeSelf_) continue;
            for (auto& c : o->components_) {
                if (c->enabled_) pauseList_.push_back(c.get());
            }
            // Pushed last to first, so the stack hands them out first to last.
            for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
        }
    }
    for (Component* c : pauseList_) {
        // Collecting and calling are separate steps, so a hook may change the tree. A component
        // that an earlier hook disabled is passed over.
        if (c->enabled_) c->OnAppPause(paused);
    }
}

// ---------------------------------------------------------------- input

void Engine::DispatchInput() {
    pointerBatch_.clear();
    input_.BeginFrame(pointerBatch_);
    pauseBatch_.clear();
    // A pause posted by one of these hooks goes to the emptied queue and waits for the next frame.
    pauseBatch_.swap(pauseQueue_);
    for (bool p : pauseBatch_) DeliverAppPause(p);
    // Pointer events follow the pauses, so components know the app's state before they get a
    // press.
    for (const PointerInput& ev : pointerBatch_) DispatchPointer(ev);
}

static PointerHandler* HandlerOf(ViewObject* o) {
    for (auto& c : o->components()) {
        if (!c->isActiveAndEnabled()) continue;
        // The first enabled component that also implements PointerHandler gets the events; others
        // on the same object are not asked.
        if (auto* h = dynamic_cast<PointerHandler*>(c.get())) return h;
    }
    return nullptr;
}

static ViewObject* NearestHandlerObject(ViewObject* o) {
    // Climbs towards the root, so a press on a label inside a button reaches the button.
    for (; o; o = o->parent()) {
        if (HandlerOf(o)) return o;
    }
    return nullptr;
}

void Engine::DispatchPointer(const PointerInput& ev) {
    switch (ev.action) {
        case PointerAction::Move:
            input_.SetPointer(ev.position, input_.pointerDown());
            break;
        case PointerAction::Press: {
            input_.SetPointer(ev.position, true);
            pressPosition_ = ev.position;
            ViewObject* target = PressTargetAt(ev.position);
            pressed_ = target;
            pressedHandle_ = target ? target->weak_from_this() : std::weak_ptr<ViewObject>();
            // HandlerOf() cannot be null here: PressTargetAt() returns only objects that have a
            // handler.
            if (target) HandlerOf(target)->OnPointerDown({ev.position, pressPosition_});
            break;
        }
        case PointerAction::Cancel: {
            input_.SetPointer(ev.position, false);
            // The weak handle tells whether the object still exists before the bare pointer is
            // used.
            ViewObject* target = pressedHandle_.expired() ? nullptr : pressed_;
            pressed_ = nullptr;
            pressedHandle_.reset();
            if (!target || !target->activeInHierarchy()) break;
            if (auto* h = HandlerOf(target)) h->OnPointerCancel({ev.position, pressPosition_});
            break;
        }
        case PointerAction::Release: {
            input_.SetPointer(ev.position, false);
            ViewObject* target = pressedHandle_.expired() ? nullptr : pressed_;
            // Forgotten before the hooks run, so a press is finished by one release or cancel
            // only.
            pressed_ = nullptr;
            pressedHandle_.reset();
            if (!target || !target->activeInHierarchy()) break;
            PointerEvent pe{ev.position, pressPosition_};
            if (auto* h = HandlerOf(target)) h->OnPointerUp(pe);
            // Tested after OnPointerUp, which may have changed what lies under the pointer. A
            // click needs the release over the target or something inside it, and the target still
            // active.
            ViewObject* over = HitTest(ev.position);
            if (over && (over == target || over->IsChildOf(target)) && target->activeInHierarchy()) {
                if (auto* h = HandlerOf(target)) h->OnPointerClick(pe);
            }
            break;
        }
    }
}

ViewObject* Engine::PressTargetAt(Vec2 screenPoint) const { return NearestHandlerObject(HitTest(screenPoint)); }

// Canvases in drawing order.
static void SortedCanvases(const std::vector<std::shared_ptr<ViewObject>>& roots, std::vector<ViewObject*>& out) {
    out.clear();
    for (auto& r : roots) {
        if (r->activeSelf() && r->GetComponent<Canvas>()) out.push_back(r.get());
    }
    // Canvases of equal order keep the order of the roots.
    std::stable_sort(out.begin(), out.end(), [](ViewObject* a, ViewObject* b) {
        return a->GetComponent<Canvas>()->sortingOrder() < b->GetComponent<Canvas>()->sortingOrder();
    });
}

static ViewObject* HitIn(ViewObject& o, Vec2 p) {
    if (!o.activeSelf() || o.isDestroyPending()) return nullptr;
    // Later children are asked before earlier ones, and all of them before the object itself. The
    // parent's own bounds are not checked first, so a child that sticks out can still be hit.
    for (auto it = o.children().rbegin(); it != o.children().rend(); ++it) {
        if (auto* hit = HitIn(**it, p)) return hit;
    }
    auto* g = o.GetComponent<Graphic>();
    if (g && g->isActiveAndEnabled() && g->raycastTarget() && o.rect().ContainsWorldPoint(p)) return &o;
    return nullptr;
}

ViewObject* Engine::HitTest(Vec2 screenPoint) const {
    SortedCanvases(roots_, canvasList_);
    // Walks the drawing order backwards, so the canvas drawn last is hit first.
    for (auto it = canvasList_.rbegin(); it != canvasList_.rend(); ++it) {
        if (auto* hit = HitIn(**it, screenPoint)) return hit;
    }
    return nullptr;
}

// ---------------------------------------------------------------- screen and drawing

void Engine::SetScreenSize(int widthPx, int heightPx) {
    // At least one pixel, so that a minimised window does not give a scale of 0.
    screenWidth_ = std::max(1, widthPx);
    screenHeight_ = std::max(1, heightPx);
    // The smaller ratio lets the whole reference area fit: with ratios of 2 and 1.5, the scale is
    // 1.5 and room is left over along the width.
    canvasScale_ = std::min(screenWidth_ / kReferenceWidth, screenHeight_ / kReferenceHeight);
    MarkDirty();
}

Affine Engine::CanvasTransform() const {
    // The canvas origin lies in the middle of the screen, at (400, 300) on one of 800x600.
    Vec2 centre{screenWidth_ * 0.5f, screenHeight_ * 0.5f};
    return Affine::Translate(centre) * Affine::Scale({canvasScale_, canvasScale_});
}

void Engine::Draw() {
    ++framesDrawn_;
    Redraw(true);
}

void Engine::Redraw(bool present) {
    // Without a renderer nothing is drawn, though Draw() still counts the frame and RunFrame()
    // still reports it as drawn.
    if (!renderer_) return;
    SortedCanvases(roots_, canvasList_);
    renderer_->DrawFrame(canvasList_, present);
}

}  // namespace plat
