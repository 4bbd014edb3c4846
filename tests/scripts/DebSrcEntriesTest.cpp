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

struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;  // path in the apt folder, content
    std::string entries;
};

const Case CASES[] = {
    {"OneLineEntriesWithTheirOptions",
     {{"sources.list",
       "# the main archive\n"
       "deb [arch=amd64,i386 signed-by=/usr/share/keyrings/archive.gpg] http://mirror.invalid/debian "
       "bookworm "
       "main contrib  # and a comment\n"
       "deb-src http://mirror.invalid/debian bookworm main\n"
       "deb cdrom:[Debian 12]/ bookworm main\n"
       "   deb   file:/srv/debian   bookworm-updates   main\n"
       "deb [ trusted=yes check-valid-until=no ] http://mirror.invalid/flat ./\n"}},
     "Types: deb-src\nURIs: http://mirror.invalid/debian\nSuites: bookworm\nComponents: main contrib\n"
     "Signed-By: /usr/share/keyrings/archive.gpg\n\n"
     "Types: deb-src\nURIs: file:/srv/debian\nSuites: bookworm-updates\nComponents: main\n\n"
     "Types: deb-src\nURIs: http://mirror.invalid/flat\nSuites: ./\nTrusted: yes\nCheck-Valid-Until: no\n\n"},
    {"Deb822StanzasKeepTheirFieldsButTypesAndArchitectures",
     {{"sources.list.d/debian.sources",
       "Types: deb\n"
       "# a comment inside a stanza\n"
       "URIs: http://mirror.invalid/debian file:/srv/debian\n"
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
       "URIs: http://mirror.invalid/sources-only\n"
       "Suites: bookworm\n"
       "Components: main\n"
       "\n"
       "types: deb deb-src\n"
       "uris: http://mirror.invalid/both\n"
       "suites: bookworm\n"
       "components: main\n"
       "\n\n"
       "Types: deb\n"
       "URIs: http://mirror.invalid/switched-off\n"
       "Suites: bookworm\n"
       "Components: main\n"
       "Enabled: no\n"}},
     "Types: deb-src\nURIs: http://mirror.invalid/debian file:/srv/debian\nSuites: bookworm "
     "bookworm-updates\n"
     "Components: main\nSigned-By:\n -----BEGIN PGP PUBLIC KEY BLOCK-----\n .\n mQINBGPL0BUBEADmW5NdOOHw\n"
     " -----END PGP PUBLIC KEY BLOCK-----\n\n"
     "Types: deb-src\nuris: http://mirror.invalid/both\nsuites: bookworm\ncomponents: main\n\n"},
    {"OnlyTheFilesAptReadsInItsOrder",
     {{"sources.list.d/b.list", "deb http://mirror.invalid/b bookworm main\n"},
      {"sources.list.d/a.sources",
       "Types: deb\nURIs: http://mirror.invalid/a\nSuites: bookworm\nComponents: main\n"},
      {"sources.list.d/c.list.disabled", "deb http://mirror.invalid/c bookworm main\n"},
      {"sources.list.d/d.sources.save", "Types: deb\nURIs: http://mirror.invalid/d\nSuites: bookworm\n"},
      {"sources.list", "deb http://mirror.invalid/main bookworm main\n"}},
     "Types: deb-src\nURIs: http://mirror.invalid/main\nSuites: bookworm\nComponents: main\n\n"
     "Types: deb-src\nURIs: http://mirror.invalid/a\nSuites: bookworm\nComponents: main\n\n"
     "Types: deb-src\nURIs: http://mirror.invalid/b\nSuites: bookworm\nComponents: main\n\n"},
    {"NoDebEntryGivesNothing",
     {{"sources.list", "# deb http://mirror.invalid/commented bookworm main\n"},
      {"sources.list.d/src.sources", "Types: deb-src\nURIs: http://mirror.invalid/src\nSuites: bookworm\n"}},
     ""},
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class DebSrcEntries : public ::testing::TestWithParam<Case> {};

TEST_P(DebSrcEntries, CopyTheDebEntries) {
    const Case& c = GetParam();
    const std::filesystem::path apt = storagetest::MakeTempFolder();
    std::filesystem::create_directory(apt / "sources.list.d");
    for (const auto& [path, content] : c.files) storagetest::WriteText(apt / path, content);
    const processtest::RunResult result = processtest::RunShell(
        std::string("'") + PACKLINE_SOURCE_DIR + "/scripts/deb-src-entries' '" + apt.string() + "'");
    std::filesystem::remove_all(apt);
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(result.output, c.entries);
}

INSTANTIATE_TEST_SUITE_P(Setup, DebSrcEntries, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
