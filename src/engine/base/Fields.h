#pragma once

#include <array>
#include <charconv>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/Json.h"
#include "engine/base/Math.h"
#include "engine/base/Names.h"

// Content is read into plain C++ values. A record lists its fields once, in a `Declare(Fields&)` member; any other type
// takes part through an overload of `Read(const Json&, T&)` in this namespace.

namespace mt {

class Fields;

template <class T>
concept Record = requires(T& record, Fields& fields) {
    record.Declare(fields);
};

template <class T>
concept MapLike = requires {
    typename T::mapped_type;
};

void Read(const Json& json, Json& value);
void Read(const Json& json, bool& value);
void Read(const Json& json, std::string& value);
/// Vectors are arrays; a single number stands for all components.
void Read(const Json& json, Vec2& value);
void Read(const Json& json, Vec3& value);
void Read(const Json& json, Vec4& value);
void Read(const Json& json, IVec2& value);
/// Euler angles.
void Read(const Json& json, Quat& value);
/// "#RRGGBB", "#RRGGBBAA", [r, g, b], [r, g, b, a], or a name from "Configs/Palette", alone or as [name, alpha].
void Read(const Json& json, Color& value);

[[noreturn]] void FailEnum(const Json& json, const std::vector<EnumMember>& members);

template <std::integral T>
void Read(const Json& json, T& value) {
    if (!std::in_range<T>(json.AsInteger())) json.Fail("out of range");
    value = static_cast<T>(json.AsInteger());
}

template <std::floating_point T>
void Read(const Json& json, T& value) {
    if (std::abs(json.AsNumber()) > std::numeric_limits<T>::max()) json.Fail("out of range");
    value = static_cast<T>(json.AsNumber());
}

/// By the member's name.
template <Enumeration T>
void Read(const Json& json, T& value) {
    const auto member = ParseEnum<T>(json.AsText());
    if (!member) FailEnum(json, MembersOf<T>());
    value = *member;
}

template <class T>
T Parse(const Json& json) {
    T value{};
    Read(json, value);
    return value;
}

template <class T>
void Read(const Json& json, std::optional<T>& value) {
    value = json.IsNull() ? std::optional<T>() : Parse<T>(json);
}

template <class T>
void Read(const Json& json, std::vector<T>& values) {
    values.clear();
    values.reserve(json.Items().size());
    for (const Json& item : json.Items()) values.push_back(Parse<T>(item));
}

template <class T, size_t Size>
void Read(const Json& json, std::array<T, Size>& values) {
    if (json.Items().size() != Size) json.Fail(fmt::format("expected {} items", Size));
    for (size_t i = 0; i < Size; ++i) Read(json.Items()[i], values[i]);
}

template <MapLike T>
void Read(const Json& json, T& map) {
    map.clear();
    for (const Json& member : json.Members()) {
        typename T::key_type key{};
        if constexpr (std::integral<decltype(key)>) {
            const char* end = member.Key().data() + member.Key().size();
            const auto [rest, error] = std::from_chars(member.Key().data(), end, key);
            if (error != std::errc() || rest != end) member.Fail("the key must be a whole number");
        } else {
            Read(member.KeyAsValue(), key);
        }
        map.emplace(std::move(key), Parse<typename T::mapped_type>(member));
    }
}

/// Points a copied value's handles at the copies of their objects, while a subtree is cloned. Handles overload it.
struct Relinker;
template <class T>
void Relink(T& value, const Relinker& relinker);

/// The name that a field takes from the member it fills: the last name in it, so "Port" for `server.Port`.
constexpr std::string_view FieldName(std::string_view member) {
    const size_t dot = member.find_last_of(".>");
    return dot == std::string_view::npos ? member : member.substr(dot + 1);
}

/// A field named as its member, for the common case: `fields.Optional(MT_FIELD(_burnTime))`.
#define MT_FIELD(member) ::mt::FieldName(#member), member

/// What a record's `Declare` talks to. A field's value is there as soon as its line has run, so later lines may depend
/// on it. The same declaration also copies a component's fields when it is cloned.
class Fields {
public:
    /// Reads from a JSON object.
    explicit Fields(const Json& object);

    /// Copies the declared fields between two records of one type.
    template <Record T>
    static void Copy(T& from, T& to, const Relinker& relinker) {
        Fields fields(Mode::List, relinker);
        from.Declare(fields);
        fields._mode = Mode::Copy;
        to.Declare(fields);
    }

    template <class T>
    void Required(std::string_view name, T& value) {
        if (!Optional(name, value) && _mode == Mode::Read) FailMissing(name);
    }

    /// Keeps the present value when the member is missing or null. Tells whether it was read.
    template <class T>
    bool Optional(std::string_view name, T& value) {
        switch (_mode) {
            case Mode::Read: {
                const Json* member = Take(name);
                if (member) Read(*member, value);
                return member != nullptr;
            }
            case Mode::List: _originals.emplace_back(name, &value); break;
            case Mode::Copy:
                if constexpr (std::is_copy_assignable_v<T>)
                    if (const void* original = Original(name)) value = *static_cast<const T*>(original);
                [[fallthrough]];
            case Mode::Relink: Relink(value, *_relinker); break;
        }
        return false;
    }

    /// The raw members or items of a field, for readers that walk them by hand; none when the field is missing.
    std::span<const Json> Members(std::string_view name);
    std::span<const Json> Items(std::string_view name);

    /// Rejects content that is well formed but makes no sense, pointing at the named member.
    void Check(bool satisfied, std::string_view name, std::string_view problem) const;

    /// The members that no field has asked for.
    std::vector<const Json*> Unread() const;
    void RejectUnread() const;

private:
    enum class Mode { Read, List, Copy, Relink };

    template <class T>
    friend void Relink(T& value, const Relinker& relinker);

    Fields(Mode mode, const Relinker& relinker) : _mode(mode), _relinker(&relinker) {}

    const Json* Take(std::string_view name);
    const void* Original(std::string_view name) const;
    [[noreturn]] void FailMissing(std::string_view name) const;

    Mode _mode = Mode::Read;
    const Json* _object = nullptr;
    std::vector<bool> _taken;
    std::vector<std::pair<std::string, const void*>> _originals;
    const Relinker* _relinker = nullptr;
};

template <Record T>
void Read(const Json& json, T& record) {
    Fields fields(json);
    record.Declare(fields);
    fields.RejectUnread();
}

template <class T>
void Relink(T& value, const Relinker& relinker) {
    if constexpr (Record<T>) {
        Fields fields(Fields::Mode::Relink, relinker);
        value.Declare(fields);
    } else if constexpr (MapLike<T>) {
        for (const auto& entry : value) Relink(value.at(entry.first), relinker);
    } else if constexpr (requires { value.has_value(); }) {
        if (value) Relink(*value, relinker);
    } else if constexpr (requires { requires std::is_class_v<std::remove_pointer_t<decltype(value.data())>>; }) {
        for (auto& item : value) Relink(item, relinker);
    }
}

} // namespace mt
