#pragma once
// Weak handles to view objects and components: a stored reference reads as missing once its
// target has been destroyed (destroys take effect at the end of the frame).
#include <memory>

namespace plat {

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(const std::shared_ptr<T>& p) : ptr_(p) {}
    template <class U>
    Handle(const Handle<U>& other) : ptr_(other.weak()) {}
    // From a live object that is owned by the tree.
    Handle(T* p) {
        if (p) ptr_ = std::static_pointer_cast<T>(p->SharedFromThisBase().lock());
    }

    T* get() const {
        auto p = ptr_.lock();
        return p ? p.get() : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return !ptr_.expired(); }
    bool operator==(const Handle& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { ptr_.reset(); }

    const std::weak_ptr<T>& weak() const { return ptr_; }

private:
    std::weak_ptr<T> ptr_;
};

}  // namespace plat
