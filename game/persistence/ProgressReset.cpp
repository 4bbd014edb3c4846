#include "game/persistence/ProgressReset.h"

#include <string>
#include <vector>

#include "game/persistence/DataJson.h"
#include "game/persistence/PrefManager.h"
#include "platform/storage/PlayerPrefs.h"

void ProgressReset::Reset() {
    {
        PrefManager::Commit commit;
        for (const std::string& key : PlayerPrefs::Keys()) {
            if (!PrefManager::IsSetting(key)) PlayerPrefs::DeleteKey(key);
        }
        PlayerPrefs::SetInt(PREF_PENDING, 1);
    }
    FinishPending(GameData{});
}

bool ProgressReset::Pending() {
    return PlayerPrefs::GetInt(PREF_PENDING, 0) != 0;
}

bool ProgressReset::FinishPending(const GameData& fresh) {
    if (!Pending()) return false;
    // The note may only go once both the store's reset and the emptied file are on the disk; until
    // then every start tries again.
    if (!PlayerPrefs::HasUnsavedChanges() && DataJson::WriteToJson(fresh))
        PlayerPrefs::DeleteKey(PREF_PENDING);
    return true;
}
