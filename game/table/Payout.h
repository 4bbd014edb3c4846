#pragma once
// What a level pays: the sum of the prices of the picked products, in pick order, as a 32-bit float.
// The payout stores it and the "+$N" over the money pile shows it.
#include <vector>

#include "platform/core/Ref.h"

class GameProduct;

float PayoutOf(const std::vector<Ref<GameProduct>>& products);
