#pragma once
// `WhileAlive`: a callable bound to an object or component that runs only while its target lives.
// It holds a `Ref`, never a raw pointer; once the target has been destroyed it does nothing and
// gives an empty value (`{}`: nullptr, 0, false). Handlers, delayed actions and tween callbacks use
// it, so that no listener writes its own lifetime check.
//
//   WhileAlive<&Box::Close>(box)                          box->Close(args...) while box lives
//   WhileAlive(box, [](Box& self, float t) { ... })       the body, given the live target first
//
// Whatever arguments the callable is called with are passed on after the target.
#include <functional>
#include <type_traits>
#include <utility>

#include "platform/core/Ref.h"

template <auto Member, class T>
auto WhileAlive(T* target) {
    return [self = Ref<T>(target)](auto&&... args) {
        using Result = std::remove_cvref_t<std::invoke_result_t<decltype(Member), T&, decltype(args)...>>;
        if (T* live = self.Get()) {
            return static_cast<Result>(std::invoke(Member, *live, std::forward<decltype(args)>(args)...));
        }
        return Result();
    };
}

template <class T, class Body>
auto WhileAlive(T* target, Body body) {
    return [self = Ref<T>(target), body = std::move(body)](auto&&... args) {
        using Result = std::remove_cvref_t<std::invoke_result_t<const Body&, T&, decltype(args)...>>;
        if (T* live = self.Get()) {
            return static_cast<Result>(std::invoke(body, *live, std::forward<decltype(args)>(args)...));
        }
        return Result();
    };
}
