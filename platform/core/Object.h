#pragma once
// Base of everything that lives in a scene (game objects and components). Each object carries a
// lifetime token; weak references (`Ref<T>`) watch it, so they read empty once the object is gone.
#include <memory>

class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    // Watched by `Ref<T>`, routines and delayed actions hosted by this object.
    std::weak_ptr<void> LifetimeToken() const { return token_; }

    // Marks a game object (with its children and components) or a single component for destruction.
    // Destruction happens at the end of the frame; until then the object stays usable.
    static void Destroy(Object* object);

private:
    std::shared_ptr<char> token_ = std::make_shared<char>('\0');
};
