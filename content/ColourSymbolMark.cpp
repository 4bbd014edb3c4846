#include "content/ColourSymbolMark.h"

#include "content/look/SymbolLooks.h"
#include "game/production/ColourSymbols.h"
#include "game/table/GameProduct.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"

void ColourSymbolMark::Show() {
    GameObject* badge = mark.Get();
    if (badge == nullptr) return;
    const bool on = ColourSymbols::StoredOn();
    if (badge->ActiveSelf() != on) badge->SetActive(on);
    const GameProduct* picked = product.Get();
    if (!on || picked == nullptr) return;
    // The colour is written when the product is put on the table, after the template is built.
    if (shapeSet_ && picked->ColorType() == shownColor_) return;
    shownColor_ = picked->ColorType();
    shapeSet_ = true;
    for (const Ref<MeshRenderer>& face : productMarks) {
        if (MeshRenderer* renderer = face.Get()) renderer->SetMesh(SymbolMesh(shownColor_));
    }
}
