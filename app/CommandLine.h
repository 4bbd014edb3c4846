#pragma once
// The `packline` command line.
#include <cstdint>
#include <optional>
#include <string>

struct Options {
    bool headless = false;
    std::optional<long> frames;  // stop after this many frames
    std::string dataDir;         // empty: the default data folder
    uint32_t seed = 1;
    std::string scene = "Main";
    // --screenshot FILE --at SECONDS: render that moment of the game to a PNG file and exit.
    std::string screenshot;
    float screenshotAt = 0.0f;  // seconds of game time
    // --autoplay N: a bot plays N levels through the real input path.
    std::optional<int> autoplay;
    // --wrong N: with --autoplay, the bot packs its first N levels wrong on purpose (the box fails and
    // it tries the level again): to watch or picture a failed box.
    int wrongLevels = 0;
    // --report FILE: a JSON summary of the levels the bot played.
    std::string report;
    // --monkey SECONDS: random taps, drags and swipes for that much game time, checking the game's
    // invariants after every frame (with --headless; --seed picks the moves).
    std::optional<float> monkey;
    // --icon FILE --size N [--maskable]: paint the app icon (app/icon/AppIcon.h) as a PNG and exit.
    std::string icon;
    int iconSize = 512;  // pixels
    bool iconMaskable = false;
    // --settings panel|reset: with --screenshot, the settings panel opened over that moment ("reset":
    // with the question before a reset of progress), to picture it.
    std::string settings;
    // --render-scale S: the 3D picture at S (0.1 to 1) of the window's resolution, fixed, instead of
    // the renderer's policy (a pixel budget, stepped down and up with the measured frame time).
    std::optional<float> renderScale;
    // --no-analytics: this run records and sends no analytics events and empties their queue.
    bool noAnalytics = false;
};

// Parses argv. On --help prints the usage and returns exit code 0 in `exitCode`; on a bad option
// prints the problem and the usage to stderr and returns exit code 2. Otherwise `exitCode` is empty.
Options ParseCommandLine(int argc, char** argv, std::optional<int>& exitCode);
