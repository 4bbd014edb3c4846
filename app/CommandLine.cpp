/*
 * Turns argv into an Options value through one CLI11 parser: each registration binds a flag to a
 * field, and the parse writes that field, so the defaults in Options stand for flags that are not
 * given. Value checks and the rules between flags (needs, excludes) sit on the registrations, so a
 * bad combination fails during the parse. The validators return an empty string for a good value
 * and the message to show for a bad one. The outcome goes out through exitCode, which is left
 * untouched when the parse succeeds.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdlib>
#include <iostream>

#include "app/icon/AppIcon.h"

namespace {
// Longer runs are a typing slip, not a plan: a day of game time is over five million frames.
constexpr double MAX_GAME_SECONDS = 24.0 * 60.0 * 60.0;

// Seconds of game time from `lowest` (or above it, when `lowestAllowed` is false) up to a day. CLI11's
// own range checks let "nan" through, since no comparison with it is true.
CLI::Validator GameSeconds(double lowest, bool lowestAllowed) {
    return CLI::Validator(
        [lowest, lowestAllowed](std::string& text) -> std::string {
            char* end = nullptr;
            // strtod stops at the first character it can't use: "5s" leaves `end` at the "s" and
            // "" leaves it at the start, and the test below rejects both.
            const double seconds = std::strtod(text.c_str(), &end);
            // Zero passes for --at, where the first moment of the game is valid, and fails for
            // --monkey, where it would mean a run of no length.
            const bool aboveLowest = lowestAllowed ? seconds >= lowest : seconds > lowest;
            if (end == text.c_str() || *end != '\0' || !std::isfinite(seconds) || !aboveLowest ||
                seconds > MAX_GAME_SECONDS) {
                // For --at 90000 this reads "Value 90000 is not a number of seconds from 0 to
                // 86400". The cast drops a fraction, so `lowest` should stay a whole number for
                // the message to be exact.
                return "Value " + text + " is not a number of seconds " +
                       (lowestAllowed ? "from " : "above ") + std::to_string(static_cast<int>(lowest)) +
                       " to " + std::to_string(static_cast<int>(MAX_GAME_SECONDS));
            }
            return {};
        },
        "SECONDS");
}

// A render scale: a number from 0.1 to 1 (checked by hand, like the seconds above, for "nan").
const CLI::Validator RenderScaleRange(
    [](std::string& text) -> std::string {
        char* end = nullptr;
        const double scale = std::strtod(text.c_str(), &end);
        // Both ends are included: 0.1 and 1 pass, while 0.05, 1.5 and "0.5x" do not.
        if (end == text.c_str() || *end != '\0' || !std::isfinite(scale) || scale < 0.1 || scale > 1.0)
            return "Value " + text + " is not a scale from 0.1 to 1";
        return {};
    },
    "0.1..1");

// An empty path has a meaning in Options (an empty dataDir is the default folder), so without this
// check an empty argument would look the same as a flag not given.
const CLI::Validator NotEmpty(
    [](std::string& text) -> std::string { return text.empty() ? "Value must not be empty" : ""; }, "");
}  // namespace

Options ParseCommandLine(int argc, char** argv, std::optional<int>& exitCode) {
    Options options;
    CLI::App app{"Packline: pack the customers' orders into gift boxes."};
    app.add_flag("--headless", options.headless, "Run without a window (same game, same frame order)");
    app.add_option("--frames", options.frames, "Stop after N frames")->check(CLI::PositiveNumber);
    app.add_option("--data-dir", options.dataDir,
                   "Folder for saved progress (default: the user's data folder)")
        ->check(NotEmpty);
    app.add_option("--seed", options.seed, "Seed of the random generator");
    app.add_option("--scene", options.scene, "Scene to load")->capture_default_str();
    // The pointer is kept so that the options registered below can name this one in their needs
    // and excludes.
    CLI::Option* screenshot = app.add_option("--screenshot", options.screenshot,
                                             "Render one moment of the game to a PNG file and exit");
    // A lookup by name finds only what is already registered, so --headless has to be added before
    // this line. CLI11 applies an exclusion in both directions, so it need not be repeated on the
    // other flag.
    screenshot->check(NotEmpty)->excludes("--headless");
    app.add_option("--at", options.screenshotAt, "Game time of the screenshot, seconds (default 0)")
        ->needs(screenshot)
        ->check(GameSeconds(0.0, true));
    app.add_option("--settings", options.settings,
                   "With --screenshot: open the settings panel (panel) or its reset question (reset) "
                   "over that moment")
        ->check(CLI::IsMember({"panel", "reset"}))
        ->needs(screenshot);
    CLI::Option* autoplay =
        app.add_option("--autoplay", options.autoplay, "Let a bot play N levels as a player would")
            ->check(CLI::PositiveNumber);
    // Zero is accepted here, unlike for --autoplay, and equals the default: no level is packed
    // wrong.
    app.add_option("--wrong", options.wrongLevels,
                   "With --autoplay: pack the first N levels played wrong on purpose (the box fails)")
        ->check(CLI::NonNegativeNumber)
        ->needs(autoplay);
    app.add_option("--report", options.report, "Write a JSON summary of the levels the bot played to FILE")
        ->check(NotEmpty)
        ->needs(autoplay);
    // The bot and the monkey both drive the input, so one run takes only one of them.
    app.add_option(
           "--monkey", options.monkey,
           "Tap, drag and swipe at random for SECONDS of game time, checking the game after every frame")
        ->check(GameSeconds(0.0, false))
        ->needs("--headless")
        ->excludes(autoplay);
    CLI::Option* icon = app.add_option("--icon", options.icon,
                                       "Paint the app icon to a PNG file and exit (for the browser build)")
                            ->check(NotEmpty)
                            ->excludes("--headless", screenshot, autoplay);
    // The range includes both limits, and the default of 512 is not checked, since validators run
    // only on values given.
    app.add_option("--size", options.iconSize, "With --icon: its width and height, pixels (default 512)")
        ->check(CLI::Range(AppIcon::MIN_SIZE, AppIcon::MAX_SIZE))
        ->needs(icon);
    app.add_flag("--maskable", options.iconMaskable,
                 "With --icon: colour to the edges, the picture inside the middle circle a phone keeps")
        ->needs(icon);
    app.add_option("--render-scale", options.renderScale,
                   "Draw the 3D scene at this fraction (0.1 to 1) of the window's resolution, fixed "
                   "(default: up to 1.3 million pixels, lowered while frames are slow)")
        ->check(RenderScaleRange)
        ->excludes("--headless");
    app.add_flag("--no-analytics", options.noAnalytics,
                 "Record and send no analytics events in this run, and empty their queue");
    // CallForHelp derives from ParseError, so its handler must come first; in the other order
    // --help would print to stderr and give exit code 2.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        exitCode = 0;
    } catch (const CLI::ParseError& error) {
        std::cerr << "packline: " << error.what() << "\n\n" << app.help();
        exitCode = 2;
    }
    // After a failed parse some fields may already be filled, so the caller has to look at
    // exitCode before using them.
    return options;
}
