#pragma once
// The game's data assets that live for the whole run and are shared by every load of "Main".
class LevelManager;

namespace DataAssets {
LevelManager& TheLevelManager();
}
