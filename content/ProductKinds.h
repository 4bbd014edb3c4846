#pragma once
// Everything the content says about a product kind, in one row per kind: its product's template, what
// one of its products pays, and its group's tab. The rows stand in ProductType's order, which is also
// the order of the groups and their tabs on the production panel. A tab's position is part of the
// saves (GameData.json lists it, the preference store keeps "UnlockedTab<position>"), so a row never
// moves: a new kind gets its row at the end, as its constant does.
#include <array>
#include <cstddef>

#include "game/util/EnumController.h"
#include "game/util/EnumExtension.h"

struct ProductKind {
    ProductType type;
    const char* productTemplate;  // name of the object template of the kind's product
    float price;                  // what one product of the kind pays when a sealed box is paid out
    float tabPrice;               // money that unlocks the kind's tab; 0 for a free tab
    bool freeTab;                 // the tab is unlocked from the start
};

namespace ProductKinds {
inline constexpr size_t COUNT = EnumExtension::GetLenght<ProductType>();
// A group has one chooser per colour.
inline constexpr size_t COLOR_COUNT = EnumExtension::GetLenght<LevelOrderColorType>();

// A level's payout is the sum of its products' prices; dearer kinds sit behind dearer tabs.
inline constexpr std::array<ProductKind, COUNT> ROWS{{
    {ProductType::HeadPhone, "Product Headphone", 12.0f, 0.0f, true},
    {ProductType::NailPolish, "Product Nail Polish", 8.0f, 0.0f, true},
    {ProductType::Lipstick, "Product Lipstick", 9.0f, 0.0f, true},
    {ProductType::Necklace, "Product Necklace", 15.0f, 40.0f, false},
    {ProductType::Phone, "Product Phone", 25.0f, 90.0f, false},
    {ProductType::Ring, "Product Ring", 18.0f, 150.0f, false},
    {ProductType::Notebook, "Product Notebook", 10.0f, 220.0f, false},
    {ProductType::Laptop, "Product Laptop", 40.0f, 300.0f, false},
    {ProductType::Cream, "Product Cream", 11.0f, 400.0f, false},
}};

// A kind whose row is missing gets an empty row (kind 0, no template, price 0) at the end of the
// array, which this refuses, as it refuses rows out of order and a tab that is free but has a price.
consteval bool EveryKindHasItsRow() {
    for (size_t i = 0; i < ROWS.size(); ++i) {
        const ProductKind& row = ROWS[i];
        if (static_cast<size_t>(row.type) != i || row.productTemplate == nullptr || !(row.price > 0.0f))
            return false;
        if (row.freeTab ? row.tabPrice != 0.0f : !(row.tabPrice > 0.0f)) return false;
    }
    return true;
}
static_assert(
    EveryKindHasItsRow(),
    "ProductKinds::ROWS needs one row per ProductType, in its order, with a template, a price above 0 "
    "and a tab price that is 0 exactly for a free tab");

constexpr const ProductKind& Of(ProductType type) {
    return ROWS[static_cast<size_t>(type)];
}
}  // namespace ProductKinds
