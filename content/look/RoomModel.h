#pragma once
// The room around the table (see Look.h for the builders' conventions): the floor the table stands
// on and the wall behind it, with a skirting board and a panelled lower part. Muted and darker than
// the table, and darker still toward the screen's edges, so the eye stays on the table; the shading
// is in vertex colours on subdivided surfaces, the hues in the materials (LookMaterials.h).
#include "content/look/SceneModels.h"

class GameObject;
class Scene;

// The wall's face, far enough behind the table that its foot shows above the table's back edge from
// the choosing view.
inline constexpr float ROOM_WALL_Z = -11.0f;
// Height of the top of the skirting board and of the rail over the panelling, above the floor.
inline constexpr float ROOM_SKIRTING_HEIGHT = 0.45f;
inline constexpr float ROOM_RAIL_HEIGHT = 1.5f;

// The floor at TABLE_FLOOR_Y and the wall at ROOM_WALL_Z, under the root "Room".
GameObject* BuildRoomModel(Scene& scene);
