// packline: the game's entry point. Sets up the data folder, the random seed and the content, then
// runs the requested front end.
#include <csignal>
#include <iostream>
#include <string>

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "app/analytics/AnalyticsRun.h"
#include "app/icon/AppIcon.h"
#include "app/window/WindowFrontEnd.h"
#include "content/Content.h"
#include "platform/PlatformSystems.h"
#include "platform/core/Random.h"
#include "platform/storage/DataFolder.h"

int main(int argc, char** argv) {
    std::optional<int> exitCode;
    const Options options = ParseCommandLine(argc, argv, exitCode);
    if (exitCode) return *exitCode;
    // The icon is a picture alone: no game starts and no data folder is taken.
    if (!options.icon.empty()) {
        std::string problem;
        if (AppIcon::Write(options.icon, options.iconSize, options.iconMaskable, problem)) return 0;
        std::cerr << "packline: cannot write the icon " << options.icon << ": " << problem << "\n";
        return 1;
    }

    // A save larger than the file size limit (ulimit -f) must fail like a full disk, with a warning,
    // not end the game.
    std::signal(SIGXFSZ, SIG_IGN);
    if (!options.dataDir.empty()) DataFolder::Set(options.dataDir);
    if (!DataFolder::Lock()) {
        std::cerr << "packline: the game is already running with the data folder "
                  << DataFolder::Path().string() << "\n";
        return 1;
    }
    Random::InitState(options.seed);
    InstallPlatformSystems();
    RegisterContent();
    const AnalyticsRun analytics(options);

    if (options.headless) return RunHeadless(options);
    if (!options.screenshot.empty()) return RunScreenshot(options);
    return RunWindow(options);
}
