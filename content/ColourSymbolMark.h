#pragma once
// Shows a colour symbol (game/production/ColourSymbols.h) while the player has the symbols on, and
// hides it while they are off, following a change at once. On a chooser the mark is a fixed badge;
// on a product it takes the shape of the colour the product was picked in.
#include <vector>

#include "game/util/EnumController.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GameObject;
class GameProduct;
class MeshRenderer;

class ColourSymbolMark : public Component {
public:
    Ref<GameObject> mark;  // the badge, shown and hidden; set in the scene or on the template
    // On a product: the product and the badges' renderers, whose meshes follow the product's colour.
    Ref<GameProduct> product;
    std::vector<Ref<MeshRenderer>> productMarks;

    void Awake() override { Show(); }
    void Start() override {
        started_ = true;
        Show();
    }
    void Update() override { Show(); }

private:
    void Show();

    // A product's colour is written after its template is built, in the frame it is picked: its
    // badges wait for its first frame, so that they never show another colour's shape.
    bool started_ = false;
    bool shapeSet_ = false;
    LevelOrderColorType shownColor_ = LevelOrderColorType::Blue;
};
