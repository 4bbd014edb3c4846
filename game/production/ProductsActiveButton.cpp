/*
 * Draws one tab as locked or open, sells it for game money and announces which group was picked.
 * Awake takes the resting size, position and scale that the animations build on, then sets the
 * look and subscribes; Start fetches the game data. A tab becomes open either in OnDataReaded,
 * when a saved record lists it, or in ChangeActiveGroup, which pays, records and plays the unlock
 * moment before announcing the group. Tabs of another kind hear that announcement and shrink back.
 */
#include "game/production/ProductsActiveButton.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "game/frame/ActionManager.h"
#include "game/frame/LevelScriptable.h"
#include "game/frame/Managers.h"
#include "game/persistence/GameData.h"
#include "game/persistence/PrefManager.h"
#include "game/util/ButtonListening.h"
#include "game/util/EnumExtension.h"
#include "game/util/Motion.h"
#include "game/util/ShortOfMoney.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace {
constexpr float GROW_SECONDS = 0.25f;
constexpr float SHRINK_SECONDS = 0.1f;
// The lock's spring: where it flies (canvas units from its place), its turn, and how far it swells
// first.
const glm::vec3 LOCK_FLIGHT{55.0f, 110.0f, 0.0f};
constexpr float LOCK_TURN_DEGREES = -40.0f;
constexpr float LOCK_SWELL = 1.4f;

// Gives null for an absent image, so callers test the result before they size the picture.
RectTransform* RectOf(const Ref<Image>& image) {
    return image ? image->gameObject().GetComponent<RectTransform>() : nullptr;
}

// Asked before an index is added, which keeps the saved list free of duplicates when the data is
// read again.
bool Lists(const GameData& data, int index) {
    const auto& list = data.purchasedProductsIndex;
    return std::find(list.begin(), list.end(), index) != list.end();
}
}  // namespace

// Saved purchases hold this number, so reordering the tabs in the scene hands an old purchase to
// whichever tab now stands in that place.
int ProductsActiveButton::Index() const {
    return transform().GetSiblingIndex();
}

void ProductsActiveButton::Awake() {
    groupButton = gameObject().GetComponent<Button>();
    groupImage = gameObject().GetComponentInChildren<Image>();
    groupNameText = gameObject().GetComponentInChildren<Label>();
    // Must come before SetSettings: the first tab grows there, and the growth is added to this
    // size. With the size still zero it would head for 50 by 50.
    if (RectTransform* rect = RectOf(groupImage)) defaultSizeImage = rect->SizeDelta();
    restX_ = transform().LocalPosition().x;
    restScale_ = transform().LocalScale();
    if (lockSprite) {
        lockPosition_ = lockSprite->transform().LocalPosition();
        lockScale_ = lockSprite->transform().LocalScale();
    }
    SetSettings();
    ListenToClicks<&ProductsActiveButton::ChangeActiveGroup>(groupButton.Get(), this);
    ActionManager::OnDataReaded.Connect<&ProductsActiveButton::OnDataReaded>(this);
    ActionManager::ChangeActiveGroup.Connect<&ProductsActiveButton::OnActiveGroupChanged>(this);
}

void ProductsActiveButton::Start() {
    // Stays null when nobody answers the request; a purchase is then recorded in the preference
    // store alone and a warning is logged.
    gameData = ActionManager::GameData.IsEmpty() ? nullptr : ActionManager::GameData.Invoke();
    ShowWhatIsNew();
}

// False without a current level. One matching order is enough; its colour and count play no part.
bool ProductsActiveButton::NeededByLevel() const {
    const LevelScriptable* level = Managers::CurrentLevel();
    if (level == nullptr) return false;
    const auto& orders = level->LevelOrders();
    return std::any_of(orders.begin(), orders.end(),
                       [this](const ::LevelOrders& order) { return order.productType == productGroupType; });
}

// The lock, the colour sweep and the sparkles share this tag, so the answer stays true until the
// last of them ends: the sparkles at 0.55 s, against 0.45 s for the other two.
bool ProductsActiveButton::Unlocking() const {
    return Tweens::IsTweening(&unlockTag_);
}

void ProductsActiveButton::ShowWhatIsNew() {
    const bool isNew = !purchasedProduct && NeededByLevel();
    if (newBadge) newBadge->SetActive(isNew);
    // The pulse is touched only when the answer changes; otherwise a repeated call would start a
    // running pulse again from the resting scale.
    if (isNew == pulsing_) return;
    pulsing_ = isNew;
    // A stopped pulse may leave the tab somewhere between 1 and 1.07 of its scale, so the resting
    // scale is put back before a new pulse starts or the tab stays still.
    Tweens::Kill(&pulseTag_);
    transform().SetLocalScale(restScale_);
    if (isNew) {
        // Yoyo plays the way up and the way back in turn, so a full beat lasts 2 x 0.55 = 1.1 s.
        Tweens::Scale(transform(), restScale_ * PULSE_SCALE, PULSE_SECONDS)
            .SetEase(Ease::InOutQuad)
            .SetLoops(INFINITE_LOOPS, LoopType::Yoyo)
            .SetId(&pulseTag_);
    }
}

// Draws the whole look from purchasedProduct, so the flag must be set before the call. An open
// tab's caption is its product, a locked one's its price.
void ProductsActiveButton::SetSettings() {
    if (purchasedProduct) {
        if (Label* caption = groupNameText.Get())
            caption->SetText(EnumExtension::ToDescription(productGroupType));
        if (lockSprite) lockSprite->SetActive(false);
        if (Image* image = groupImage.Get()) image->SetSprite(openSprite);
    } else {
        if (Label* caption = groupNameText.Get()) caption->SetText(EnumExtension::ToMoney(openPrice));
        if (lockSprite) lockSprite->SetActive(true);
        if (Image* image = groupImage.Get()) image->SetSprite(closeSprite);
    }
    ShowWhatIsNew();
    // The first tab is drawn as the selected one whenever its look is set.
    if (Index() == 0) Grow();
}

void ProductsActiveButton::SetButtonSize(RectTransform& rect, glm::vec2 size, Ease ease, float time) {
    Tweens::Size(rect, size, time).SetEase(ease);
}

// The target is worked out from the resting size, not the current one, so growing twice does not
// add up: a picture 200 wide goes to 250 and stays there on a second press.
void ProductsActiveButton::Grow() {
    if (RectTransform* rect = RectOf(groupImage)) {
        SetButtonSize(*rect, defaultSizeImage + glm::vec2(SELECTED_GROWTH), Motion::PopIn(), GROW_SECONDS);
    }
}

void ProductsActiveButton::ReturnDefaultSize() {
    if (RectTransform* rect = RectOf(groupImage))
        SetButtonSize(*rect, defaultSizeImage, Ease::OutQuad, SHRINK_SECONDS);
}

void ProductsActiveButton::OnDataReaded(const std::shared_ptr<GameData>& data) {
    if (!data) return;
    const int index = Index();
    const bool listed = Lists(*data, index);
    if (purchasedProduct) {
        if (!listed) data->purchasedProductsIndex.push_back(index);
    } else if (listed || PrefManager::IsTabUnlocked(index)) {
        // Either record is enough: the preference store holds the purchase whole with its money, the
        // game data file may be behind it (a failed write) or hold tabs of a save from before the
        // store kept them.
        if (!listed) data->purchasedProductsIndex.push_back(index);
        // Written to the store as well, so a tab known only from the file is found there next
        // time.
        PrefManager::SetTabUnlocked(index);
        purchasedProduct = true;
        SetSettings();
    }
    // Sent on even when the list did not change.
    if (!ActionManager::UpdateData.IsEmpty()) ActionManager::UpdateData.Invoke(data);
}

// A locked tab is bought first and, once paid for, goes on to open its group in the same press.
// With too little money the press ends before either happens.
void ProductsActiveButton::ChangeActiveGroup() {
    if (!purchasedProduct) {
        // The balance is stored at every change, so a second quick purchase sees what the first left.
        const float balance = PrefManager::GetMoney();
        // Having exactly the price is enough. With a price of 50 and a balance of 30, the note
        // gets 20 as the missing amount.
        if (balance < openPrice) {
            ShortOfMoney::Show(transform(), restX_, moreMoneyNote.Get(), moreMoneyText.Get(),
                               openPrice - balance, &shortOfMoneyTag_);
            return;
        }
        {
            // The money spent and the tab it bought reach the disk together or not at all.
            PrefManager::Commit purchase;
            // The hub takes a change, not a new balance, hence the minus; CanvasManager::SetMoney
            // adds it to the stored amount.
            if (!ActionManager::SetMoney.IsEmpty()) ActionManager::SetMoney.Invoke(-openPrice);
            PrefManager::SetTabUnlocked(Index());
        }
        purchasedProduct = true;
        if (gameData) {
            if (!Lists(*gameData, Index())) gameData->purchasedProductsIndex.push_back(Index());
            if (!ActionManager::UpdateData.IsEmpty()) ActionManager::UpdateData.Invoke(gameData);
        } else {
            Log::Warning("No game data to record the purchase of the " +
                         EnumExtension::ToDescription(productGroupType) + " tab in");
        }
        SetSettings();
        // Has to follow SetSettings, which hides the lock and shows the open picture: the unlock
        // moment brings the lock and the grey picture back to animate them.
        PlayUnlockMoment();
    }
    if (!ActionManager::ChangeActiveGroup.IsEmpty())
        ActionManager::ChangeActiveGroup.Invoke(productGroupType);
    // Needed here because OnActiveGroupChanged skips tabs of the announced kind.
    Grow();
}

void ProductsActiveButton::OnActiveGroupChanged(ProductType productType) {
    if (productType == productGroupType) return;
    RectTransform* rect = RectOf(groupImage);
    // The margin of 1 unit keeps a tab at its resting size from starting a pointless shrink. With
    // a resting width of 200, a selected tab at 250 passes, since 250 > 201.
    if (rect != nullptr && rect->SizeDelta().x > defaultSizeImage.x + 1.0f) ReturnDefaultSize();
}

void ProductsActiveButton::PlayUnlockMoment() {
    // A shake or a note still running from a press without the money ends here.
    Tweens::Kill(&shortOfMoneyTag_);
    if (moreMoneyNote) moreMoneyNote->SetActive(false);
    // The interrupted shake may have left the tab off to one side; x goes back to its resting
    // value, y and z stay as they are.
    glm::vec3 position = transform().LocalPosition();
    position.x = restX_;
    transform().SetLocalPosition(position);
    SpringLockOff();
    SweepColourIn();
    FlySparkles();
}

void ProductsActiveButton::SpringLockOff() {
    GameObject* lock = lockSprite.Get();
    if (lock == nullptr) return;
    // The look has hidden the lock; it shows once more to jump off: it swells, flies up and to the
    // side turning, and shrinks away, then waits hidden in its own place.
    lock->SetActive(true);
    Transform& moved = lock->transform();
    moved.SetLocalPosition(lockPosition_);
    moved.SetLocalScale(lockScale_);
    moved.SetLocalEulerAngles(glm::vec3(0.0f));
    // The tween holds a Ref and copies of the pose, and looks the lock up again at each step, so a
    // lock destroyed meanwhile is skipped.
    Ref<GameObject> ref = lock;
    const glm::vec3 from = lockPosition_;
    const glm::vec3 scale = lockScale_;
    Tweens::To([] { return 0.0f; },
               [ref, from, scale](float t) {
                   GameObject* object = ref.Get();
                   if (object == nullptr) return;
                   Transform& pose = object->transform();
                   // Up fast and slowing; the swell peaks early and the lock is gone at the end.
                   const float rise = 1.0f - (1.0f - t) * (1.0f - t);
                   // At t = 0.25 the size is 1.4, at t = 0.625 it is 1.4 x 0.5 = 0.7, and at t = 1
                   // it is 0. Both formulas meet at 1.4, so the change between them makes no jump.
                   const float size = t < 0.25f ? 1.0f + (LOCK_SWELL - 1.0f) * (t / 0.25f)
                                                : LOCK_SWELL * (1.0f - (t - 0.25f) / 0.75f);
                   // At t = 0.5 the rise is 0.75: the lock is 41.25 units to the right and 82.5
                   // up, turned by -30 degrees.
                   pose.SetLocalPosition(from + LOCK_FLIGHT * rise);
                   pose.SetLocalEulerAngles({0.0f, 0.0f, LOCK_TURN_DEGREES * rise});
                   pose.SetLocalScale(scale * std::max(size, 0.0f));
               },
               1.0f, LOCK_SPRING_SECONDS)
        .SetEase(Ease::Linear)
        .SetId(&unlockTag_)
        .OnComplete([ref, from, scale] {
            GameObject* object = ref.Get();
            if (object == nullptr) return;
            // Hidden before the pose is restored, so the jump back to its place is not seen.
            object->SetActive(false);
            object->transform().SetLocalPosition(from);
            object->transform().SetLocalEulerAngles(glm::vec3(0.0f));
            object->transform().SetLocalScale(scale);
        });
}

void ProductsActiveButton::SweepColourIn() {
    Image* picture = groupImage.Get();
    Image* colour = colourPicture.Get();
    // Without the colour picture there is no sweep, and the open sprite that SetSettings put on
    // simply stays.
    if (picture == nullptr || colour == nullptr) return;
    // The grey picture stays under the colour one, which fills in from the bottom up over it.
    picture->SetSprite(closeSprite);
    colour->SetSprite(openSprite);
    colour->SetFillMethod(FillMethod::Vertical);
    colour->SetFillAmount(0.0f);
    colour->gameObject().SetActive(true);
    Ref<Image> pictureRef = picture;
    Ref<Image> colourRef = colour;
    const Sprite* open = openSprite;
    Tweens::To([] { return 0.0f; },
               [pictureRef, colourRef](float t) {
                   Image* under = pictureRef.Get();
                   Image* over = colourRef.Get();
                   if (under == nullptr || over == nullptr) return;
                   over->SetFillAmount(t);
                   // The picture may be growing (the selection): the colour keeps to its size.
                   RectTransform* from = RectOf(pictureRef);
                   RectTransform* to = RectOf(colourRef);
                   if (from != nullptr && to != nullptr) to->SetSizeDelta(from->SizeDelta());
               },
               1.0f, COLOUR_SWEEP_SECONDS)
        .SetEase(Ease::InOutQuad)
        .SetId(&unlockTag_)
        .OnComplete([pictureRef, colourRef, open] {
            // The picture underneath takes the open sprite before the colour one is hidden, so the
            // tab looks the same after the hand-over.
            if (Image* under = pictureRef.Get()) under->SetSprite(open);
            if (Image* over = colourRef.Get()) over->gameObject().SetActive(false);
        });
}

void ProductsActiveButton::FlySparkles() {
    // Empty slots count too, so a missing sparkle leaves a gap in the ring and does not shift the
    // others.
    const size_t count = sparkles.size();
    for (size_t i = 0; i < count; ++i) {
        Transform* sparkle = sparkles[i].Get();
        if (sparkle == nullptr) continue;
        // Evenly round the tab, the first straight up; every other one flies a little less far.
        const float angle =
            glm::half_pi<float>() + glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(count);
        // With four sparkles the angles are 90, 180, 270 and 360 degrees and the reaches 130, 91,
        // 130 and 91 units.
        const float reach = SPARKLE_REACH * (i % 2 == 0 ? 1.0f : 0.7f);
        const glm::vec3 towards{std::cos(angle) * reach, std::sin(angle) * reach, 0.0f};
        sparkle->gameObject().SetActive(true);
        sparkle->SetLocalPosition(glm::vec3(0.0f));
        sparkle->SetLocalScale(glm::vec3(0.0f));
        Ref<Transform> ref = sparkle;
        Tweens::To([] { return 0.0f; },
                   [ref, towards](float t) {
                       Transform* flying = ref.Get();
                       if (flying == nullptr) return;
                       // Half the time covers 0.75 of the way. The scale peaks earlier, at t =
                       // 0.25, where sqrt(t) is 0.5 and the sine is 1.
                       const float out = 1.0f - (1.0f - t) * (1.0f - t);
                       flying->SetLocalPosition(towards * out);
                       // Pops up to full size and twinkles out by the end, turning as it goes.
                       flying->SetLocalScale(glm::vec3(std::sin(glm::pi<float>() * std::sqrt(t))));
                       flying->SetLocalEulerAngles({0.0f, 0.0f, 180.0f * t});
                   },
                   1.0f, SPARKLE_SECONDS)
            .SetEase(Ease::Linear)
            .SetId(&unlockTag_)
            .OnComplete([ref] {
                if (ref) ref->gameObject().SetActive(false);
            });
    }
}
