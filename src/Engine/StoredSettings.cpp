/*
 * Holds typed key-value settings in one process-wide table and mirrors it to a JSON file. Getters,
 * setters and Save go through Access, which takes the lock, picks the path and loads the file on
 * first use; FilePath and Reset take only the lock, so they load nothing. Changes mark the state
 * dirty, and Save writes the table out as three typed sections. Loading knows two grades of
 * damage: a file that is unusable as a whole is moved aside, while single bad entries are dropped
 * after a copy is made.
 */
#include "Engine/StoredSettings.h"

#include "Engine/Application.h"
#include "Engine/Log.h"
#include "Engine/Serialization/FieldCodec.h"
#include "Engine/Serialization/RecordJson.h"
#include "Engine/Serialization/SafeFile.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <variant>
#include <vector>

namespace Engine {
namespace {

// The file keeps one section per type so that a float stays a float: {"Int":{..},"Float":{..},"String":{..}}.
constexpr const char* IntSection = "Int";
constexpr const char* FloatSection = "Float";
constexpr const char* StringSection = "String";

using Value = std::variant<int, float, std::string>;
using Table = std::map<std::string, Value, std::less<>>;

// Lock guards all the other members. Loaded tells a table that is empty from one not read yet,
// Dirty marks content that the file still lacks, and an empty File means that the path has not
// been chosen.
struct State {
    std::mutex Lock;
    bool Loaded = false;
    bool Dirty = false;
    std::filesystem::path File;
    Table Values;
};

// A local static is built on the first call, under the language's own guard against two threads
// doing so at once.
State& Settings() {
    static State state;
    return state;
}

// JSON has no NaN or infinities; they are kept as words.
Json FloatToJson(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return FieldCodecDetail::WidenFloat(value);
}

// Reverses FloatToJson. Any other word or kind of value throws, which FromJson turns into a
// problem line for that one entry.
float FloatFromJson(const Json& value) {
    if (value.is_number()) {
        float out = 0;
        FieldCodec<float>::Read(value, out, FieldPath());
        return out;
    }
    if (value == "NaN") return std::numeric_limits<float>::quiet_NaN();
    if (value == "Infinity") return std::numeric_limits<float>::infinity();
    if (value == "-Infinity") return -std::numeric_limits<float>::infinity();
    throw std::runtime_error("a float setting holds " + FieldCodecDetail::DescribeJsonType(value));
}

Json ToJson(const Table& values) {
    Json ints = Json::object(), floats = Json::object(), strings = Json::object();
    for (const auto& [key, value] : values) {
        if (const int* i = std::get_if<int>(&value)) ints[key] = *i;
        if (const float* f = std::get_if<float>(&value)) floats[key] = FloatToJson(*f);
        if (const std::string* s = std::get_if<std::string>(&value)) strings[key] = *s;
    }
    Json out = Json::object();
    out[IntSection] = std::move(ints);
    out[FloatSection] = std::move(floats);
    out[StringSection] = std::move(strings);
    return out;
}

// What a file holds: the entries that read well, and one line for each that did not.
struct FileContents {
    Table Values;
    std::vector<std::string> Problems;
};

// Raises when the file as a whole is not what this class writes; a bad section or entry is left out and named.
FileContents FromJson(const Json& root) {
    // This throw condemns the whole file: LoadFile catches it and sets the file aside. Problems
    // further down cost only a section or an entry.
    if (!root.is_object()) throw std::runtime_error("the file does not hold an object");
    FileContents out;
    auto section = [&](const char* name, auto read) {
        const auto found = root.find(name);
        // A missing section is no damage; it simply adds no entries.
        if (found == root.end()) return;
        if (!found->is_object()) {
            out.Problems.push_back(
                fmt::format("the section {0} is {1}, not an object", name, FieldCodecDetail::DescribeJsonType(*found)));
            return;
        }
        for (const auto& [key, item] : found->items()) {
            try {
                // The right side of an assignment is evaluated first, so a read that throws leaves
                // no default entry under the key. If two sections hold the same key, the later
                // call below wins: String over Float over Int.
                out.Values[key] = read(item);
            } catch (const std::exception& e) {
                out.Problems.push_back(fmt::format("{0}[\"{1}\"]: {2}", name, key, e.what()));
            }
        }
    };
    section(IntSection, [](const Json& item) -> Value {
        int value = 0;
        FieldCodec<int>::Read(item, value, FieldPath());
        return value;
    });
    section(FloatSection, [](const Json& item) -> Value { return FloatFromJson(item); });
    section(StringSection, [](const Json& item) -> Value {
        std::string value;
        FieldCodec<std::string>::Read(item, value, FieldPath());
        return value;
    });
    return out;
}

// The caller must hold the lock. Whatever goes wrong with the file, the state ends up loaded, if
// need be with an empty table.
void LoadFile(State& state) {
    state.Values.clear();
    state.Dirty = false;
    // Set before the reading starts, so that a file that fails is not read and logged again on
    // each access.
    state.Loaded = true;
    std::error_code missing;
    if (!std::filesystem::exists(state.File, missing)) return;

    std::string text;
    try {
        text = SafeFile::ReadAll(state.File);
    } catch (const std::exception& e) {
        Log::Error(fmt::format("Stored settings could not be read; starting without them. path={0} reason={1}",
                               state.File.string(), e.what()));
        return;
    }
    FileContents contents;
    try {
        contents = FromJson(RecordJson::Parse(text));
    } catch (const std::exception& e) {
        // Moving the file can fail as well. That is logged on its own, and this text then stands
        // in the second message in place of the new path.
        std::string kept = "(not moved)";
        try {
            kept = SafeFile::SetAside(state.File, "damaged").string();
        } catch (const std::exception& moveError) {
            Log::Error(fmt::format("A damaged stored settings file could not be set aside. path={0} reason={1}",
                                   state.File.string(), moveError.what()));
        }
        Log::Error(fmt::format("Stored settings were damaged and have been set aside. path={0} kept={1} reason={2}",
                               state.File.string(), kept, e.what()));
        return;
    }
    state.Values = std::move(contents.Values);
    if (contents.Problems.empty()) return;
    // Install stamps and counters that read well are worth more than a clean slate: only the bad entries go, a
    // copy of the file as it was stays beside it, and the next save writes the good ones back.
    std::string kept = "(not copied)";
    try {
        // A copy rather than a move: the file stays in place, so the good entries are still on
        // disk if the game ends before the next Save.
        kept = SafeFile::CopyAside(state.File, "damaged").string();
    } catch (const std::exception& copyError) {
        Log::Error(fmt::format("A copy of the damaged stored settings could not be kept. path={0} reason={1}",
                               state.File.string(), copyError.what()));
    }
    for (const std::string& problem : contents.Problems) {
        Log::Error(
            fmt::format("A stored setting was damaged and is left out; the others are kept. path={0} "
                        "kept={1} entry={2}",
                        state.File.string(), kept, problem));
    }
    // Lets the next Save rewrite the file without the bad entries even if no setting changes until
    // then.
    state.Dirty = true;
}

// Returns the loaded state, locked.
struct Access {
    // Guard is declared before S and so takes the lock first; it is held until the Access object
    // goes. The mutex is not recursive, so code that holds an Access must not call another
    // function that makes one.
    std::unique_lock<std::mutex> Guard;
    State& S;
    Access() : Guard(Settings().Lock), S(Settings()) {
        if (S.File.empty()) S.File = Application::DataDirectory() / "prefs.json";
        if (!S.Loaded) LoadFile(S);
    }
};

// Returns a copy, because a reference into the table would outlive the lock. Types are not
// converted: a key set as int 3 and read as float gives the default, not 3.0.
template <class T>
T Get(std::string_view key, T defaultValue) {
    Access a;
    const auto found = a.S.Values.find(key);
    if (found == a.S.Values.end()) return defaultValue;
    if (const T* value = std::get_if<T>(&found->second)) return *value;
    return defaultValue;
}

// Replaces the type along with the value, so SetFloat on a key that held an int makes it a float.
void Set(std::string_view key, Value value) {
    Access a;
    a.S.Values.insert_or_assign(std::string(key), std::move(value));
    a.S.Dirty = true;
}

}  // namespace

int StoredSettings::GetInt(std::string_view key, int defaultValue) { return Get<int>(key, defaultValue); }
void StoredSettings::SetInt(std::string_view key, int value) { Set(key, value); }
float StoredSettings::GetFloat(std::string_view key, float defaultValue) { return Get<float>(key, defaultValue); }
void StoredSettings::SetFloat(std::string_view key, float value) { Set(key, value); }
std::string StoredSettings::GetString(std::string_view key, std::string_view defaultValue) {
    return Get<std::string>(key, std::string(defaultValue));
}
void StoredSettings::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

bool StoredSettings::HasKey(std::string_view key) {
    Access a;
    return a.S.Values.find(key) != a.S.Values.end();
}

void StoredSettings::DeleteKey(std::string_view key) {
    Access a;
    const auto found = a.S.Values.find(key);
    // An absent key leaves Dirty alone, which spares the next Save a needless write.
    if (found == a.S.Values.end()) return;
    a.S.Values.erase(found);
    a.S.Dirty = true;
}

void StoredSettings::DeleteAll() {
    Access a;
    a.S.Values.clear();
    a.S.Dirty = true;
}

// The lock is held from building the text to clearing Dirty. A Set from another thread therefore
// waits and marks the state dirty again afterwards, so its change is not lost.
void StoredSettings::Save() {
    Access a;
    if (!a.S.Dirty) return;
    try {
        // Dump raises for text that is not valid UTF-8; inside the try this ends as a logged error
        // with the file untouched.
        const std::string text = RecordJson::Dump(ToJson(a.S.Values));
        std::filesystem::create_directories(a.S.File.parent_path());
        SafeFile::WriteAtomically(a.S.File, a.S.File.string() + ".tmp", text);
        a.S.Dirty = false;
    } catch (const std::exception& e) {
        Log::Error("Failed to write stored settings. path=" + a.S.File.string());
        Log::Error(e.what());
    }
}

// Works out the path without storing it or loading the file, so asking for it changes no state.
std::filesystem::path StoredSettings::FilePath() {
    std::lock_guard guard(Settings().Lock);
    State& s = Settings();
    return s.File.empty() ? Application::DataDirectory() / "prefs.json" : s.File;
}

void StoredSettings::Reset() {
    std::lock_guard guard(Settings().Lock);
    State& s = Settings();
    s.Loaded = false;
    s.Dirty = false;
    // With the path cleared too, the next Access asks for the data folder again.
    s.File.clear();
    s.Values.clear();
}

}  // namespace Engine
