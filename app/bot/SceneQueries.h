#pragma once
// What the bots (the autoplay bot and the monkey) look up in the scene "Main" to play it as a player
// would: the group and tab of a product kind, the end panels' state and button, the box's phase and
// places to drop products on, and a description of where the level stands.
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "game/util/EnumController.h"
#include "platform/core/Ref.h"

class Box;
class Button;
class GameObject;
class ProductManager;
class ProductsActiveButton;
class ProductsGroup;
class RestartButton;

namespace SceneQueries {
// The group of that kind, shown or hidden; nullptr when the scene has none.
ProductsGroup* GroupOf(ProductType kind);
// The tab of that kind among the active tabs; nullptr when none shows.
ProductsActiveButton* TabOf(ProductType kind);
// Whether the group's choosers show.
bool GroupShown(const ProductsGroup* group);
// Whether the HUD's pop-in of a panel or button has ended (CanvasManager tags it with the object's
// transform): a bot that waits for this waits as long whatever the pop-in's easing, so the reduced
// motion setting plays the same game.
bool Settled(const GameObject& shown);
// Whether an end panel shows at full size and has settled (its button can be pressed).
bool PanelOpen(const Ref<GameObject>& panel);
// The button that leaves the level from an end panel.
Button* EndButton(const Ref<GameObject>& panel);
// The middle of a button on the screen, in screen pixels; nothing for no button or one not on screen.
std::optional<glm::vec2> ScreenCentre(const Button* button);
// Where in the box to drop the next product, in world units: of eight places side by side (one
// product lying on another stays above the box's trigger and is not counted), the one farthest from
// the products already in the box.
glm::vec3 FreeDropPlace(const Box& box, ProductManager& table);
// Careless drops, in world units: the middle of each open flap of the box, and a point just above a
// product already in the box (nothing when the box holds none).
std::vector<glm::vec3> FlapPlaces(const Box& box);
std::optional<glm::vec3> OnAProductInTheBox(ProductManager& table, size_t pick);
// The box has grown into view: the choosing phase is over.
bool PackingBegun(const Box& box);
// The tape has been pulled across the box.
bool Sealed(const Box& box);
// The HUD's restart button, shown or hidden, when the scene has one.
RestartButton* Restart();
// The saved level, the loaded level's orders, the count of picks and where every product lies, on
// one line: what a report of a level that got stuck needs.
std::string LevelState();
}  // namespace SceneQueries
