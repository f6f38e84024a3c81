/*
 * Keeps the settings as one JSON object in memory and on the disk twice, in a file and its copy.
 * `Load` takes the first of the two that parses, or starts empty. Getters and setters work on
 * memory alone, and a real change sets `changed`. `Save` writes both files only when that flag is
 * set, and clears it once both are written.
 */
#include "engine/platform/Preferences.h"

#include <cmath>
#include <limits>

#include "engine/base/Global.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"

namespace mt::Preferences {
namespace {

constexpr std::string_view FileName = "preferences.json";
/// Written after the file itself, so that one damaged file does not lose the settings, or the account that the next
/// start signs in to.
constexpr std::string_view CopyName = "preferences-copy.json";

// `changed` means that the disk may lack something that `values` holds, and `failing` that the
// last attempt to save failed and has been logged.
struct Store {
    Json values = Json::Object();
    bool changed = false;
    bool failing = false;
};

// Gives nothing both for a missing file and for a damaged one, so that `Load` goes on to the copy
// either way. The damaged bytes are set aside first, because the next save overwrites the file.
std::optional<Json> Read(std::string_view name) {
    const auto file = DataFolder::Path() / name;
    const auto bytes = Files::Read(file);
    if (!bytes) return std::nullopt;
    try {
        Json values = Json::Parse(AsText(*bytes), name);
        if (!values.IsObject()) values.Fail("expected an object");
        return values;
    } catch (const ContentError& error) {
        const auto aside = std::filesystem::path(file) += ".damaged";
        Files::Replace(aside, *bytes);
        Log::Warning("{}; what was there is kept in {}", error.what(), aside.string());
        return std::nullopt;
    }
}

Store Load() {
    try {
        if (auto values = Read(FileName)) {
            // A copy that differs is written anew at the next save.
            const auto copy = Files::Read(DataFolder::Path() / CopyName);
            // Compares text, which works because `Save` writes the same `ToText` result to both
            // files. A missing copy counts as different.
            const bool copied = copy && AsText(*copy) == values->ToText();
            return {.values = std::move(*values), .changed = !copied};
        }
        if (auto values = Read(CopyName)) {
            // Written back at once, so that the file is whole again.
            Log::Warning("The preferences are taken from their copy");
            return {.values = std::move(*values), .changed = true};
        }
        // Both reads gave nothing, so a file that exists here was damaged. On a first start
        // neither exists, and nothing is logged.
        if (const auto file = DataFolder::Path() / FileName;
            Files::Read(file) || Files::Read(file.parent_path() / CopyName))
            Log::Error("The preferences in {} cannot be read, and start afresh", file.string());
    } catch (const Error& error) {
        Log::Error("The preferences cannot be read and start afresh: {}", error.what());
    }
    // Empty and unchanged, so `Save` leaves the files on the disk alone until something is set.
    return {};
}

Global<Store> State{Load};

void Set(std::string_view key, Json value) {
    // Setting a value to what it already is leaves `changed` as it was, so a caller may do so
    // every frame without causing a write.
    if (const Json* old = State->values.Find(key); old && old->ToText() == value.ToText()) return;
    State->values.Set(key, std::move(value));
    State->changed = true;
}

} // namespace

bool Has(std::string_view key) { return State->values.Find(key) != nullptr; }

int GetInt(std::string_view key, int fallback) {
    const Json* value = State->values.Find(key);
    // The range is checked before the cast: with a 32-bit `int`, a stored 3000000000 gives the
    // fallback, not a wrapped number.
    const bool fits = value && value->GetKind() == Json::Kind::Integer && std::in_range<int>(value->AsInteger());
    return fits ? int(value->AsInteger()) : fallback;
}

float GetFloat(std::string_view key, float fallback) {
    const Json* value = State->values.Find(key);
    // A number such as 1e39 is beyond the largest float, about 3.4e38, and converting it would be
    // undefined, so it reads as the fallback.
    const bool fits = value && value->IsNumber() && std::abs(value->AsNumber()) <= std::numeric_limits<float>::max();
    return fits ? float(value->AsNumber()) : fallback;
}

std::string GetText(std::string_view key, std::string_view fallback) {
    const Json* value = State->values.Find(key);
    return value && value->IsText() ? value->AsText() : std::string(fallback);
}

void SetInt(std::string_view key, int value) { Set(key, value); }

void SetFloat(std::string_view key, float value) { Set(key, value); }

// What is stored is the encoder's output, not the caller's bytes as they came.
void SetText(std::string_view key, std::string_view value) { Set(key, EncodeUtf8(DecodeUtf8(value))); }

void Remove(std::string_view key) {
    if (!Has(key)) return;
    State->values.Erase(key);
    State->changed = true;
}

bool Save() {
    // `InUse` is asked before anything reaches through `State`, so that a save with nothing in use
    // ends here.
    if (!State.InUse() || !State->changed) return true;
    try {
        const std::string text = State->values.ToText();
        Files::Replace(DataFolder::Path() / FileName, AsBytes(text));
        Files::Replace(DataFolder::Path() / CopyName, AsBytes(text));
        // Reached only when both files are written. If the copy fails, `changed` stays set and the
        // next call writes both again. Clearing `failing` lets a later failure be logged anew.
        State->changed = State->failing = false;
    } catch (const FileError& error) {
        // Once, not every second for as long as the disk stays full.
        if (!std::exchange(State->failing, true)) Log::Error("The preferences cannot be saved: {}", error.what());
    }
    return !State->changed;
}

} // namespace mt::Preferences
