#pragma once
// Clears the player's progress for a fresh start, keeping the settings: every key of the preference
// store that is not a setting (the level, the money, the tutorial step, the tabs bought, and whatever
// progress a later version keeps there) and the whole game data file (the tabs, and any record added
// to it later), which goes back to the record a first start has.
//
// The two files cannot change in one write, so the reset is decided by the preference store alone:
// one write removes its progress and notes the reset as pending ("ProgressResetPending"); the game
// data file is emptied after that, and the note removed once it is. A reset cut short between the two
// (a kill, a failed write) is finished by the next DataManager to start, before it reads the file, so
// the tabs of the file never come back after a reset the store has taken. Main thread only.
#include "game/persistence/GameData.h"

class ProgressReset {
public:
    static constexpr const char* PREF_PENDING = "ProgressResetPending";

    // Resets the progress as above. The scene still holds the old values: reload it afterwards.
    static void Reset();
    // Whether a reset has been taken by the store but the game data file may still hold old records.
    static bool Pending();
    // Finishes a pending reset: writes `fresh` as the game data file and, once that has landed,
    // removes the note. Returns whether the record of the file must be taken as `fresh` (a reset was
    // pending, whether or not the write went through now).
    static bool FinishPending(const GameData& fresh);
};
