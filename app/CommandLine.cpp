#include "app/CommandLine.h"

#include <iostream>

#include <CLI/CLI.hpp>

Options ParseCommandLine(int argc, char** argv, std::optional<int>& exitCode) {
    Options options;
    CLI::App app{"Packline: pack the customers' orders into gift boxes."};
    app.add_flag("--headless", options.headless, "Run without a window (same game, same frame order)");
    app.add_option("--frames", options.frames, "Stop after N frames")->check(CLI::PositiveNumber);
    app.add_option("--data-dir", options.dataDir, "Folder for saved progress (default: the user's data folder)");
    app.add_option("--seed", options.seed, "Seed of the random generator");
    app.add_option("--scene", options.scene, "Scene to load")->capture_default_str();
    CLI::Option* screenshot =
        app.add_option("--screenshot", options.screenshot, "Render one moment of the game to a PNG file and exit");
    screenshot->excludes("--headless");
    app.add_option("--at", options.screenshotAt, "Game time of the screenshot, seconds (default 0)")
        ->needs(screenshot)
        ->check(CLI::NonNegativeNumber);
    CLI::Option* autoplay =
        app.add_option("--autoplay", options.autoplay, "Let a bot play N levels as a player would")->check(CLI::PositiveNumber);
    app.add_option("--report", options.report, "Write a JSON summary of the levels the bot played to FILE")->needs(autoplay);
    app.add_option("--monkey", options.monkey, "Tap, drag and swipe at random for SECONDS of game time, checking the game after every frame")
        ->check(CLI::PositiveNumber)
        ->needs("--headless")
        ->excludes(autoplay);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        exitCode = 0;
    } catch (const CLI::ParseError& error) {
        std::cerr << "packline: " << error.what() << "\n\n" << app.help();
        exitCode = 2;
    }
    return options;
}
