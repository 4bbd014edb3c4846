#pragma once
// For the crash-report tests only, never in a player's path: when the environment variable
// PACKLINE_TEST_CRASH_AT_LEVEL holds a level number, the game raises SIGSEGV as that level starts
// (after its level_start event is recorded), as a real fault would end it.
class TestCrash {
public:
    static constexpr const char* LEVEL_VARIABLE = "PACKLINE_TEST_CRASH_AT_LEVEL";

    // Raises SIGSEGV when `level` is the one the variable names.
    static void AtLevelStart(int level);
};
