// The tree keeps to its layout, read from every #include line: the layers point only down (app ->
// content -> game -> platform), each outside library is included only in the folder that wraps it,
// the program never includes test code, and the tests mirror the source folders. The libraries
// guard the layers once more at link time (CMakeLists.txt); this names the file and the line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/TempFolder.h"

namespace {

// The views own no text and rely on the string literals in RULES, which last for the whole run.
// The opening quote or bracket belongs to each beginning, so "game/ matches only a quoted include
// and <SDL only a bracketed one.
struct Rule {
    std::vector<std::string_view> includes;  // an include written with one of these beginnings ...
    std::vector<std::string_view> homes;     // ... stands only in files under one of these folders,
    std::string_view why;                    // or in the tests of one (tests/ + the folder)
};

// Each row is tested by itself, and an include that matches no row, such as <vector> or a quoted
// platform/ path, is allowed everywhere. The slash that ends each folder keeps a sibling whose
// name merely starts the same way from counting as a home.
const Rule RULES[] = {
    {{"\"game/"},
     {"game/", "content/", "app/", "tests/", "bench/"},
     "the engine layer stands on nothing of the game"},
    {{"\"content/"}, {"content/", "app/", "tests/", "bench/"}, "the game never includes its content"},
    {{"\"app/"}, {"app/", "tests/", "bench/"}, "the front ends are the top layer"},
    {{"\"tests/"}, {"tests/"}, "the program and the benchmarks never include test code"},
    {{"\"bench/"}, {"bench/"}, "benchmark code stays in bench/"},
    {{"<SDL"}, {"app/window/"}, "SDL2 stays inside the window front end"},
    {{"<emscripten"}, {"app/web/"}, "Emscripten stays inside the browser front end"},
    {{"<epoxy/", "<GL/", "<GLES"}, {"platform/render/"}, "every GL call is made by the renderer"},
    {{"<bt", "<BulletCollision/", "<BulletDynamics/", "<LinearMath/"},
     {"platform/physics/"},
     "Bullet is reached through platform/physics"},
    {{"<tweeny"}, {"platform/tween/"}, "tweeny's easings are reached through platform/tween"},
    {{"<AL/"}, {"platform/audio/"}, "OpenAL is reached through platform/audio"},
    {{"<CLI/"}, {"app/"}, "the command line is read in app/"},
    {{"<curl/"}, {"platform/analytics/"}, "libcurl is reached through platform/analytics"},
    {{"<gtest/", "<gmock/"}, {"tests/"}, "GoogleTest is for the tests"},
    {{"<benchmark/"}, {"bench/"}, "Google Benchmark is for the benchmarks"},
};

// Folders of tests/ that mirror no source folder.
const std::string_view TEST_FOLDERS_OF_THEIR_OWN[] = {"e2e", "fuzz", "layout", "support", "web"};

// Only these top folders are walked. A new one has to be added here, or its files are never
// checked.
const std::string_view CODE_FOLDERS[] = {"app", "bench", "content", "game", "platform", "tests"};

bool IsCode(const std::filesystem::path& file) {
    const std::string extension = file.extension().string();
    return extension == ".h" || extension == ".hpp" || extension == ".cpp" || extension == ".cc";
}

// The C++ files under the code folders of `root`, as paths from the root with '/'.
std::vector<std::string> CodeFiles(const std::filesystem::path& root) {
    std::vector<std::string> files;
    for (const std::string_view folder : CODE_FOLDERS) {
        std::error_code error;
        // With an error code, a missing folder yields no exception but an error, and the loop
        // below is skipped. The small trees made by the tests rely on this, as they hold only some
        // of the folders.
        std::filesystem::recursive_directory_iterator it(root / folder, error), end;
        // A failed step also sets the error and ends the walk of this folder, while the remaining
        // folders are still read.
        for (; !error && it != end; it.increment(error)) {
            // The browser test's installed packages are not ours.
            if (it->is_directory() && it->path().filename() == "node_modules") it.disable_recursion_pending();
            if (it->is_regular_file() && IsCode(it->path())) {
                files.push_back(std::filesystem::relative(it->path(), root).generic_string());
            }
        }
    }
    return files;
}

bool Under(std::string_view file, std::string_view folder) {
    // The 6 is the length of "tests/". For tests/app/window/EventsTest.cpp the rest is
    // app/window/EventsTest.cpp, which lies under app/window/, so a test may include whatever the
    // folder it mirrors may include.
    return file.starts_with(folder) || (file.starts_with("tests/") && file.substr(6).starts_with(folder));
}

// Every include against the layout, as "FILE:LINE: includes WHAT: WHY", in file order.
std::vector<std::string> IncludeViolations(const std::filesystem::path& root) {
    // The anchor at the line's start keeps out includes behind a comment sign, while blanks around
    // the # are accepted. The group captures the delimiters as well, because the rules and the
    // check for quoted includes depend on them. Being static, the pattern is compiled only once.
    static const std::regex INCLUDE(R"(^\s*#\s*include\s*([<"][^>"]*[>"]))");
    std::vector<std::string> found;
    for (const std::string& file : CodeFiles(root)) {
        std::ifstream in(root / file);
        std::string text;
        // The count advances in the loop header, so lines left by a continue are numbered too.
        for (int line = 1; std::getline(in, text); ++line) {
            std::smatch match;
            if (!std::regex_search(text, match, INCLUDE)) continue;
            const std::string include = match[1];
            const std::string where = file + ":" + std::to_string(line) + ": includes " + include + ": ";
            // Cutting the first and last character turns "Catalogs.h" in quotes into a bare path,
            // which is looked up from the root and not from the including file's folder. A path
            // that names no file is reported once and skips the layer rules.
            if (include.front() == '"' &&
                !std::filesystem::is_regular_file(root / include.substr(1, include.size() - 2))) {
                found.push_back(where + "a quoted include names a file from the tree's root");
                continue;
            }
            const auto written = [&](std::string_view beginning) { return include.starts_with(beginning); };
            const auto within = [&](std::string_view folder) { return Under(file, folder); };
            for (const Rule& rule : RULES) {
                // A rule is broken when the include has one of its beginnings and the file lies in
                // none of its homes. <SDL.h> in game/frame/Flow.cpp matches <SDL but is not under
                // app/window/, so it is reported. The loop goes on, so one include can break
                // several rules.
                if (std::ranges::any_of(rule.includes, written) && std::ranges::none_of(rule.homes, within)) {
                    found.push_back(where + std::string(rule.why));
                }
            }
        }
    }
    return found;
}

// Folders of tests/ that hold C++ files and mirror no source folder, from the root with '/'.
std::vector<std::string> UnmirroredTestFolders(const std::filesystem::path& root) {
    std::vector<std::string> found;
    for (const std::string& file : CodeFiles(root)) {
        if (!file.starts_with("tests/")) continue;
        // tests/render/RendererTest.cpp loses its first six characters and its file name, which
        // leaves render.
        const std::filesystem::path folder = std::filesystem::path(file.substr(6)).parent_path();
        // A file directly in tests/ leaves an empty path. It has to be skipped before the next
        // step, which reads the path's first part.
        if (folder.empty()) continue;
        // Only the first part is compared, so folders nested inside an exempt one are exempt as
        // well.
        const bool own = std::ranges::find(TEST_FOLDERS_OF_THEIR_OWN, folder.begin()->string()) !=
                         std::end(TEST_FOLDERS_OF_THEIR_OWN);
        const std::string name = "tests/" + folder.generic_string();
        // The search in found keeps a folder with several files down to one entry.
        if (!own && !std::filesystem::is_directory(root / folder) &&
            std::find(found.begin(), found.end(), name) == found.end()) {
            found.push_back(name);
        }
    }
    return found;
}

std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    storagetest::WriteText(path, text);
}

TEST(Layering, EveryIncludeKeepsToTheLayout) {
    // Without this check a wrong root would pass, since a tree without files has no violations.
    ASSERT_FALSE(CodeFiles(PACKLINE_SOURCE_DIR).empty()) << "no code found under " << PACKLINE_SOURCE_DIR;
    const std::vector<std::string> found = IncludeViolations(PACKLINE_SOURCE_DIR);
    EXPECT_TRUE(found.empty()) << Lines(found);
}

TEST(Layering, TestsMirrorTheSourceFolders) {
    const std::vector<std::string> found = UnmirroredTestFolders(PACKLINE_SOURCE_DIR);
    EXPECT_TRUE(found.empty()) << "test folders that mirror no source folder:\n" << Lines(found);
}

// Each row is one file with one line in a small tree of its own; the rules must find exactly the
// faulty lines.
TEST(Layering, AnIncludeAgainstTheLayoutIsFoundWithItsFileAndLine) {
    struct Row {
        const char* file;
        const char* line;
        bool faulty;
    };
    const Row rows[] = {
        {"game/frame/Flow.cpp", "#include \"content/Catalogs.h\"", true},
        {"game/frame/Flow.h", "  #  include   \"content/Catalogs.h\"  // spaced out", true},
        {"game/frame/Flow.cpp", "// #include \"content/Catalogs.h\" once", false},
        {"game/frame/Flow.cpp", "#include \"app/CommandLine.h\"", true},
        {"game/frame/Flow.cpp", "#include \"Catalogs.h\"", true},
        {"game/frame/Flow.cpp", "#include \"platform/core/Log.h\"", false},
        {"game/frame/Flow.cpp", "#include <SDL.h>", true},
        {"game/frame/Flow.cpp", "#include <epoxy/gl.h>", true},
        {"game/frame/Flow.cpp", "#include <btBulletDynamicsCommon.h>", true},
        {"game/frame/Flow.cpp", "#include <vector>", false},
        {"platform/core/Scene.cpp", "#include \"game/frame/ActionManager.h\"", true},
        {"platform/core/Scene.cpp", "#include \"tests/support/GameTest.h\"", true},
        {"platform/render/Renderer.cpp", "#include <epoxy/gl.h>", false},
        {"platform/physics/Physics.cpp", "#include <BulletCollision/btRaycastCallback.h>", false},
        {"content/Catalogs.cpp", "#include \"game/frame/ActionManager.h\"", false},
        {"content/Catalogs.cpp", "#include \"app/CommandLine.h\"", true},
        {"app/CommandLine.cpp", "#include \"content/Catalogs.h\"", false},
        {"app/CommandLine.cpp", "#include <CLI/CLI.hpp>", false},
        {"app/CommandLine.cpp", "#include <SDL.h>", true},
        {"app/window/GlWindow.cpp", "#include <SDL.h>", false},
        {"tests/app/window/EventsTest.cpp", "#include <SDL.h>", false},
        {"tests/game/frame/FlowTest.cpp", "#include <SDL.h>", true},
        {"tests/game/frame/FlowTest.cpp", "#include \"content/Catalogs.h\"", false},
        {"bench/FrameBench.cpp", "#include \"tests/support/GameTest.h\"", true},
        {"bench/FrameBench.cpp", "#include <gtest/gtest.h>", true},
    };
    const std::filesystem::path root = storagetest::MakeTempFolder();
    // Quoted includes are looked up on disk, so the headers named by the rows must exist, or rows
    // meant to be accepted would be reported as missing files. Catalogs.h is left out at the root
    // on purpose, as one row needs it to be missing. The headers include nothing and so add no
    // violations.
    for (const char* header : {"content/Catalogs.h", "app/CommandLine.h", "platform/core/Log.h",
                               "game/frame/ActionManager.h", "tests/support/GameTest.h"}) {
        WriteFile(root / header, "#pragma once\n");
    }
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.file) + ": " + row.line);
        WriteFile(root / row.file, std::string("#pragma once\n\n") + row.line + "\n");
        const std::vector<std::string> found = IncludeViolations(root);
        // This has to be an ASSERT, because found.front() below needs an element. The count of
        // exactly 1 also shows that a faulty row breaks no second rule.
        ASSERT_EQ(found.size(), row.faulty ? 1u : 0u) << Lines(found);
        if (row.faulty) {
            EXPECT_TRUE(found.front().starts_with(std::string(row.file) + ":3: ")) << found.front();
        }
        // The file goes before the next row, or a faulty include would be counted again there.
        std::filesystem::remove(root / row.file);
    }
    std::filesystem::remove_all(root);
}

TEST(Layering, ATestFolderThatMirrorsNothingIsFound) {
    const std::filesystem::path root = storagetest::MakeTempFolder();
    // Writing this file also creates platform/render, the folder that the first test folder
    // mirrors. The e2e and support folders have no counterpart and pass only through the list of
    // exempt names.
    WriteFile(root / "platform/render/Renderer.cpp", "");
    WriteFile(root / "tests/platform/render/RendererTest.cpp", "");
    WriteFile(root / "tests/e2e/WholeGameTest.cpp", "");
    WriteFile(root / "tests/support/GameTest.h", "");
    EXPECT_TRUE(UnmirroredTestFolders(root).empty()) << Lines(UnmirroredTestFolders(root));
    // There is a platform/render but no render at the root, so this folder mirrors nothing. Two
    // files are put in it to show that it is still named only once.
    WriteFile(root / "tests/render/RendererTest.cpp", "");
    WriteFile(root / "tests/render/UiRenderTest.cpp", "");
    EXPECT_EQ(UnmirroredTestFolders(root), std::vector<std::string>{"tests/render"});
    std::filesystem::remove_all(root);
}

}  // namespace
