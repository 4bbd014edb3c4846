#include "platform/storage/PlayerPrefs.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <system_error>

#include "platform/core/FloatChars.h"
#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/RecordFile.h"

namespace {
using Json = nlohmann::ordered_json;

constexpr const char* FILE_NAME = "preferences.json";
constexpr const char* INT_SECTION = "int";
constexpr const char* FLOAT_SECTION = "float";

struct Store {
    bool loaded = false;
    std::filesystem::path file;
    std::map<std::string, int32_t, std::less<>> ints;
    std::map<std::string, float, std::less<>> floats;
    // Top-level members this build does not use, written back unchanged.
    Json others = Json::object();
    // The last write failed: the file is behind the values in memory, so the next set writes even
    // when its value is the one already held.
    bool unsaved = false;
    // Keeps a damaged file from being written over before it is moved aside.
    RecordFile record;
    // Open Batch scopes; while there are any, a set only marks the store unsaved.
    int batches = 0;
};

Store& TheStore() {
    static Store store;
    return store;
}

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// Whether two floats are the same bit pattern (so -0 differs from 0, and a NaN equals itself).
bool SameBits(float a, float b) {
    uint32_t bitsA = 0;
    uint32_t bitsB = 0;
    std::memcpy(&bitsA, &a, sizeof a);
    std::memcpy(&bitsB, &b, sizeof b);
    return bitsA == bitsB;
}

// The float nearest to `number`, or nothing when that is infinite. The shortest text of the largest
// float, 3.4028235e+38, lies just above it and must still read back as that float.
std::optional<float> ToFloat(double number) {
    constexpr double MAX = std::numeric_limits<float>::max();
    constexpr double HALF_LAST_STEP = 0x1p103;  // half the gap between the two largest floats
    const double size = std::fabs(number);
    if (size <= MAX) return static_cast<float>(number);
    if (size < MAX + HALF_LAST_STEP) return static_cast<float>(std::copysign(MAX, number));
    return std::nullopt;
}

// Deeper than anything the store holds by far: its own sections are two levels deep. Copying and
// writing back a member recurses once per level, so a file nested thousands of levels deep would
// overflow the stack.
constexpr int MAX_DEPTH = 64;

// Fills `store` from the file's text; returns what is wrong with it, or an empty string.
std::string Parse(const std::string& text, Store& store) {
    if (text.empty()) return "empty";
    Json document;
    bool tooDeep = false;
    try {
        document = Json::parse(text, [&tooDeep](int depth, Json::parse_event_t, Json&) {
            if (depth > MAX_DEPTH) tooDeep = true;
            return true;
        });
    } catch (const Json::parse_error& error) {
        return "not valid JSON, error at byte " + std::to_string(error.byte);
    } catch (const Json::exception&) {
        // A number too large for a double ("1e400") is reported apart from syntax errors.
        return "not valid JSON, a number is out of range";
    }
    if (tooDeep) return "nested deeper than " + std::to_string(MAX_DEPTH) + " levels";
    if (!document.is_object()) return "not a JSON object";
    for (const auto& [name, section] : document.items()) {
        const bool isInt = name == INT_SECTION;
        if (!isInt && name != FLOAT_SECTION) {
            store.others[name] = section;
            continue;
        }
        if (!section.is_object()) return "section " + Quoted(name) + " is not an object";
        for (const auto& [key, value] : section.items()) {
            if (isInt) {
                bool fits = false;
                if (value.is_number_unsigned()) {
                    fits =
                        value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
                } else if (value.is_number_integer()) {
                    const int64_t number = value.get<int64_t>();
                    fits = number >= std::numeric_limits<int32_t>::min() &&
                           number <= std::numeric_limits<int32_t>::max();
                }
                if (!fits) return "value of " + Quoted(key) + " in \"int\" is not a 32-bit integer";
                store.ints[key] = static_cast<int32_t>(value.get<int64_t>());
            } else {
                // A whole number is a float too ("125" for 125.0), as a hand-edited file may have it.
                std::optional<float> number;
                if (value.is_number()) number = ToFloat(value.get<double>());
                if (!number) return "value of " + Quoted(key) + " in \"float\" is not a 32-bit float";
                store.floats[key] = *number;
            }
        }
    }
    return {};
}

void Save(Store& store);

Store& Load() {
    Store& store = TheStore();
    if (store.loaded) return store;
    store = Store{};
    store.loaded = true;
    store.file = DataFolder::Path() / FILE_NAME;

    // Absent is a fresh installation. Present but unusable must not be overwritten by the next set
    // without a copy being kept; a file refused leaves the store empty, so the defaults apply.
    const auto parse = [&store](const std::string& text) {
        std::string problem = Parse(text, store);
        if (!problem.empty()) {
            store.ints.clear();
            store.floats.clear();
            store.others = Json::object();
        }
        return problem;
    };
    // The recovered values go back into the file at once.
    if (store.record.Read(store.file, parse) == RecordFile::Outcome::Recovered) Save(store);
    return store;
}

// The JSON number for a float: the shortest decimal that reads back as exactly this float, so that
// 0.1f is stored as 0.1 and not as 0.10000000149011612; the float's exact double value otherwise.
double ToJsonNumber(float value) {
    const std::optional<double> shortest = FloatChars::ParseDouble(FloatChars::Shortest(value));
    if (!shortest) return static_cast<double>(value);
    const std::optional<float> back = ToFloat(*shortest);
    if (back && SameBits(*back, value)) return *shortest;
    return static_cast<double>(value);
}

void Save(Store& store) {
    // Until the write succeeds the values live in memory only; a failure has already been logged.
    store.unsaved = true;
    if (store.batches > 0) return;
    if (!store.record.ReadyToWrite(store.file)) return;
    Json document = Json::object();
    Json& ints = document[INT_SECTION] = Json::object();
    for (const auto& [key, value] : store.ints) ints[key] = value;
    Json& floats = document[FLOAT_SECTION] = Json::object();
    for (const auto& [key, value] : store.floats) floats[key] = ToJsonNumber(value);
    for (const auto& [name, member] : store.others.items()) document[name] = member;

    std::string text;
    try {
        // A key that is not valid UTF-8 is written with replacement characters rather than keeping
        // every other key from being saved.
        text = document.dump(4, ' ', false, Json::error_handler_t::replace);
    } catch (const std::exception& error) {
        Log::Warning("Couldn't write " + store.file.string() + ": " + error.what());
        return;
    }
    text += '\n';
    store.unsaved = !AtomicFile::Write(store.file, text);
}

template <typename Map>
void EraseKey(Map& map, std::string_view key) {
    if (auto found = map.find(key); found != map.end()) map.erase(found);
}
}  // namespace

int32_t PlayerPrefs::GetInt(std::string_view key, int32_t defaultValue) {
    const Store& store = Load();
    auto found = store.ints.find(key);
    return found == store.ints.end() ? defaultValue : found->second;
}

void PlayerPrefs::SetInt(std::string_view key, int32_t value) {
    Store& store = Load();
    auto found = store.ints.find(key);
    if (found != store.ints.end() && found->second == value && !store.unsaved) return;
    if (found != store.ints.end()) {
        found->second = value;
    } else {
        store.ints.emplace(std::string(key), value);
        EraseKey(store.floats, key);
    }
    Save(store);
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    const Store& store = Load();
    auto found = store.floats.find(key);
    return found == store.floats.end() ? defaultValue : found->second;
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        Log::Warning("Preference " + Quoted(key) + " not set: " + std::to_string(value) +
                     " cannot be stored");
        return;
    }
    Store& store = Load();
    auto found = store.floats.find(key);
    if (found != store.floats.end() && SameBits(found->second, value) && !store.unsaved) {
        return;
    }
    if (found != store.floats.end()) {
        found->second = value;
    } else {
        store.floats.emplace(std::string(key), value);
        EraseKey(store.ints, key);
    }
    Save(store);
}

bool PlayerPrefs::HasKey(std::string_view key) {
    const Store& store = Load();
    return store.ints.find(key) != store.ints.end() || store.floats.find(key) != store.floats.end();
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    Store& store = Load();
    const auto inInts = store.ints.find(key);
    const auto inFloats = store.floats.find(key);
    if (inInts == store.ints.end() && inFloats == store.floats.end()) return;
    if (inInts != store.ints.end()) store.ints.erase(inInts);
    if (inFloats != store.floats.end()) store.floats.erase(inFloats);
    Save(store);
}

std::vector<std::string> PlayerPrefs::Keys() {
    const Store& store = Load();
    std::vector<std::string> keys;
    keys.reserve(store.ints.size() + store.floats.size());
    for (const auto& entry : store.ints) keys.push_back(entry.first);
    for (const auto& entry : store.floats) keys.push_back(entry.first);
    return keys;
}

bool PlayerPrefs::HasUnsavedChanges() {
    return Load().unsaved;
}

PlayerPrefs::Batch::Batch() {
    ++Load().batches;
}

PlayerPrefs::Batch::~Batch() {
    Store& store = TheStore();
    // A store forgotten meanwhile (Reload) has no batch open any more.
    if (store.batches == 0) return;
    if (--store.batches == 0 && store.unsaved) Save(store);
}

void PlayerPrefs::DeleteAll() {
    Store& store = TheStore();
    store = Store{};
    store.loaded = true;
    store.file = DataFolder::Path() / FILE_NAME;
    for (const std::filesystem::path& file : {store.file, AtomicFile::PreviousOf(store.file)}) {
        std::error_code error;
        std::filesystem::remove(file, error);
        if (error) Log::Warning("Couldn't remove " + file.string() + ": " + error.message());
    }
}

void PlayerPrefs::Reload() {
    TheStore() = Store{};
}
