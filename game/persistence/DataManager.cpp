#include "game/persistence/DataManager.h"

#include "game/frame/ActionManager.h"
#include "game/persistence/DataJson.h"
#include "game/persistence/ProgressReset.h"
#include "platform/storage/PlayerPrefs.h"

void DataManager::Awake() {
    // After a reset of progress the file's records are gone, whatever the file still says.
    if (!ProgressReset::FinishPending(*gameData))
        gameData = std::make_shared<GameData>(DataJson::ReadToJson(*gameData));
    ActionManager::GameData.Assign(this, [](DataManager& self) { return self.gameData; });
    ActionManager::UpdateData.Connect<&DataManager::UpdateData>(this);
}

void DataManager::Start() {
    if (!ActionManager::OnDataReaded.IsEmpty()) ActionManager::OnDataReaded.Invoke(gameData);
}

void DataManager::UpdateData(const std::shared_ptr<GameData>& data) {
    if (!data || (written_ && *written_ == *data)) return;
    // The file must never list a tab whose price the preference store has not yet taken: it follows
    // once the store's last change is on the disk (the next update tries again).
    if (PlayerPrefs::HasUnsavedChanges()) return;
    // Only a record that reached the file counts as written: after a failed write the next update
    // tries again.
    if (DataJson::WriteToJson(*data)) written_ = *data;
}
