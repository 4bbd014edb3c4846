#pragma once
#include "app/CommandLine.h"

// Plays the game without a window at a fixed 1/60 s frame time, so a run is repeatable for a seed.
int RunHeadless(const Options& options);
