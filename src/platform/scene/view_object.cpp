/*
 * Maintains a tree of named objects in which a parent holds its children through shared pointers
 * and each child points back with a raw parent_. Moves between parents go through DetachFromParent
 * and AdoptChild, which keep the two directions in step. Changes are reported to the engine only
 * for live objects while an engine exists. Elsewhere they are just recorded, and activation is
 * refreshed when the subtree is adopted by a live parent.
 */
#include "platform/scene/view_object.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/scene/component.h"
#include "platform/scene/engine.h"

namespace plat {

ViewObject::ViewObject(std::string name) : name_(std::move(name)), rect_(this) {}

ViewObject::~ViewObject() = default;

std::shared_ptr<ViewObject> ViewObject::Create(std::string name) {
    // The object is held by a shared_ptr from the start, which shared_from_this in SetParent
    // needs.
    return std::shared_ptr<ViewObject>(new ViewObject(std::move(name)));
}

bool ViewObject::activeInHierarchy() const {
    for (const ViewObject* o = this; o; o = o->parent_) {
        if (!o->activeSelf_) return false;
    }
    return true;
}

void ViewObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Set before RefreshActivation, so that activeInHierarchy already gives the new answer there.
    activeSelf_ = active;
    if (live_ && Engine::Exists()) {
        Engine::Get().MarkDirty();
        Engine::Get().MarkTreeChanged();
        Engine::Get().RefreshActivation(*this);
    }
}

std::string ViewObject::Path() const {
    std::string path = name_;
    for (const ViewObject* o = parent_; o; o = o->parent_) path = o->name_ + "/" + path;
    return path;
}

ViewObject* ViewObject::root() {
    ViewObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

ViewObject* ViewObject::child(size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

ViewObject* ViewObject::Find(const std::string& path) const {
    const ViewObject* at = this;
    size_t start = 0;
    while (at && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const ViewObject* next = nullptr;
        for (auto& ch : at->children_) {
            // Objects waiting for destruction are skipped, so a new sibling of the same name can
            // be found. The first match is final: if its subtree lacks the rest of the path, later
            // siblings are not tried.
            if (ch->name_ == part && !ch->destroyPending_) {
                next = ch.get();
                break;
            }
        }
        at = next;
        if (slash == std::string::npos) break;
        // For "Panel/Title" the first pass takes "Panel" and sets start to 6; the second finds no
        // slash and ends with "Title".
        start = slash + 1;
    }
    return const_cast<ViewObject*>(at);
}

ViewObject& ViewObject::AddChild(std::string name) {
    auto child = Create(std::move(name));
    ViewObject& ref = *child;
    AdoptChild(std::move(child), children_.size());
    return ref;
}

void ViewObject::AdoptChild(std::shared_ptr<ViewObject> child, size_t index) {
    // The child must already be out of its old parent's list, as nothing here removes it.
    child->parent_ = this;
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<long>(index), child);
    if (live_ && Engine::Exists()) {
        Engine::Get().MarkDirty();
        Engine::Get().MarkTreeChanged();
        child->SetLive(true);
        Engine::Get().RefreshActivation(*child);
    }
}

std::shared_ptr<ViewObject> ViewObject::DetachFromParent() {
    if (!parent_) return nullptr;
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& p) { return p.get() == this; });
    // Taken before the erase, since the list may hold the last reference. A caller that drops the
    // returned pointer may destroy the object.
    std::shared_ptr<ViewObject> self = *it;
    siblings.erase(it);
    parent_ = nullptr;
    if (live_ && Engine::Exists()) Engine::Get().MarkTreeChanged();
    return self;
}

void ViewObject::SetParent(ViewObject* newParent) {
    if (newParent == parent_) return;
    // A loop in the parent chain would make root() and Path() run forever.
    if (newParent && (newParent == this || newParent->IsChildOf(this))) {
        Log::Write("Cannot move " + name_ + " under its own descendant " + newParent->name_);
        return;
    }
    std::shared_ptr<ViewObject> self;
    if (parent_) {
        self = DetachFromParent();
    } else if (Engine::Exists()) {
        self = Engine::Get().ReleaseRoot(this);
    }
    if (!self) self = shared_from_this();
    // Adopting marks the screen and runs the hooks the new place calls for.
    if (newParent) {
        newParent->AdoptChild(self, newParent->children_.size());
        // AdoptChild only ever turns live_ on, so a subtree moved out of a live tree is switched
        // off here.
        if (!newParent->live_) SetLive(false);
    } else if (Engine::Exists()) {
        Engine::Get().AdoptRoot(self);
    }
}

size_t ViewObject::siblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i].get() == this) return i;
    }
    return 0;
}

void ViewObject::SetSiblingIndex(size_t index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    size_t from = siblingIndex();
    // The index is the final position: in A B C D, moving B to 2 erases it, leaving A C D, then
    // inserts it at 2, giving A C B D.
    index = std::min(index, s.size() - 1);
    if (from == index) return;
    auto self = s[from];
    s.erase(s.begin() + static_cast<long>(from));
    s.insert(s.begin() + static_cast<long>(index), self);
    if (live_ && Engine::Exists()) {
        Engine::Get().MarkDirty();
        Engine::Get().MarkTreeChanged();
    }
}

void ViewObject::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(parent_->children_.size() - 1);
}

bool ViewObject::IsChildOf(const ViewObject* ancestor) const {
    // Starts at the parent, so an object does not count as its own child.
    for (const ViewObject* o = parent_; o; o = o->parent_) {
        if (o == ancestor) return true;
    }
    return false;
}

void ViewObject::Attach(std::shared_ptr<Component> c) {
    // Set before OnAttached, so the hook can already reach its owner.
    c->owner_ = this;
    components_.push_back(c);
    c->OnAttached();
    if (live_ && Engine::Exists()) {
        Engine::Get().MarkTreeChanged();
        Engine::Get().RefreshActivation(*this);
    }
}

void ViewObject::SetLive(bool live) {
    // Only the flag changes here; AdoptChild refreshes activation afterwards, once the whole
    // subtree carries the new value.
    live_ = live;
    for (auto& ch : children_) ch->SetLive(live);
}

}  // namespace plat
