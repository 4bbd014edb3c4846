#pragma once
// Plays levels as a player would, through the real input path: it reads the level's orders from the
// game, taps tabs (buying a group when the level needs it) and choosers at their places on screen,
// drags every product from where it lies into the box, swipes the tape, taps a money object and
// presses the end panel's button. At a first launch the same moves follow the tutorial.
//
// Each level is played from where it stands, so the bot can take over a level that someone else has
// begun (the monkey hands it levels): it picks only what the table still lacks and skips the phases
// that are over. Careless play makes the mistakes of a player in a hurry: now and then a wrong colour
// first and Undo, a double tap on a chooser (and Undo for the product too many), a product dropped on
// an open flap of the box or on a product already in it; later drags of the same level are careful.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/bot/FrameScript.h"
#include "platform/audio/CueRecorder.h"
#include "platform/input/ScriptedPointer.h"

class Box;
class Button;
class ProductManager;

struct PlayedLevel {
    int level = 0;                  // the saved level index when the level started
    int asset = 0;                  // the level asset that was loaded
    std::string result;             // "win" or "fail"
    float balance = 0.0f;           // the stored money afterwards
    float seconds = 0.0f;           // game time the level took
    std::vector<RaisedCue> sounds;  // the cues raised during the level, t from its start
};

// The mistakes of careless play so far.
struct CarelessMoves {
    int wrongPicks = 0;  // a wrong colour picked, then Undo
    int doubleTaps = 0;  // two quick taps on a chooser
    int flapDrops = 0;   // a product let go over an open flap
    int stackDrops = 0;  // a product let go over one already in the box
};

class AutoplayBot {
public:
    enum class Style { Careful, Careless };

    // `wrongLevels`: that many levels, the first ones after the first level's guide, are packed wrong on
    // purpose (the first order's colour is swapped for the next one), so that the box fails and the bot
    // retries the level. `seed` picks the careless moves.
    explicit AutoplayBot(int levels, int wrongLevels = 0, Style style = Style::Careful, uint32_t seed = 1);

    // Drives the pointer; call once before every frame.
    void BeforeFrame() { script_.BeforeFrame(); }
    bool Done() const { return script_.Done(); }
    // Empty while the bot is playing; says what it could not do when it gave up.
    const std::string& Failure() const { return failure_; }
    const std::vector<PlayedLevel>& Played() const { return played_; }
    const CarelessMoves& Mistakes() const { return mistakes_; }

    // The played levels as a JSON report.
    std::string Report() const;
    // After a run: says on stderr whether the bot got stuck or ran out of frames, writes the report
    // when `reportPath` is not empty, and returns the run's exit code (0 when every level was played).
    int Finish(const std::string& reportPath) const;

private:
    FrameScript Play();
    bool Tap(const Button* button);
    bool TapWorld(const glm::vec3& world);
    // Undo, when its button shows.
    bool TapUndo();
    // Where to let the next product fall: a free place in the box, or for careless play in the first
    // tries a flap or a product already in the box.
    glm::vec3 DropPlace(const Box& box, ProductManager& table, int attempt);
    void GiveUp(std::string why);
    bool Chance(float probability);

    int levels_;
    int wrongLevels_;
    int wrongPacked_ = 0;  // levels packed wrong so far
    Style style_;
    std::mt19937 random_;
    ScriptedPointer pointer_;
    FrameScript script_;
    std::vector<PlayedLevel> played_;
    CarelessMoves mistakes_;
    std::string failure_;
};
