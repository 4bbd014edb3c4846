#pragma once
// The look of the game: shared materials, the 3D models of the products, the room, the table, the gift box,
// the money and the tutorial hand, the flat pictures of the panel, and the looks of the particle
// effects. Everything here builds scene objects or hands out shared assets; no game logic. One header
// per source file; this one brings them all in.
//
// Assets (materials, sprites) are made on first use and kept for the whole run: every call with the
// same arguments returns the same object. Builders create fresh objects in the given scene; their
// roots are placed at the origin with no parent, on the layer "Default".
//
// World conventions: y up, the table in the x-z plane, cameras looking down -z (so screen-right is
// +x and world +z points toward the bottom of the screen). Sizes are world units.
#include "content/look/Effects.h"
#include "content/look/LookMaterials.h"
#include "content/look/Pictures.h"
#include "content/look/ProductModels.h"
#include "content/look/RoomModel.h"
#include "content/look/SceneModels.h"
