#pragma once
// Records the analytics events of play from beside the game's components, as the sound cues are
// raised: it listens to the hub and to the game manager's flow events, and looks each frame at what
// the components already show where the game has no event (a tab that turned bought, the sound
// switched off or on). The components never know it is there.
//
//   level_start   the level's start (GameStart): level, asset, money
//   level_win     the win (GameWin), level_fail the failed box (GameFail): level, asset, seconds
//                 played, money before and after
//   level_quit    a level left while in play: started over (reason "restart") or the game ended
//                 (reason "exit", from EndOfRun)
//   retry         the same level played again, after a failed box or a restart
//   purchase      a tab bought: its kind and price, the money after
//   mute          the sound turned off or on
//
// What a level is while it is played lives beyond the scene, which is loaded again for every level.
#include <string>
#include <vector>

#include "platform/core/Component.h"

class Scene;

class GameFlowEvents : public Component {
public:
    // Adds the listener to a freshly built scene "Main" (after everything it listens to).
    static void AddTo(Scene& scene);
    // The game ends: a level still in play is quit.
    static void EndOfRun();
    // Forgets the level in play (tests).
    static void Reset();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void OnGameStart();
    void OnWin();
    void OnFail();
    void OnMoney(float amount);
    // Records the end of the level in play; `reason` "exit" takes the last frame's time (the engine
    // may have been reset already).
    static void RecordEnd(const char* name, const std::string& reason);
    void WatchTabs();
    void WatchStyles();
    void WatchSound();

    float purchasePrice_ = 0.0f;  // a purchase's price, waiting for its tab or box style to show bought
    std::vector<bool> tabsBought_;
    std::vector<bool> stylesOwned_;
};
