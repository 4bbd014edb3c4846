#pragma once
// The pause between the sealed box and the payout: on the hub's OrderComplated the countdown display
// pops in and its ring fills linearly over `countDownTime`; when full (fill amount exactly 1) it raises
// the hub's GiveTheMoney and shrinks away. The display (`parent`) is hidden until then.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Image;

class CountdownController : public Component {
public:
    Ref<Image> filledImage;      // the ring; set in the scene
    float countDownTime = 0.0f;  // seconds the ring takes to fill; set in the scene
    Ref<Transform> parent;       // holds the countdown display; set in the scene

    void Awake() override;

private:
    void OnOrderComplated();
};
