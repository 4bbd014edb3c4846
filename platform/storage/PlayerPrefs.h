#pragma once
// The engine's key-value preference store: 32-bit integers and 32-bit floats under string keys.
//
// The store is the file "preferences.json" in the data folder, one section per value type:
//   {"int": {"LevelIndex": 3, "TutorialIndex": 7}, "float": {"PrefMoney": 125.5}}
// A key's type is part of the format: an integer key read as a float (or the reverse) reads as
// absent, and setting a key under the other type moves it to that type's section.
//
// The file is read once, at the first access after start-up or Reload(), and rewritten in full,
// atomically, by every set that changes a value (a set to the value already stored writes nothing,
// unless the last write failed). Nothing is written before the first such set. A file that is not
// valid JSON, is nested more than 64 levels deep or does not hold the two sections with values of
// their types is moved aside with one warning, and the store starts empty so that every key reads as
// its default. Top-level members other than the two sections are kept as they are.
// A write that fails (a folder that is read-only or full) logs a warning, leaves the file as it was
// and keeps the new value in memory, so play goes on; the next set writes every value again. A
// damaged file that could not be moved aside is never written over: each set tries to move it
// first, and writes only once it is out of the way. Floats come back from the file bit for bit.
// Non-finite floats have no form in JSON; setting one is refused with a warning and leaves the key
// as it was.
// Every write keeps the file it replaces as "preferences.json.previous". A damaged file is recovered
// from that previous generation (with a second warning saying so) when it is usable; only without
// one do the defaults apply.
//
// Sets made while a Batch lives are written once, together, when the outermost Batch ends: a change
// of several keys reaches the disk whole or not at all.
//
// No call throws. Main thread only.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class PlayerPrefs {
public:
    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    static void SetInt(std::string_view key, int32_t value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetFloat(std::string_view key, float value);
    // Whether the key holds a value of either type.
    static bool HasKey(std::string_view key);
    // Forgets the key (of either type) and writes the store, as a set does; an absent key writes nothing.
    static void DeleteKey(std::string_view key);
    // Every key that holds a value, of either type, in no particular order.
    static std::vector<std::string> Keys();

    // Whether values set in this run have not reached the file yet (the last write failed, or a Batch
    // holds them back).
    static bool HasUnsavedChanges();

    // Holds back the writes of the sets made while it lives; the outermost one writes them as one.
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };

    // Forgets every key and removes the file of the current data folder and its previous generation.
    static void DeleteAll();
    // Forgets the in-memory copy; the next access reads the file of the current data folder again.
    static void Reload();
};
