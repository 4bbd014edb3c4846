/*
 * Raises SIGSEGV at a chosen level, read from the environment once; unset or non-numeric text
 * disables it.
 */
#include "app/analytics/TestCrash.h"

#include <csignal>
#include <cstdlib>

void TestCrash::AtLevelStart(int level) {
    static const int crashLevel = [] {
        const char* text = std::getenv(LEVEL_VARIABLE);
        return text != nullptr ? std::atoi(text) : 0;
    }();
    if (crashLevel > 0 && level == crashLevel) std::raise(SIGSEGV);
}
