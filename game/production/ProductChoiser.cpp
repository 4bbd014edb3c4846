/*
 * Dresses a chooser button in its product's look and turns presses into picks. Init must run
 * before a press can report the right product, since it stores the kind, colour and material that
 * OnChoised sends through the ProductChoised slot. Once choosing is complete, canGive turns false
 * and a press has no effect, neither squash nor pick.
 */
#include "game/production/ProductChoiser.h"

#include "game/frame/ActionManager.h"
#include "game/frame/Managers.h"
#include "game/production/MaterialManager.h"
#include "game/production/PrefabManager.h"
#include "game/production/ProductsGroup.h"
#include "game/util/ButtonListening.h"
#include "game/util/Motion.h"
#include "platform/core/GameObject.h"
#include "platform/core/WhileAlive.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"

void ProductChoiser::Awake() {
    // Taken before any squash runs, so repeated presses always spring back to the true size and
    // not to a half-squashed one.
    restScale_ = transform().LocalScale();
    productChoiserButton = ListenToOwnButton<&ProductChoiser::OnChoised>(this, "ProductChoiser");
    ActionManager::ProductChoisingComplated.Connect(this, [](ProductChoiser& self) { self.canGive = false; });
}

void ProductChoiser::Init(ProductsGroup& group, ::ProductType type, int choiserIndex) {
    productsGroup = &group;
    productType = type;
    Managers* managers = Managers::Instance();
    prefabManager = managers ? managers->PrefabManger() : nullptr;
    materialManager = managers ? managers->MaterialManager() : nullptr;
    colorType = static_cast<LevelOrderColorType>(choiserIndex);
    // Kind and colour are already stored here, so without the catalogs the button still reports
    // picks, but with a null material and no picture.
    if (materialManager == nullptr || prefabManager == nullptr) return;

    productMaterial = materialManager->GetProductMat(choiserIndex);
    glm::vec2 size(1.0f);
    const Sprite* sprite = materialManager->GetProductSprite(type, choiserIndex, size);
    GameObject* picture = prefabManager->GetUIProduct();
    if (picture == nullptr) return;
    picture->transform().SetParent(&transform(), true);
    // Scale and position are local to the button, so they are set after the picture has its
    // parent.
    picture->transform().SetLocalScale({size.x, size.y, 0.0f});
    picture->transform().SetLocalPosition({0.0f, 0.0f, PICTURE_DEPTH});
    if (SpriteRenderer* renderer = picture->GetComponent<SpriteRenderer>()) renderer->SetSprite(sprite);
}

void ProductChoiser::OnChoised() {
    if (!canGive) return;
    // Down and wide at once, then a springy way back (none of it with reduced motion).
    Tweens::Kill(this);
    // A rest scale of (2, 2, 1) goes to (2.24, 1.64, 1) in 0.05 seconds.
    if (!Motion::Reduced())
        Tweens::Scale(transform(), restScale_ * glm::vec3(SQUASH_SCALE, 1.0f), SQUASH_DOWN_SECONDS)
            .SetEase(Ease::OutQuad)
            .SetId(this)
            .OnComplete(WhileAlive(this, [](ProductChoiser& self) {
                // The way back takes the remaining 0.15 seconds and carries the same id, so the
                // Kill of a new press stops this half too.
                Tweens::Scale(self.transform(), self.restScale_, SQUASH_SECONDS - SQUASH_DOWN_SECONDS)
                    .SetEase(Motion::PopIn())
                    .SetId(&self);
            }));
    if (!ActionManager::ProductChoised.IsEmpty())
        ActionManager::ProductChoised.Invoke(productType, colorType, productMaterial);
}
