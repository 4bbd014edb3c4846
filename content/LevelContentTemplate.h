#pragma once
// The template of a level's scene content: its root carries the LevelController.
inline constexpr const char* LEVEL_CONTENT_TEMPLATE = "Level Content";

void RegisterLevelContentTemplate();
