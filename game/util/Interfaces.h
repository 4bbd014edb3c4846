#pragma once
// The game's three collision and pool interfaces, gathered in one include.
#include "game/player/ICollisionGameEnd.h"
#include "game/pools/IPooledObject.h"
#include "game/table/ICollisionProduct.h"

class Interfaces {};
