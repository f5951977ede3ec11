#pragma once
// A node of the scene: a name, a tag, an active flag, ordered children, a UI rectangle and
// components. Objects are owned by their parent (roots by the engine); everything else refers
// to them through Handles.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/scene/handle.h"
#include "platform/scene/rect_transform.h"

namespace plat {

class Component;
class Engine;

class ViewObject : public std::enable_shared_from_this<ViewObject> {
public:
    // A detached object; it joins the scene when it is given a live parent or made a root.
    static std::shared_ptr<ViewObject> Create(std::string name);
    ~ViewObject();
    ViewObject(const ViewObject&) = delete;
    ViewObject& operator=(const ViewObject&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }

    // Active flags and the hooks they drive.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    // The tree.
    ViewObject* parent() const { return parent_; }
    ViewObject* root();
    size_t childCount() const { return children_.size(); }
    ViewObject* child(size_t index) const;
    const std::vector<std::shared_ptr<ViewObject>>& children() const { return children_; }
    // A child of the given name, or a path of names separated by "/" ("Panel/Title").
    ViewObject* Find(const std::string& path) const;
    // "Root/Child/Grandchild": the names from its root down, as Engine::FindByPath takes them.
    std::string Path() const;
    // Creates a detached-style child under this object (hooks run if this object is live).
    ViewObject& AddChild(std::string name);
    // Moves this object under another parent (or to the roots with nullptr), at the end of its children.
    void SetParent(ViewObject* newParent);
    // Sibling order: first child is drawn first, last on top.
    size_t siblingIndex() const;
    void SetSiblingIndex(size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const ViewObject* ancestor) const;

    RectTransform& rect() { return rect_; }
    const RectTransform& rect() const { return rect_; }

    // Components. Adding one to a live, active object runs its created and enabled hooks at once.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_shared<T>(std::forward<Args>(args)...);
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    // The first component of the type on this object or any descendant, depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = true) const {
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : children_) {
            if (!includeInactive && !ch->activeSelf()) continue;
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out) const {
        for (auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        for (auto& ch : children_) ch->GetComponentsInChildren(out);
    }
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

    // Live: part of the engine's tree (as opposed to being built by a template).
    bool isLive() const { return live_; }
    bool isDestroyPending() const { return destroyPending_; }
    bool survivesSceneLoad() const { return survivesSceneLoad_; }

    std::weak_ptr<ViewObject> SharedFromThisBase() { return weak_from_this(); }

private:
    friend class Engine;
    friend class RectTransform;
    explicit ViewObject(std::string name);
    void Attach(std::shared_ptr<Component> c);
    void AdoptChild(std::shared_ptr<ViewObject> child, size_t index);
    std::shared_ptr<ViewObject> DetachFromParent();
    void SetLive(bool live);

    std::string name_;
    std::string tag_;
    bool activeSelf_ = true;
    bool live_ = false;
    bool destroyPending_ = false;
    bool survivesSceneLoad_ = false;
    ViewObject* parent_ = nullptr;
    std::vector<std::shared_ptr<ViewObject>> children_;
    std::vector<std::shared_ptr<Component>> components_;
    RectTransform rect_;
};

// The authored form of a subtree: fills in the given (new, detached) root object.
using ViewTemplate = std::function<void(ViewObject& root)>;

}  // namespace plat
