/*
 * Hands the action to the Scheduler under the lifetime token of the scene's Managers; the
 * RunExtension it returns holds nothing.
 */
#include "game/util/RunExtension.h"

#include "game/frame/Managers.h"
#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"

RunExtension RunExtension::After(float aDelay, std::function<void()> aAction) {
    Managers* host = Managers::Instance();
    if (host == nullptr) {
        Log::Warning("A delayed action was requested with no Managers in the scene; it is dropped");
        return RunExtension{};
    }
    Scheduler::After(host->LifetimeToken(), aDelay, [action = std::move(aAction)] {
        // Calling an empty std::function would throw.
        if (action) action();
    });
    return RunExtension{};
}
