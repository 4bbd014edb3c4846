/*
 * Applies one numbered style to the box's renderers, ribbon and pattern pieces. Start settles the
 * number from the saved data and hands it to Wear, which does all the dressing and can be called
 * again to change style.
 */
#include "game/table/BoxLook.h"

#include <string>

#include "game/frame/ActionManager.h"
#include "game/persistence/BoxStyles.h"
#include "game/persistence/GameData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TrailRenderer.h"

namespace {
void Dress(const std::vector<Ref<MeshRenderer>>& parts, Material* material) {
    // A style with no material here leaves the parts as they were.
    if (material == nullptr) return;
    for (const Ref<MeshRenderer>& part : parts) {
        if (MeshRenderer* renderer = part.Get()) renderer->SetMaterial(material);
    }
}
}  // namespace

void BoxLook::Start() {
    const std::shared_ptr<GameData> data =
        ActionManager::GameData.IsEmpty() ? nullptr : ActionManager::GameData.Invoke();
    const auto count = static_cast<int32_t>(styles.size());
    // With no saved data the box is plain, and no warning is logged.
    const int32_t style = data ? BoxStyles::Worn(*data, count) : BoxStyles::PLAIN;
    if (data && style != data->boxStyle) {
        Log::Warning("The box style " + std::to_string(data->boxStyle) +
                     " is not one the player owns; the box is plain");
    }
    Wear(style);
}

void BoxLook::Wear(int32_t style) {
    // Checked before anything changes, so the worn number stays a valid index.
    if (style < 0 || style >= static_cast<int32_t>(styles.size())) return;
    worn_ = style;
    Style& look = styles[static_cast<size_t>(style)];
    // Once filled, the list is reused when the style is worn again.
    if (look.pattern.empty() && look.buildPattern) {
        for (GameObject* piece : look.buildPattern()) look.pattern.emplace_back(piece);
    }
    Dress(cardParts, look.card);
    Dress(printParts, look.print);
    Dress(tapeParts, look.tape);
    Dress(tapeRollParts, look.tapeRoll);
    if (look.tapeStripMesh) {
        for (const Ref<MeshRenderer>& part : tapeParts) {
            if (MeshRenderer* renderer = part.Get()) renderer->SetMesh(look.tapeStripMesh);
        }
    }
    if (TrailRenderer* trail = ribbon.Get()) trail->SetColor(look.ribbonColor);
    // All styles are walked, not just the new one, so the pieces of the style worn before are
    // switched off.
    for (size_t i = 0; i < styles.size(); ++i) {
        for (const Ref<GameObject>& piece : styles[i].pattern) {
            if (piece) piece->SetActive(static_cast<int32_t>(i) == style);
        }
    }
}
