// packline: the game's entry point. Sets up the data folder, the random seed and the content, then
// runs the requested front end.
#include <iostream>

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "app/window/WindowFrontEnd.h"
#include "content/Content.h"
#include "platform/PlatformSystems.h"
#include "platform/core/Random.h"
#include "platform/storage/DataFolder.h"

int main(int argc, char** argv) {
    std::optional<int> exitCode;
    const Options options = ParseCommandLine(argc, argv, exitCode);
    if (exitCode) return *exitCode;

    if (!options.dataDir.empty()) DataFolder::Set(options.dataDir);
    Random::InitState(options.seed);
    InstallPlatformSystems();
    RegisterContent();

    if (options.headless) return RunHeadless(options);
    if (!options.screenshot.empty()) return RunScreenshot(options);
    return RunWindow(options);
}
