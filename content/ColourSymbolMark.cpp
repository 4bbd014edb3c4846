/*
 * Awake, Start and Update all run the same Show, which compares before it writes, so a frame
 * without a change sets neither the active state nor a mesh.
 */
#include "content/ColourSymbolMark.h"

#include "content/look/SymbolLooks.h"
#include "game/production/ColourSymbols.h"
#include "game/table/GameProduct.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"

void ColourSymbolMark::Show() {
    GameObject* badge = mark.Get();
    if (badge == nullptr) return;
    const GameProduct* picked = product.Get();
    const bool on = ColourSymbols::StoredOn() && (picked == nullptr || started_);
    if (badge->ActiveSelf() != on) badge->SetActive(on);
    if (!on || picked == nullptr) return;
    // shownColor_ starts as Blue, so without shapeSet_ a product picked in Blue would never get
    // its meshes.
    if (shapeSet_ && picked->ColorType() == shownColor_) return;
    shownColor_ = picked->ColorType();
    shapeSet_ = true;
    for (const Ref<MeshRenderer>& face : productMarks) {
        if (MeshRenderer* renderer = face.Get()) renderer->SetMesh(SymbolMesh(shownColor_));
    }
}
