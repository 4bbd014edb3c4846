#pragma once
// The two kinds of hub slot: an event (multicast, results discarded) and a function slot (all
// handlers run in order, the last one's value is the result; an empty slot gives a value-initialised
// result, i.e. an empty reference).
//
// Handlers are kept in a shared, copy-on-write list: a raise works on the list as it was when the
// raise began, so a handler added during a raise waits for the next one, and clearing the hub inside
// a handler cannot pull the running handlers out from under it.
#include <functional>
#include <memory>
#include <vector>

// Slots of the static hub are constructed with HUB_SLOT and enrol themselves here, so that one call
// empties them all, including slots added later. Plain events (such as a scene service's own events)
// are not enrolled.
class HubSlotRegistry {
public:
    static void Enrol(std::function<void()> clear);
    static void ClearAll();
};
struct HubSlotTag {};
inline constexpr HubSlotTag HUB_SLOT{};

// The handler list both kinds of slot keep.
template <class Handler>
class HandlerList {
public:
    HandlerList() = default;
    explicit HandlerList(HubSlotTag) {
        HubSlotRegistry::Enrol([this] { Clear(); });
    }
    HandlerList(const HandlerList&) = delete;
    HandlerList& operator=(const HandlerList&) = delete;

    bool IsEmpty() const { return !handlers_ || handlers_->empty(); }
    size_t HandlerCount() const { return handlers_ ? handlers_->size() : 0; }
    void Clear() { handlers_.reset(); }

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

    Result Invoke(Args... args) const {
        const auto current = this->Snapshot();
        Result result{};
        if (!current) return result;
        for (const Handler& handler : *current) result = handler(args...);
        return result;
    }
};
