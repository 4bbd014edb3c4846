#pragma once
// Plays levels as a player would, through the real input path: it reads the level's orders from the
// game, taps tabs (buying a group when the level needs it) and choosers at their places on screen,
// drags every product from where it lies into the box, swipes the tape, taps a money object and
// presses the end panel's button. At a first launch the same moves follow the tutorial.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/bot/FrameScript.h"
#include "platform/input/ScriptedPointer.h"

class Button;

struct PlayedLevel {
    int level = 0;          // the saved level index when the level started
    int asset = 0;          // the level asset that was loaded
    std::string result;     // "win" or "fail"
    float balance = 0.0f;   // the stored money afterwards
    float seconds = 0.0f;   // game time the level took
};

class AutoplayBot {
public:
    // `wrongLevels`: that many levels, the first ones, are packed wrong on purpose (the first order's
    // colour is swapped for the next one), so that the box fails and the bot retries the level.
    explicit AutoplayBot(int levels, int wrongLevels = 0);

    // Drives the pointer; call once before every frame.
    void BeforeFrame() { script_.BeforeFrame(); }
    bool Done() const { return script_.Done(); }
    // Empty while the bot is playing; says what it could not do when it gave up.
    const std::string& Failure() const { return failure_; }
    const std::vector<PlayedLevel>& Played() const { return played_; }

    // The played levels as a JSON report.
    std::string Report() const;
    // After a run: says on stderr whether the bot got stuck or ran out of frames, writes the report
    // when `reportPath` is not empty, and returns the run's exit code (0 when every level was played).
    int Finish(const std::string& reportPath) const;

private:
    FrameScript Play();
    FrameScript PlayLevel();
    bool Tap(const Button* button);
    bool TapWorld(const glm::vec3& world);
    void GiveUp(std::string why);

    int levels_;
    int wrongLevels_;
    ScriptedPointer pointer_;
    FrameScript script_;
    std::vector<PlayedLevel> played_;
    std::string failure_;
};
