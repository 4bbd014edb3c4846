#pragma once
// Reads the WAV files that OpenAL Soft's `wave` backend writes (16-bit or 32-bit float PCM, plain or
// WAVE_FORMAT_EXTENSIBLE headers, any number of channels) and measures them: the loudest sample,
// the level over short windows, and where loud sounds begin.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace wavetest {

struct Wave {
    int rate = 0;
    int channels = 0;
    std::vector<float> samples;  // interleaved, full scale = 1

    size_t Frames() const { return channels > 0 ? samples.size() / channels : 0; }
    float Seconds() const { return rate > 0 ? static_cast<float>(Frames()) / rate : 0.0f; }
    // The loudest sample of any channel over frames [from, to) in seconds; the whole file by default.
    float Peak(float from = 0.0f, float to = 1e9f) const {
        float peak = 0.0f;
        const size_t first = std::min(Frames(), static_cast<size_t>(std::max(from, 0.0f) * rate));
        const size_t last = std::min(Frames(), static_cast<size_t>(std::max(to, 0.0f) * rate));
        for (size_t i = first * channels; i < last * channels; ++i)
            peak = std::max(peak, std::abs(samples[i]));
        return peak;
    }
    // The root mean square of the first channel over [from, to) seconds.
    float Rms(float from, float to) const {
        const size_t first = std::min(Frames(), static_cast<size_t>(std::max(from, 0.0f) * rate));
        const size_t last = std::min(Frames(), static_cast<size_t>(std::max(to, 0.0f) * rate));
        if (last <= first) return 0.0f;
        double sum = 0.0;
        for (size_t i = first; i < last; ++i)
            sum += static_cast<double>(samples[i * channels]) * samples[i * channels];
        return static_cast<float>(std::sqrt(sum / static_cast<double>(last - first)));
    }
    // Zero crossings a second of the first channel over [from, to): twice a pure tone's frequency.
    float CrossingsPerSecond(float from, float to) const {
        const size_t first = std::min(Frames(), static_cast<size_t>(std::max(from, 0.0f) * rate));
        const size_t last = std::min(Frames(), static_cast<size_t>(std::max(to, 0.0f) * rate));
        int crossings = 0;
        for (size_t i = first + 1; i < last; ++i) {
            if ((samples[(i - 1) * channels] < 0.0f) != (samples[i * channels] < 0.0f)) ++crossings;
        }
        return last > first ? crossings * static_cast<float>(rate) / static_cast<float>(last - first) : 0.0f;
    }
};

namespace detail {
inline uint32_t U32(const std::string& bytes, size_t at) {
    uint32_t value = 0;
    std::memcpy(&value, bytes.data() + at, 4);
    return value;
}
inline uint16_t U16(const std::string& bytes, size_t at) {
    uint16_t value = 0;
    std::memcpy(&value, bytes.data() + at, 2);
    return value;
}
}  // namespace detail

// The file's samples, or nothing when it is not a WAV file of a kind named above. A data chunk whose
// size was never filled in (the writer did not close the file) runs to the end of the file.
inline std::optional<Wave> ReadWave(const std::filesystem::path& path) {
    using detail::U16;
    using detail::U32;
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        return std::nullopt;
    Wave wave;
    int bits = 0;
    bool isFloat = false;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::string id = bytes.substr(at, 4);
        const size_t size = U32(bytes, at + 4);
        const size_t body = at + 8;
        if (id == "fmt " && body + 16 <= bytes.size()) {
            uint16_t format = U16(bytes, body);
            wave.channels = U16(bytes, body + 2);
            wave.rate = static_cast<int>(U32(bytes, body + 4));
            bits = U16(bytes, body + 14);
            // WAVE_FORMAT_EXTENSIBLE: the real format is the first two bytes of the sub-format GUID.
            if (format == 0xFFFE && size >= 40 && body + 26 <= bytes.size()) format = U16(bytes, body + 24);
            if (format != 1 && format != 3) return std::nullopt;
            isFloat = format == 3;
        } else if (id == "data") {
            if (wave.channels <= 0 || (bits != 16 && bits != 32) || (bits == 16) == isFloat)
                return std::nullopt;
            const size_t available = bytes.size() - body;
            const size_t length = size == 0 || size > available ? available : size;
            const size_t width = static_cast<size_t>(bits / 8);
            wave.samples.reserve(length / width);
            for (size_t i = 0; i + width <= length; i += width) {
                if (isFloat) {
                    float value = 0.0f;
                    std::memcpy(&value, bytes.data() + body + i, 4);
                    wave.samples.push_back(value);
                } else {
                    wave.samples.push_back(static_cast<int16_t>(U16(bytes, body + i)) / 32768.0f);
                }
            }
            wave.samples.resize(wave.Frames() * wave.channels);
            return wave;
        }
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

// Where loud sounds begin, in seconds: the starts of WINDOW-long windows whose loudest sample reaches
// `loud` after at least `quietFor` seconds of windows below `quiet`. The file's start counts as quiet.
inline std::vector<float> Onsets(const Wave& wave, float loud, float quiet, float quietFor) {
    constexpr float WINDOW = 0.005f;  // seconds
    std::vector<float> onsets;
    const size_t frames = std::max<size_t>(1, static_cast<size_t>(WINDOW * wave.rate));
    float lastHeard = 0.0f;  // end of the last window at or above `quiet`
    bool armed = true;
    for (size_t start = 0; start < wave.Frames(); start += frames) {
        const float t = static_cast<float>(start) / wave.rate;
        const float level = wave.Peak(t, t + WINDOW);
        if (level < quiet) {
            if (!armed && t + WINDOW - lastHeard >= quietFor) armed = true;
            continue;
        }
        lastHeard = t + WINDOW;
        if (armed && level >= loud) {
            onsets.push_back(t);
            armed = false;
        }
    }
    return onsets;
}

}  // namespace wavetest
