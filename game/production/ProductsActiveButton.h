#pragma once
// A tab of the production panel: shows its product group when pressed and grows its picture to mark
// the selection. A locked tab shows its price and a lock and is bought with game money when pressed,
// if the balance suffices. Unlocked tabs persist, by their position among their siblings, in the
// game data file.
//
// What is new shows on the tabs: a locked tab whose kind the level orders wears a "NEW" badge and
// pulses gently until it is bought; a purchase plays the unlock moment (the lock springs off, the
// colour picture sweeps up over the grey one, sparkles fly out); a press on a locked tab that the
// balance cannot pay for shakes the tab and says for a second how much money is missing.
#include <glm/glm.hpp>
#include <memory>
#include <vector>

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
    // Set in the scene; each may be absent. Put them after the picture and the caption in the tree
    // (the first image and label below the tab are those).
    Ref<GameObject> newBadge;              // "NEW"
    Ref<GameObject> moreMoneyNote;         // holds `moreMoneyText`, shown for a second
    Ref<Label> moreMoneyText;              // "$X more"
    Ref<Image> colourPicture;              // over the picture, shown during the unlock moment
    std::vector<Ref<Transform>> sparkles;  // at the tab's centre, hidden until the unlock moment

    // Growth of the selected tab's picture, canvas units.
    static constexpr float SELECTED_GROWTH = 50.0f;
    // The pulse of a tab with the badge: up to this scale and back, each way over the seconds.
    static constexpr float PULSE_SCALE = 1.07f;
    static constexpr float PULSE_SECONDS = 0.55f;
    // The unlock moment: the lock's spring, the colour sweep, the sparkles' flight (canvas units).
    static constexpr float LOCK_SPRING_SECONDS = 0.45f;
    static constexpr float COLOUR_SWEEP_SECONDS = 0.45f;
    static constexpr float SPARKLE_SECONDS = 0.55f;
    static constexpr float SPARKLE_REACH = 130.0f;

    ::ProductType ProductGroupType() const { return productGroupType; }
    // Position among the siblings: the value kept in the game data file.
    int Index() const;

    void ChangeActiveGroup();

    // The kind is ordered by the level being played.
    bool NeededByLevel() const;
    // The unlock moment is playing.
    bool Unlocking() const;

    void Awake() override;
    void Start() override;

private:
    void SetSettings();
    void Grow();
    void ReturnDefaultSize();
    void SetButtonSize(RectTransform& rect, glm::vec2 size, Ease ease, float time);
    void OnDataReaded(const std::shared_ptr<GameData>& data);
    void OnActiveGroupChanged(ProductType productType);
    void ShowWhatIsNew();
    void PlayUnlockMoment();
    void SpringLockOff();
    void SweepColourIn();
    void FlySparkles();

    // Tags the tween groups apart from the size animations, which carry none.
    const char pulseTag_ = 0;
    const char unlockTag_ = 0;
    const char shortOfMoneyTag_ = 0;
    bool pulsing_ = false;
    float restX_ = 0.0f;         // the tab's local x, which a shake returns to
    glm::vec3 restScale_{1.0f};  // the tab's own scale, which the pulse returns to
    // The lock's own pose, which the spring takes it from and gives back once it is hidden.
    glm::vec3 lockPosition_{0.0f};
    glm::vec3 lockScale_{1.0f};
};
