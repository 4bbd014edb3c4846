#pragma once
// Shows the Runner's end panels: the win panel on GameWin, the fail panel on GameFail, each popping
// in from nothing. Both are hidden before the first frame.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GameObject;

class RunnerPanels : public Component {
public:
    static constexpr float POP_SECONDS = 0.35f;

    Ref<GameObject> gameWinPanel;   // set in the scene
    Ref<GameObject> gameFailPanel;  // set in the scene

    void Start() override;

private:
    static void Show(const Ref<GameObject>& panel);
};
