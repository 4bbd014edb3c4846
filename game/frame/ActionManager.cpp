#include "game/frame/ActionManager.h"

// Every slot enrolled itself with the registry when it was constructed.
void ActionManager::ClearActionManagerData() {
    HubSlotRegistry::ClearAll();
}
