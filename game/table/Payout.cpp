/*
 * Adds up prices in list order, skipping empty references; an empty list pays 0.
 */
#include "game/table/Payout.h"

#include "game/table/GameProduct.h"

float PayoutOf(const std::vector<Ref<GameProduct>>& products) {
    float sum = 0.0f;
    for (const Ref<GameProduct>& product : products) {
        if (product) sum += product->Price();
    }
    return sum;
}
