#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/base/Error.h"

namespace mt {

/// Bad content. The message starts with the file and the line.
class ContentError : public Error {
public:
    using Error::Error;
};

/// A JSON value that keeps the order of its members and remembers where it was written, so that whoever finds fault
/// with it can say where. The `As...` functions fail that way when the value is of another kind.
class Json {
public:
    enum class Kind { Null, Bool, Integer, Real, Text, Array, Object };

    Json() = default;
    Json(std::same_as<bool> auto value) : _kind(Kind::Bool), _scalar(int64_t{value}) {}
    template <std::integral T>
    requires(!std::same_as<T, bool>) Json(T value) : _kind(Kind::Integer), _scalar(static_cast<int64_t>(value)) {}
    Json(std::floating_point auto value) : _kind(Kind::Real), _scalar(static_cast<double>(value)) {}
    Json(std::string value) : _kind(Kind::Text), _scalar(std::move(value)) {}
    Json(std::string_view value) : Json(std::string(value)) {}
    Json(const char* value) : Json(std::string(value)) {}

    static Json Array(std::initializer_list<Json> items = {});
    static Json Object(std::initializer_list<std::pair<std::string_view, Json>> members = {});

    /// Comments are allowed; a key repeated in one object is not. Throws `ContentError`.
    static Json Parse(std::string_view text, std::string_view file);
    /// On one line.
    std::string ToText() const;

    Kind GetKind() const { return _kind; }
    bool IsNull() const { return _kind == Kind::Null; }
    bool IsNumber() const { return _kind == Kind::Integer || _kind == Kind::Real; }
    bool IsText() const { return _kind == Kind::Text; }
    bool IsArray() const { return _kind == Kind::Array; }
    bool IsObject() const { return _kind == Kind::Object; }

    bool AsBool() const;
    int64_t AsInteger() const;
    double AsNumber() const;
    const std::string& AsText() const;
    const std::vector<Json>& Items() const;
    std::vector<Json>& Items();
    /// Each member carries its own `Key`.
    const std::vector<Json>& Members() const;
    std::vector<Json>& Members();

    /// The name of this member of an object. An array's items go by the array's name.
    const std::string& Key() const { return _key; }
    /// The key as a text value written at this place.
    Json KeyAsValue() const;

    const Json* Find(std::string_view key) const;
    Json* Find(std::string_view key);
    /// Fails when the member is missing.
    const Json& operator[](std::string_view key) const;

    /// Replaces or appends a member.
    Json& Set(std::string_view key, Json value);
    /// Like `Set`, but an object is merged into an object that is already there, member by member.
    void Overlay(std::string_view key, const Json& value);
    void Erase(std::string_view key);
    Json& Add(Json item);

    /// Makes failures point at where another value was written.
    void TakePlaceOf(const Json& other);
    /// "UI/Shop.json:12"
    std::string Place() const;
    /// Throws `ContentError`: "UI/Shop.json:12: size: <problem>".
    [[noreturn]] void Fail(std::string_view problem) const;

private:
    friend class JsonBuilder;

    void Expect(bool satisfied, std::string_view wanted) const;

    Kind _kind = Kind::Null;
    int _line = 0;
    const std::string* _file = nullptr;
    std::string _key;
    std::variant<int64_t, double, std::string> _scalar;
    std::vector<Json> _children;
};

} // namespace mt
