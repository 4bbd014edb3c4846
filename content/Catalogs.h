#pragma once
// The two catalogs of the game (templates by kind; colour materials and chooser pictures) and the
// object templates they name. Data assets: made once, shared by every load of "Main".
#include "game/util/EnumController.h"

class PrefabManager;
class MaterialManager;

namespace Catalogs {
inline constexpr const char* MONEY_TEMPLATE = "Money";
inline constexpr const char* CHOOSER_PICTURE_TEMPLATE = "Chooser Picture";

// What one product of the kind pays when a sealed box is paid out.
float PriceOf(ProductType kind);
// Template name of the kind's product.
const char* ProductTemplate(ProductType kind);

void RegisterTemplates();
PrefabManager& Prefabs();
MaterialManager& Materials();
}  // namespace Catalogs
