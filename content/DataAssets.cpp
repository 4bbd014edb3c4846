/*
 * Holds one LevelManager, constructed on the first call and shared afterwards.
 */
#include "content/DataAssets.h"

#include "game/frame/LevelManager.h"

LevelManager& DataAssets::TheLevelManager() {
    static LevelManager levelManager;
    return levelManager;
}
