// scripts/deb-src-entries, which scripts/setup uses to add the deb-src entry that the browser build's
// Bullet sources need: each case is an apt folder of its own, and the printed entries must be exactly
// the deb entries' URIs, suites, components and options, as a deb822 file.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

namespace {

// Runs the script once for each row of a table and compares what it prints, byte for byte, with
// the row's text. A run goes in a fixed order: a new temporary folder is filled from the row, the
// script gets that folder as its only argument, the folder is removed, and only then are the exit
// code and output checked. The rows share no state, so a new one can be added without regard to
// the others.
struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;  // path in the apt folder, content
    // The whole expected output, including the blank line that ends each stanza. Empty means the
    // script must succeed and print nothing.
    std::string entries;
};

// In the first row five active lines give three stanzas: the deb-src line and the cdrom line are
// passed over, arch is dropped, signed-by becomes Signed-By, and the flat suite "./" gets no
// Components. In the second, "types: deb deb-src" still yields a stanza, whose other field names
// stay in lower case, while "Enabled: no" yields none. The third lists its files out of order on
// purpose of the expected result: sources.list comes first, then a.sources before b.list, by name
// and not by extension.
const Case CASES[] = {
    {"OneLineEntriesWithTheirOptions",
     {{"sources.list",
       "# the main archive\n"
       "deb [arch=amd64,i386 signed-by=/usr/share/keyrings/archive.gpg] file:/srv/mirror/debian "
       "bookworm "
       "main contrib  # and a comment\n"
       "deb-src file:/srv/mirror/debian bookworm main\n"
       "deb cdrom:[Debian 12]/ bookworm main\n"
       "   deb   file:/srv/debian   bookworm-updates   main\n"
       "deb [ trusted=yes check-valid-until=no ] file:/srv/mirror/flat ./\n"}},
     "Types: deb-src\nURIs: file:/srv/mirror/debian\nSuites: bookworm\nComponents: main contrib\n"
     "Signed-By: /usr/share/keyrings/archive.gpg\n\n"
     "Types: deb-src\nURIs: file:/srv/debian\nSuites: bookworm-updates\nComponents: main\n\n"
     "Types: deb-src\nURIs: file:/srv/mirror/flat\nSuites: ./\nTrusted: yes\nCheck-Valid-Until: no\n\n"},
    {"Deb822StanzasKeepTheirFieldsButTypesAndArchitectures",
     {{"sources.list.d/debian.sources",
       "Types: deb\n"
       "# a comment inside a stanza\n"
       "URIs: file:/srv/mirror/debian file:/srv/debian\n"
       "Suites: bookworm bookworm-updates\n"
       "Components: main\n"
       "Architectures: amd64\n"
       "Signed-By:\n"
       " -----BEGIN PGP PUBLIC KEY BLOCK-----\n"
       " .\n"
       " mQINBGPL0BUBEADmW5NdOOHw\n"
       " -----END PGP PUBLIC KEY BLOCK-----\n"
       "\n"
       "Types: deb-src\n"
       "URIs: file:/srv/mirror/sources-only\n"
       "Suites: bookworm\n"
       "Components: main\n"
       "\n"
       "types: deb deb-src\n"
       "uris: file:/srv/mirror/both\n"
       "suites: bookworm\n"
       "components: main\n"
       "\n\n"
       "Types: deb\n"
       "URIs: file:/srv/mirror/switched-off\n"
       "Suites: bookworm\n"
       "Components: main\n"
       "Enabled: no\n"}},
     "Types: deb-src\nURIs: file:/srv/mirror/debian file:/srv/debian\nSuites: bookworm "
     "bookworm-updates\n"
     "Components: main\nSigned-By:\n -----BEGIN PGP PUBLIC KEY BLOCK-----\n .\n mQINBGPL0BUBEADmW5NdOOHw\n"
     " -----END PGP PUBLIC KEY BLOCK-----\n\n"
     "Types: deb-src\nuris: file:/srv/mirror/both\nsuites: bookworm\ncomponents: main\n\n"},
    {"OnlyTheFilesAptReadsInItsOrder",
     {{"sources.list.d/b.list", "deb file:/srv/mirror/b bookworm main\n"},
      {"sources.list.d/a.sources",
       "Types: deb\nURIs: file:/srv/mirror/a\nSuites: bookworm\nComponents: main\n"},
      {"sources.list.d/c.list.disabled", "deb file:/srv/mirror/c bookworm main\n"},
      {"sources.list.d/d.sources.save", "Types: deb\nURIs: file:/srv/mirror/d\nSuites: bookworm\n"},
      {"sources.list", "deb file:/srv/mirror/main bookworm main\n"}},
     "Types: deb-src\nURIs: file:/srv/mirror/main\nSuites: bookworm\nComponents: main\n\n"
     "Types: deb-src\nURIs: file:/srv/mirror/a\nSuites: bookworm\nComponents: main\n\n"
     "Types: deb-src\nURIs: file:/srv/mirror/b\nSuites: bookworm\nComponents: main\n\n"},
    {"NoDebEntryGivesNothing",
     {{"sources.list", "# deb file:/srv/mirror/commented bookworm main\n"},
      {"sources.list.d/src.sources", "Types: deb-src\nURIs: file:/srv/mirror/src\nSuites: bookworm\n"}},
     ""},
};

// GoogleTest finds this through the argument's namespace, so it must stay beside Case. Without it
// a failing row would be shown as raw bytes.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class DebSrcEntries : public ::testing::TestWithParam<Case> {};

TEST_P(DebSrcEntries, CopyTheDebEntries) {
    const Case& c = GetParam();
    const std::filesystem::path apt = storagetest::MakeTempFolder();
    std::filesystem::create_directory(apt / "sources.list.d");
    for (const auto& [path, content] : c.files) storagetest::WriteText(apt / path, content);
    // The leading std::string makes the literals joinable with +. The single quotes keep a path
    // with spaces in one piece for the shell, as long as the path has no single quote itself.
    const processtest::RunResult result = processtest::RunShell(
        std::string("'") + PACKLINE_SOURCE_DIR + "/scripts/deb-src-entries' '" + apt.string() + "'");
    // The result is already in memory, so the folder can go before the checks and a mismatch
    // leaves nothing behind.
    std::filesystem::remove_all(apt);
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(result.output, c.entries);
}

INSTANTIATE_TEST_SUITE_P(Setup, DebSrcEntries, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // GoogleTest builds the test's name from this, so each row's name
                             // must be unique and made of letters, digits or underscores.
                             return std::string(info.param.name);
                         });

}  // namespace
