// libFuzzer target: each input is the content of the game data file ("GameData.json"),
// loaded through the game's own code. Built and run by scripts/fuzz; the checks are in LoaderChecks.h.
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/LoaderChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzzcheck::FuzzOne("GameDataFile", fuzzcheck::CheckGameDataFile, data, size);
}
