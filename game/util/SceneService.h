#pragma once
// The one way a scene service keeps its static `Instance`: derive from SceneService<T> and claim the
// instance on creation.
//
//   class ProductManager : public Component, public SceneService<ProductManager> { ... };
//   void ProductManager::Awake() { if (!ClaimInstance()) Object::Destroy(&gameObject()); ... }
//
// The first service created claims the instance; a later duplicate finds it taken and destroys its
// own object (the service says what else it still does). Once the holder is destroyed with its scene
// the instance reads empty, and the next scene's service claims it. Services whose instance is also
// written from outside make the setter public with `using SceneService<T>::SetInstance;`.
#include "platform/core/Ref.h"

template <class T>
class SceneService {
public:
    // The claimed instance; empty when none claimed it or when it was destroyed.
    static T* Instance() { return Slot().Get(); }

protected:
    static void SetInstance(T* instance) { Slot() = instance; }

    // Claims the instance when it is empty; true when this service holds it afterwards.
    bool ClaimInstance() {
        T* self = static_cast<T*>(this);
        if (Slot().Get() == nullptr) Slot() = self;
        return Slot().Get() == self;
    }

private:
    static Ref<T>& Slot() {
        static Ref<T> instance;
        return instance;
    }
};
