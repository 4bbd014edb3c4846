#pragma once
// What the bots (the autoplay bot and the monkey) look up in the scene "Main" to play it as a player
// would: the group and tab of a product kind, and the end panels' state and button.
#include "game/util/EnumController.h"
#include "platform/core/Ref.h"

class Button;
class GameObject;
class ProductsActiveButton;
class ProductsGroup;

namespace SceneQueries {
// The group of that kind, shown or hidden; nullptr when the scene has none.
ProductsGroup* GroupOf(ProductType kind);
// The tab of that kind among the active tabs; nullptr when none shows.
ProductsActiveButton* TabOf(ProductType kind);
// Whether the group's choosers show.
bool GroupShown(const ProductsGroup* group);
// Whether an end panel shows at full size (its button can be pressed).
bool PanelOpen(const Ref<GameObject>& panel);
// The button that leaves the level from an end panel.
Button* EndButton(const Ref<GameObject>& panel);
}  // namespace SceneQueries
