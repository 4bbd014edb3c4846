#pragma once
// The box and tape styles on the win panel: what money is for once every tab is bought. Each style
// has a swatch; a tap on one the player owns puts it on (for free), a tap on one the balance pays
// for buys it and puts it on, and a tap on one it cannot pay for shakes the swatch and says how much
// money is missing. The row shows with the win panel only when every tab of the production panel is
// unlocked; the next level's box wears the style (BoxLook).
//
// A purchase is one commit, as a tab's is: the money and the record "OwnedBoxStyle<number>" reach the
// preference store together, then the game data file lists the style and names it as the one worn.
// The plain box (style 0) is always owned and costs nothing.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Button;
class Label;
struct GameData;

class StyleShop : public Component {
public:
    struct Swatch {
        Ref<Button> button;
        Ref<Label> caption;          // the price, or what a tap does with an owned style
        Ref<GameObject> chosenMark;  // shown on the style the box wears
        float price = 0.0f;
    };

    // Set in the scene: by style number, the plain box first.
    std::vector<Swatch> swatches;
    Ref<GameObject> row;            // set in the scene: the styles row of the win panel
    Ref<GameObject> moreMoneyNote;  // set in the scene; may be absent: "$X more" above a swatch
    Ref<Label> moreMoneyText;       // set in the scene; may be absent
    std::shared_ptr<GameData> gameData;

    // The captions of owned styles.
    static constexpr const char* WEARING = "On";
    static constexpr const char* OWNED = "Use";

    // Every tab of the production panel is unlocked (and there is one).
    bool AllTabsBought() const;
    bool Owns(int32_t style) const;
    int32_t WornStyle() const;
    // A tap on the swatch of that style.
    void Choose(int32_t style);

    void Awake() override;
    void Start() override;

private:
    void OnGameWin();
    void ShowSwatches();

    std::vector<float> restX_;  // the swatches' local x, which a shake returns to
    const char shortOfMoneyTag_ = 0;
};
