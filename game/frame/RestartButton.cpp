#include "game/frame/RestartButton.h"

#include "game/frame/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"

void RestartButton::Awake() {
    Ref<RestartButton> self(this);
    Button* button = gameObject().GetComponent<Button>();
    if (button == nullptr) {
        Log::Warning("RestartButton on '" + gameObject().Name() + "' has no Button to listen to");
    } else {
        button->AddListener([self] {
            if (self) self->OnButtonClick();
        });
    }
    for (const Ref<Button>& closer : {cancelButton, outsideButton}) {
        if (Button* close = closer.Get()) {
            close->AddListener([self] {
                if (self) self->Cancel();
            });
        }
    }
}

void RestartButton::Start() {
    if (confirmPanel) confirmPanel->SetActive(false);
    if (GameManager* manager = GameManager::Instance()) {
        Ref<RestartButton> self(this);
        for (Event<>* end : {&manager->GameWin, &manager->GameFail}) {
            *end += [self] {
                if (self) self->Cancel();
            };
        }
    }
}

void RestartButton::OnButtonClick() {
    GameObject* panel = confirmPanel.Get();
    if (panel == nullptr || panel->ActiveSelf()) return;
    panel->SetActive(true);
    panel->transform().SetLocalScale(glm::vec3(0.0f));
    Tweens::Scale(panel->transform(), 1.0f, PANEL_SECONDS).SetEase(Ease::OutBack).SetId(this);
}

void RestartButton::Cancel() {
    GameObject* panel = confirmPanel.Get();
    if (panel == nullptr) return;
    Tweens::Kill(this);
    panel->SetActive(false);
}

bool RestartButton::Confirming() const {
    return confirmPanel && confirmPanel->ActiveSelf();
}
