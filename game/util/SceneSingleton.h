#pragma once
// The `Instance` of a scene service. The first one created claims it; once that object is destroyed
// (with its scene) the instance reads empty and the next scene's service claims it.
#include "platform/core/Ref.h"

template <class T>
class SceneSingleton {
public:
    static T* Get() { return Slot().Get(); }
    static void Set(T* instance) { Slot() = instance; }
    // Claims the instance when it is empty; true when `candidate` holds it afterwards.
    static bool Claim(T* candidate) {
        if (Slot().Get() == nullptr) Slot() = candidate;
        return Slot().Get() == candidate;
    }

private:
    static Ref<T>& Slot() {
        static Ref<T> instance;
        return instance;
    }
};
