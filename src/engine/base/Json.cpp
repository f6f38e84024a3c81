/*
 * Stores scalars in `_scalar` and the contents of arrays and objects in `_children`, where each
 * member carries its own key. Accessors check the kind through `Expect`, which throws with the
 * place where the value was written. Lookups walk the members in order, and the pointers and
 * references handed out last only until that list changes.
 */
#include "engine/base/Json.h"

#include <algorithm>
#include <cmath>

namespace mt {

Json Json::Array(std::initializer_list<Json> items) {
    Json array;
    array._kind = Kind::Array;
    array._children = items;
    return array;
}

Json Json::Object(std::initializer_list<std::pair<std::string_view, Json>> members) {
    Json object;
    object._kind = Kind::Object;
    // Going through `Set`, a repeated key keeps its first position and takes the last value.
    for (const auto& [key, value] : members) object.Set(key, value);
    return object;
}

bool Json::AsBool() const {
    Expect(_kind == Kind::Bool, "true or false");
    return std::get<int64_t>(_scalar) != 0;
}

int64_t Json::AsInteger() const {
    if (_kind == Kind::Integer) return std::get<int64_t>(_scalar);
    // 3.0 is accepted as 3, while 3.5, NaN and infinity fail. From 2^53 on, a double can no longer
    // tell neighbouring whole numbers apart.
    Expect(_kind == Kind::Real && std::trunc(AsNumber()) == AsNumber() && std::abs(AsNumber()) < 0x1p53,
           "a whole number");
    return static_cast<int64_t>(AsNumber());
}

double Json::AsNumber() const {
    Expect(IsNumber(), "a number");
    return _kind == Kind::Real ? std::get<double>(_scalar) : static_cast<double>(std::get<int64_t>(_scalar));
}

const std::string& Json::AsText() const {
    Expect(IsText(), "a text");
    return std::get<std::string>(_scalar);
}

const std::vector<Json>& Json::Items() const {
    Expect(IsArray(), "an array");
    return _children;
}

std::vector<Json>& Json::Items() {
    Expect(IsArray(), "an array");
    return _children;
}

const std::vector<Json>& Json::Members() const {
    Expect(IsObject(), "an object");
    return _children;
}

std::vector<Json>& Json::Members() {
    Expect(IsObject(), "an object");
    return _children;
}

Json Json::KeyAsValue() const {
    Json key(_key);
    key._file = _file;
    key._line = _line;
    return key;
}

// Null means only that the member is missing; a value that is not an object throws in `Members()`.
const Json* Json::Find(std::string_view key) const {
    const auto member = std::ranges::find(Members(), key, &Json::_key);
    return member == _children.end() ? nullptr : &*member;
}

Json* Json::Find(std::string_view key) { return const_cast<Json*>(std::as_const(*this).Find(key)); }

const Json& Json::operator[](std::string_view key) const {
    const Json* member = Find(key);
    if (!member) Fail(fmt::format("\"{}\" is missing", key));
    return *member;
}

Json& Json::Set(std::string_view key, Json value) {
    value._key = key;
    // A value made in code has no file and takes the object's place; one that was parsed keeps its
    // own, so errors still lead to where it was written.
    if (!value._file) {
        value._file = _file;
        value._line = _line;
    }
    if (Json* member = Find(key)) return *member = std::move(value);
    return _children.emplace_back(std::move(value));
}

// Overlaying "a" with {"x": 5} on {"a": {"x": 1, "y": 2}} gives x 5 and keeps y 2. Arrays are
// replaced whole, and a null is stored rather than erasing the member.
void Json::Overlay(std::string_view key, const Json& value) {
    if (Json* known = Find(key); known && known->IsObject() && value.IsObject())
        for (const Json& member : value.Members()) known->Overlay(member.Key(), member);
    else
        Set(key, value);
}

void Json::Erase(std::string_view key) {
    std::erase_if(Members(), [&](const Json& member) { return member._key == key; });
}

Json& Json::Add(Json item) { return Items().emplace_back(std::move(item)); }

// The key is taken as well, so a member of an object is found under the new name afterwards.
// Children keep their own places.
void Json::TakePlaceOf(const Json& other) {
    _file = other._file;
    _line = other._line;
    _key = other._key;
}

std::string Json::Place() const { return _file ? fmt::format("{}:{}", *_file, _line) : "JSON"; }

void Json::Fail(std::string_view problem) const {
    throw ContentError("{}: {}{}{}", Place(), _key, _key.empty() ? "" : ": ", problem);
}

void Json::Expect(bool satisfied, std::string_view wanted) const {
    if (!satisfied) Fail(fmt::format("expected {}", wanted));
}

} // namespace mt
