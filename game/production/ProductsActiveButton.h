#pragma once
// A tab of the production panel: shows its product group when pressed and grows its picture to mark
// the selection. A locked tab shows its price and a lock and is bought with game money when pressed,
// if the balance suffices. Unlocked tabs persist, by their position among their siblings, in the
// game data file.
#include <glm/glm.hpp>
#include <memory>

#include "game/util/EnumController.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/tween/Ease.h"

class Button;
class Image;
class Label;
class RectTransform;
class Sprite;
struct GameData;

class ProductsActiveButton : public Component {
public:
    const Sprite* openSprite = nullptr;                     // set in the scene
    const Sprite* closeSprite = nullptr;                    // set in the scene
    Ref<GameObject> lockSprite;                             // set in the scene
    bool purchasedProduct = false;                          // set in the scene: free from the start
    float openPrice = 0.0f;                                 // set in the scene
    ProductType productGroupType = ProductType::HeadPhone;  // set in the scene
    std::shared_ptr<GameData> gameData;
    Ref<Label> groupNameText;
    Ref<Button> groupButton;
    Ref<Image> groupImage;
    glm::vec2 defaultSizeImage{0.0f};

    // Growth of the selected tab's picture, canvas units.
    static constexpr float SELECTED_GROWTH = 50.0f;

    ::ProductType ProductGroupType() const { return productGroupType; }
    // Position among the siblings: the value kept in the game data file.
    int Index() const;

    void ChangeActiveGroup();

    void Awake() override;
    void Start() override;

private:
    void SetSettings();
    void Grow();
    void ReturnDefaultSize();
    void SetButtonSize(RectTransform& rect, glm::vec2 size, Ease ease, float time);
    void OnDataReaded(const std::shared_ptr<GameData>& data);
    void OnActiveGroupChanged(ProductType productType);
};
