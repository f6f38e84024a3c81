/*
 * Converts JSON values into C++ values and checks that a record asked for what it was given. When
 * reading, `Take` marks each member that is looked up, and `RejectUnread` reports the rest once
 * `Declare` has run. In the other modes `_object` is null, so `Members`, `Items` and `Check` do
 * nothing there.
 */
#include "engine/base/Fields.h"

#include "engine/base/Resources.h"

namespace mt {
namespace {

template <class Vector>
void ReadVector(const Json& json, Vector& vector) {
    using Component = typename Vector::value_type;
    if (json.IsNumber()) {
        vector = Vector(Parse<Component>(json));
        return;
    }
    // Read whole before `vector` is touched: [1, 2] for a Vec3 throws "expected 3 items" and
    // leaves the old value.
    const auto components = Parse<std::array<Component, Vector::length()>>(json);
    for (int i = 0; i < Vector::length(); ++i) vector[i] = components[i];
}

Color ReadColorText(const Json& json) {
    const Json* text = &json;
    // A palette entry goes straight to `Color::Parse`, so it must be a hex colour and cannot name
    // another entry.
    if (!json.AsText().starts_with('#')) text = Resources::LoadJson("Configs/Palette").Find(json.AsText());
    const auto color = text ? Color::Parse(text->AsText()) : std::nullopt;
    if (!color) json.Fail(fmt::format("\"{}\" is neither #RRGGBB nor a colour of the palette", json.AsText()));
    return *color;
}

} // namespace

void Read(const Json& json, Json& value) { value = json; }
void Read(const Json& json, bool& value) { value = json.AsBool(); }
void Read(const Json& json, std::string& value) { value = json.AsText(); }
void Read(const Json& json, Vec2& value) { ReadVector(json, value); }
void Read(const Json& json, Vec3& value) { ReadVector(json, value); }
void Read(const Json& json, Vec4& value) { ReadVector(json, value); }
void Read(const Json& json, IVec2& value) { ReadVector(json, value); }

void Read(const Json& json, Quat& value) {
    const auto [pitch, yaw, roll] = Parse<std::array<float, 3>>(json);
    value = Euler(pitch, yaw, roll);
}

void Read(const Json& json, Color& value) {
    if (json.IsText()) {
        value = ReadColorText(json);
    } else if (const auto& items = json.Items(); items.size() == 2) {
        value = ReadColorText(items[0]).WithAlpha(Parse<float>(items[1]));
    } else {
        // [1, 0, 0] gets alpha 1. Other counts are read as four, so five items throw "expected 4
        // items".
        const Vec4 parts = items.size() == 3 ? Vec4(Parse<Vec3>(json), 1) : Parse<Vec4>(json);
        value = {parts.r, parts.g, parts.b, parts.a};
    }
}

void FailEnum(const Json& json, const std::vector<EnumMember>& members) {
    std::string names;
    for (const EnumMember& member : members) names += (names.empty() ? "" : ", ") + member.name;
    json.Fail(fmt::format("\"{}\" is not one of {}", json.AsText(), names));
}

// Throws when the value is not an object. Only its address is kept, so it must outlive this reader
// with its member list unchanged.
Fields::Fields(const Json& object) : _object(&object), _taken(object.Members().size()) {}

std::span<const Json> Fields::Members(std::string_view name) {
    const Json* member = _object ? Take(name) : nullptr;
    return member ? member->Members() : std::span<const Json>();
}

std::span<const Json> Fields::Items(std::string_view name) {
    const Json* member = _object ? Take(name) : nullptr;
    return member ? member->Items() : std::span<const Json>();
}

void Fields::Check(bool satisfied, std::string_view name, std::string_view problem) const {
    if (satisfied || !_object) return;
    if (const Json* member = _object->Find(name)) member->Fail(problem);
    _object->Fail(fmt::format("{}: {}", name, problem));
}

std::vector<const Json*> Fields::Unread() const {
    std::vector<const Json*> unread;
    for (size_t i = 0; i < _taken.size(); ++i)
        if (!_taken[i]) unread.push_back(&_object->Members()[i]);
    return unread;
}

// `Fail` throws, so only the first unread member, in written order, is reported.
void Fields::RejectUnread() const {
    for (const Json* member : Unread()) member->Fail("unknown field");
}

const Json* Fields::Take(std::string_view name) {
    const Json* member = _object->Find(name);
    if (!member) return nullptr;
    // `Find` points into the member list, so the subtraction gives the index. A null member is
    // marked too: it counts as absent, but not as an unknown field.
    _taken[member - _object->Members().data()] = true;
    return member->IsNull() ? nullptr : member;
}

// Pairs fields by name rather than order, so records whose `Declare` takes different branches
// still match. The caller casts the address back, so a name must stand for the same type in both.
const void* Fields::Original(std::string_view name) const {
    for (const auto& [originalName, address] : _originals)
        if (originalName == name) return address;
    return nullptr;
}

void Fields::FailMissing(std::string_view name) const { _object->Fail(fmt::format("\"{}\" is missing", name)); }

} // namespace mt
