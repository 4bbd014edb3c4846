#pragma once
// Reads the game data file when the scene is created, offers the record through the hub, and
// rewrites the file whenever it is told the record changed. A reset of progress that was cut short
// is finished first (ProgressReset.h): the record is then the one authored in the scene.
#include <memory>
#include <optional>

#include "game/persistence/GameData.h"
#include "platform/core/Component.h"

class DataManager : public Component {
public:
    // The record as authored in the scene; replaced by the file's contents when there is a file.
    std::shared_ptr<GameData> gameData = std::make_shared<GameData>();

    void UpdateData(const std::shared_ptr<GameData>& data);

    void Awake() override;
    void Start() override;

private:
    // Every tab hands the record back at every scene start; the same record is written once.
    std::optional<GameData> written_;
};
