#pragma once
// OpenAL Soft's `wave` backend as the audio output of this test process: whatever the game plays goes
// into a WAV file instead of to a sound card, mixed at the pace of real time, as a player would hear
// it. The file holds what a device played from its open to its close (each open starts it anew).
//
// OpenAL Soft reads its configuration (named by ALSOFT_CONF) once per process, at its first call: use
// this before anything else of the process touches OpenAL. Output is stereo 32-bit float without
// OpenAL Soft's limiter, so that a mix louder than full scale shows in the file instead of being
// turned down.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/TempFolder.h"

namespace wavetest {

inline std::string WaveConfig(const std::filesystem::path& file) {
    return "drivers = wave\n"
           "channels = stereo\n"
           "sample-type = float32\n"
           "frequency = 44100\n"
           "period_size = 256\n"
           "output-limiter = false\n"
           "dither = false\n"
           "hrtf = false\n"
           "[wave]\n"
           "file = " +
           file.string() + "\n";
}

// The WAV file that every device opened in this process writes; sets the configuration up on the
// first call. Its folder goes when the process exits.
inline const std::filesystem::path& WaveFile() {
    struct Folder {
        std::filesystem::path path = storagetest::MakeTempFolder();
        ~Folder() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    static const Folder folder;
    static const std::filesystem::path file = [] {
        const std::filesystem::path wav = folder.path / "output.wav";
        std::ofstream(folder.path / "alsoft.conf") << WaveConfig(wav);
        ::setenv("ALSOFT_CONF", (folder.path / "alsoft.conf").c_str(), 1);
        return wav;
    }();
    return file;
}

}  // namespace wavetest
