#pragma once
// The two kinds of hub slot: an event (multicast, results discarded) and a function slot (all
// handlers run in order, the last one's value is the result; an empty slot gives a value-initialised
// result, i.e. an empty reference).
//
// Handlers are kept in a shared, copy-on-write list: a raise works on the list as it was when the
// raise began, so a handler added during a raise waits for the next one, and clearing the hub inside
// a handler cannot pull the running handlers out from under it.
//
// Listening is one line: `Slot.Connect<&Listener::OnSomething>(this)` adds a handler that calls the
// member while the listener lives and does nothing once it has been destroyed (a function slot then
// gives an empty value); `Connect(this, [](Listener& self, ...) { ... })` does the same for a body
// that is more than one member call. The handler stays in the slot after its listener is gone: a
// slot never drops a handler on its own, and clearing the whole hub before a scene load is the only
// removal.
#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/WhileAlive.h"

// What the registry needs of a slot, whatever its signature.
class HubSlotBase {
public:
    virtual ~HubSlotBase() = default;
    virtual size_t HandlerCount() const = 0;
    virtual void Clear() = 0;
};

// One slot of the static hub, by name.
class HubSlotEntry {
public:
    HubSlotEntry(std::string_view name, HubSlotBase& slot) : name_(name), slot_(&slot) {}

    std::string_view Name() const { return name_; }
    size_t HandlerCount() const { return slot_->HandlerCount(); }

private:
    friend class HubSlotRegistry;
    std::string_view name_;
    HubSlotBase* slot_;
};

// Slots of the static hub are constructed with HUB_SLOT and their name (a string literal: the
// registry keeps a view of it) and enrol themselves here. One call then empties them all, slots added
// later included, and the soak checks count their handlers without a list of their own. Plain
// events (a scene service's own events) are not enrolled.
class HubSlotRegistry {
public:
    // Every enrolled slot, in the order of enrolment: the hub's declaration order.
    static const std::vector<HubSlotEntry>& Slots();
    static void ClearAll();

private:
    template <class Handler>
    friend class HandlerList;
    static void Enrol(std::string_view name, HubSlotBase& slot);
};
struct HubSlotTag {};
inline constexpr HubSlotTag HUB_SLOT{};

// The handler list both kinds of slot keep.
template <class Handler>
class HandlerList : public HubSlotBase {
public:
    HandlerList() = default;
    HandlerList(HubSlotTag, std::string_view name) { HubSlotRegistry::Enrol(name, *this); }
    HandlerList(const HandlerList&) = delete;
    HandlerList& operator=(const HandlerList&) = delete;

    bool IsEmpty() const { return !handlers_ || handlers_->empty(); }
    size_t HandlerCount() const override { return handlers_ ? handlers_->size() : 0; }
    void Clear() override { handlers_.reset(); }

protected:
    void Add(Handler handler) {
        auto next = handlers_ ? std::make_shared<std::vector<Handler>>(*handlers_)
                              : std::make_shared<std::vector<Handler>>();
        next->push_back(std::move(handler));
        handlers_ = std::move(next);
    }
    void Replace(Handler handler) {
        auto next = std::make_shared<std::vector<Handler>>();
        next->push_back(std::move(handler));
        handlers_ = std::move(next);
    }
    // The list as it is now; it stays intact while the caller walks it.
    std::shared_ptr<const std::vector<Handler>> Snapshot() const { return handlers_; }

private:
    std::shared_ptr<const std::vector<Handler>> handlers_;
};

template <class... Args>
class Event : public HandlerList<std::function<void(Args...)>> {
public:
    using Handler = std::function<void(Args...)>;
    using HandlerList<Handler>::HandlerList;

    Event& operator+=(Handler handler) {
        this->Add(std::move(handler));
        return *this;
    }

    // Adds `Member` of `listener`, called while the listener lives.
    template <auto Member, class Listener>
    Event& Connect(Listener* listener) {
        return *this += WhileAlive<Member>(listener);
    }
    // Adds `body(listener, args...)`, called while the listener lives.
    template <class Listener, class Body>
    Event& Connect(Listener* listener, Body body) {
        return *this += WhileAlive(listener, std::move(body));
    }

    // Raising an empty event does nothing.
    void Invoke(Args... args) const {
        const auto current = this->Snapshot();
        if (!current) return;
        for (const Handler& handler : *current) handler(args...);
    }
};

template <class Result, class... Args>
class Func : public HandlerList<std::function<Result(Args...)>> {
public:
    using Handler = std::function<Result(Args...)>;
    using HandlerList<Handler>::HandlerList;

    // Assigning replaces every handler.
    Func& operator=(Handler handler) {
        this->Replace(std::move(handler));
        return *this;
    }
    Func& operator+=(Handler handler) {
        this->Add(std::move(handler));
        return *this;
    }

    // Adds `Member` of `provider`; while the provider is gone its handler gives an empty value.
    template <auto Member, class Provider>
    Func& Connect(Provider* provider) {
        return *this += WhileAlive<Member>(provider);
    }
    template <class Provider, class Body>
    Func& Connect(Provider* provider, Body body) {
        return *this += WhileAlive(provider, std::move(body));
    }
    // As Connect, but replacing every handler (the slots the hub's table marks "assigned").
    template <auto Member, class Provider>
    Func& Assign(Provider* provider) {
        return *this = WhileAlive<Member>(provider);
    }
    template <class Provider, class Body>
    Func& Assign(Provider* provider, Body body) {
        return *this = WhileAlive(provider, std::move(body));
    }

    Result Invoke(Args... args) const {
        const auto current = this->Snapshot();
        Result result{};
        if (!current) return result;
        for (const Handler& handler : *current) result = handler(args...);
        return result;
    }
};
