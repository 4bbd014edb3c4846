#pragma once
// The "+$N" over the money pile: when the hub's GiveTheMoney drops the money on the table, this
// interface element (a plate with a label below it, hidden until then) pops up over the middle of the
// pile and rises a little, showing what the level pays (PayoutOf the product manager's picks) in the
// short money text. It stays while the money waits for its tap and shrinks away when the collection
// starts.
#include "platform/core/Component.h"

class PayoutLabel : public Component {
public:
    // Canvas units above the pile's middle at which the label appears, and how far it then rises.
    static constexpr float ABOVE_PILE_CANVAS_UNITS = 120.0f;
    static constexpr float RISE_CANVAS_UNITS = 110.0f;
    static constexpr float RISE_SECONDS = 0.7f;
    static constexpr float POP_SECONDS = 0.3f;
    static constexpr float HIDE_SECONDS = 0.2f;

    void Awake() override;

private:
    void OnGiveTheMoney();
    void OnCollectAllMonies();
};
