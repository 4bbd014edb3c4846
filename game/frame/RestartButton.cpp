/*
 * Opens a confirmation panel on a click and closes it again through Cancel, which the two closing
 * buttons and the level's win and fail events share. The restart itself is not called here.
 */
#include "game/frame/RestartButton.h"

#include "game/frame/GameManager.h"
#include "game/util/ButtonListening.h"
#include "game/util/Motion.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"

void RestartButton::Awake() {
    ListenToOwnButton<&RestartButton::OnButtonClick>(this, "RestartButton");
    for (const Ref<Button>& closer : {cancelButton, outsideButton})
        ListenToClicks<&RestartButton::Cancel>(closer.Get(), this);
}

void RestartButton::Start() {
    if (confirmPanel) confirmPanel->SetActive(false);
    if (GameManager* manager = GameManager::Instance()) {
        for (Event<>* end : {&manager->GameWin, &manager->GameFail})
            end->Connect<&RestartButton::Cancel>(this);
    }
}

void RestartButton::OnButtonClick() {
    GameObject* panel = confirmPanel.Get();
    // A click while the panel is open is ignored, so the pop-in doesn't start over.
    if (panel == nullptr || panel->ActiveSelf()) return;
    panel->SetActive(true);
    panel->transform().SetLocalScale(glm::vec3(0.0f));
    Tweens::Scale(panel->transform(), 1.0f, PANEL_SECONDS).SetEase(Motion::PopIn()).SetId(this);
}

void RestartButton::Cancel() {
    GameObject* panel = confirmPanel.Get();
    if (panel == nullptr) return;
    // The tween carries this component as its id; killing it stops a half-finished pop-in from
    // scaling the hidden panel.
    Tweens::Kill(this);
    panel->SetActive(false);
}

bool RestartButton::Confirming() const {
    return confirmPanel && confirmPanel->ActiveSelf();
}
