#pragma once
// `Ref<T>`: a weak reference to a scene object or component. It reads as empty (nullptr) once its
// target has been destroyed, so nothing keeps a pointer that can dangle across a destroy or a scene
// load. Works for interfaces implemented by components too (the target must derive from `Object`),
// and for anything that names the token it lives by through a `LifetimeToken()` of its own (a
// transform lives as long as its game object).
//
// Reaching through a Ref (`->`, `*`) asserts in debug builds that the target is alive: a caller
// that forgot to test the Ref stops there instead of reading through an empty pointer.
#include <cassert>
#include <cstddef>
#include <memory>
#include <type_traits>

#include "platform/core/Object.h"

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target) {
        if (target_ == nullptr) return;
        if constexpr (std::is_base_of_v<Object, T>) {
            alive_ = static_cast<const Object*>(target_)->LifetimeToken();
        } else if constexpr (requires { target_->LifetimeToken(); }) {
            alive_ = target_->LifetimeToken();
        } else {
            if (auto* object = dynamic_cast<const Object*>(target_)) alive_ = object->LifetimeToken();
        }
    }
    Ref(T& target) : Ref(&target) {}

    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return alive_.expired() ? nullptr : target_; }
    T* operator->() const {
        assert(Get() != nullptr && "Ref: reached through an empty or destroyed target");
        return Get();
    }
    T& operator*() const {
        assert(Get() != nullptr && "Ref: reached through an empty or destroyed target");
        return *Get();
    }
    explicit operator bool() const { return Get() != nullptr; }

    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() { *this = Ref(); }

private:
    T* target_ = nullptr;
    std::weak_ptr<void> alive_;
};
