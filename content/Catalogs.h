#pragma once
// The two catalogs of the game (templates by kind; colour materials and chooser pictures) and the
// object templates they name. Data assets: made once, shared by every load of "Main". What they hold
// per kind comes from the rows of content/ProductKinds.h.

class PrefabManager;
class MaterialManager;

namespace Catalogs {
inline constexpr const char* MONEY_TEMPLATE = "Money";
inline constexpr const char* CHOOSER_PICTURE_TEMPLATE = "Chooser Picture";
inline constexpr const char* TICK_MARK_TEMPLATE = "Tick Mark";
inline constexpr const char* WRONG_MARK_TEMPLATE = "Wrong Mark";

void RegisterTemplates();
PrefabManager& Prefabs();
MaterialManager& Materials();
}  // namespace Catalogs
