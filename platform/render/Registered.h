#pragma once
// A list of every live object of one kind, kept by the objects themselves: a member
// `Registered<T> registered_{this};` adds its owner when constructed and takes it out when destroyed,
// so the list never holds a dangling pointer and stays in creation order. The renderer walks these
// lists (mesh renderers, 2D elements, trails, particles, lights) instead of searching the scene's
// components by type every frame; it still checks each entry's scene, activity and enabled flag.
#include <algorithm>
#include <vector>

template <class T>
class Registered {
public:
    explicit Registered(T* owner) : owner_(owner) { List().push_back(owner); }
    ~Registered() {
        std::vector<T*>& list = List();
        // Most removals are of recent objects (pooled or per-level ones): look from the back.
        const auto found = std::find(list.rbegin(), list.rend(), owner_);
        if (found != list.rend()) list.erase(std::next(found).base());
    }
    Registered(const Registered&) = delete;
    Registered& operator=(const Registered&) = delete;

    // Every live T, oldest first.
    static const std::vector<T*>& All() { return List(); }

private:
    static std::vector<T*>& List() {
        static std::vector<T*> list;
        return list;
    }
    T* owner_;
};
