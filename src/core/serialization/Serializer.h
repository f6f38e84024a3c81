#pragma once

#include <concepts>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "core/serialization/MessagePack.h"

// All that is saved or sent is MessagePack. A record is an array of the fields that it lists, in their stored order:
//
//     struct Region {
//         std::string RegionName;
//         bool IsActive = false;
//
//         auto Serialized() { return std::tie(RegionName, IsActive); }
//     };
//
// New fields go at the end. A reader skips elements that it does not know, and gives missing ones zero, false or
// nothing, never the member's initialiser. A record may mend what it was given in a member `void AfterRead()`.
//
// A field is a bool, an integer, an enumeration, a float, text, `Bytes`, a vector, a map or another record. Where nil
// means something it is an `optional` or a `shared_ptr` of one of these. Elsewhere nil reads as empty text, an empty
// collection or a record with every element missing, and fails in place of a number. A record that is shared but must
// never be absent says `static constexpr bool NeverNull = true;`, and pointers to it then read the same way.

namespace mt {

template <class T>
concept SerializedRecord = requires(T& record) {
    record.Serialized();
};

namespace detail {

template <class T, template <class...> class Template>
constexpr bool IsInstanceOf = false;
template <template <class...> class Template, class... Args>
constexpr bool IsInstanceOf<Template<Args...>, Template> = true;

template <class T>
concept PackedNullable = IsInstanceOf<T, std::optional> || IsInstanceOf<T, std::shared_ptr>;
template <class T>
concept PackedList = IsInstanceOf<T, std::vector>;
template <class T>
concept PackedMap = requires {
    typename T::mapped_type;
};
template <class T>
concept NeverNullPointer = IsInstanceOf<T, std::shared_ptr> && T::element_type::NeverNull;

/// Gives a field the value that it has when its element is missing.
template <class T>
void Blank(T& value) {
    if constexpr (SerializedRecord<T>) {
        std::apply([](auto&... fields) { (Blank(fields), ...); }, value.Serialized());
        if constexpr (requires { value.AfterRead(); }) value.AfterRead();
    } else if constexpr (NeverNullPointer<T>) {
        Blank(*(value = std::make_shared<typename T::element_type>()));
    } else {
        value = T();
    }
}

} // namespace detail

namespace Serializer {

template <class T>
constexpr bool Supports() {
    if constexpr (detail::PackedNullable<T>) {
        using Content = std::remove_reference_t<decltype(*std::declval<T&>())>;
        return !std::is_const_v<Content> && Supports<Content>();
    } else if constexpr (detail::PackedList<T>) {
        return Supports<typename T::value_type>();
    } else if constexpr (detail::PackedMap<T>) {
        return Supports<typename T::key_type>() && Supports<typename T::mapped_type>();
    } else {
        return std::is_arithmetic_v<T> || std::is_enum_v<T> || std::same_as<T, std::string> || SerializedRecord<T>;
    }
}

template <class T>
void Pack(PackWriter& writer, const T& value) {
    if constexpr (std::same_as<T, bool>) {
        writer.Bool(value);
    } else if constexpr (std::signed_integral<T>) {
        writer.Signed(value);
    } else if constexpr (std::unsigned_integral<T>) {
        writer.Unsigned(value);
    } else if constexpr (std::is_enum_v<T>) {
        Pack(writer, static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::same_as<T, float>) {
        writer.Float(value);
    } else if constexpr (std::same_as<T, double>) {
        writer.Double(value);
    } else if constexpr (std::same_as<T, std::string>) {
        writer.Text(value);
    } else if constexpr (std::same_as<T, Bytes>) {
        writer.Binary(value);
    } else if constexpr (detail::PackedNullable<T>) {
        value ? Pack(writer, *value) : writer.Nil();
    } else if constexpr (detail::PackedList<T>) {
        writer.BeginArray(value.size());
        for (const auto& item : value) Pack(writer, item);
    } else if constexpr (detail::PackedMap<T>) {
        writer.BeginMap(value.size());
        for (const auto& [key, item] : value) {
            Pack(writer, key);
            Pack(writer, item);
        }
    } else if constexpr (detail::IsInstanceOf<T, std::tuple>) {
        writer.BeginArray(std::tuple_size_v<T>);
        std::apply([&](const auto&... fields) { (Pack(writer, fields), ...); }, value);
    } else {
        static_assert(SerializedRecord<T>, "a stored record lists its fields in a member `Serialized()`");
        // One list serves both directions, so it cannot be const. Nothing is changed through it here.
        Pack(writer, const_cast<T&>(value).Serialized());
    }
}

template <class T>
void Unpack(PackedValue packed, T& value) {
    if constexpr (std::same_as<T, bool>) {
        value = packed.AsBool();
    } else if constexpr (std::signed_integral<T>) {
        value = static_cast<T>(packed.AsSigned(std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
    } else if constexpr (std::unsigned_integral<T>) {
        value = static_cast<T>(packed.AsUnsigned(std::numeric_limits<T>::max()));
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> number{};
        Unpack(packed, number);
        value = static_cast<T>(number);
    } else if constexpr (std::same_as<T, float>) {
        value = packed.AsFloat();
    } else if constexpr (std::same_as<T, double>) {
        value = packed.AsDouble();
    } else if constexpr (std::same_as<T, std::string>) {
        value = packed.AsText();
    } else if constexpr (std::same_as<T, Bytes>) {
        value = ToBytes(packed.AsBinary());
    } else if constexpr (detail::PackedNullable<T>) {
        if (packed.IsNil()) return detail::Blank(value);
        if constexpr (detail::IsInstanceOf<T, std::optional>)
            value = typename T::value_type();
        else
            value = std::make_shared<typename T::element_type>();
        Unpack(packed, *value);
    } else if constexpr (detail::PackedList<T>) {
        value = T(packed.ItemCount());
        for (size_t i = 0; i < value.size(); ++i) Unpack(packed.Item(i), value[i]);
    } else if constexpr (detail::PackedMap<T>) {
        value.clear();
        for (size_t i = 0, count = packed.EntryCount(); i < count; ++i) {
            typename T::key_type key{};
            Unpack(packed.Key(i), key);
            Unpack(packed.Value(i), value[std::move(key)]);
        }
    } else if constexpr (detail::IsInstanceOf<T, std::tuple>) {
        const size_t count = packed.ItemCount();
        size_t next = 0;
        [[maybe_unused]] const auto read = [&](auto& field) {
            next < count ? Unpack(packed.Item(next++), field) : detail::Blank(field);
        };
        std::apply([&](auto&... fields) { (read(fields), ...); }, value);
    } else {
        static_assert(SerializedRecord<T>, "a stored record lists its fields in a member `Serialized()`");
        auto fields = value.Serialized();
        Unpack(packed, fields);
        if constexpr (requires { value.AfterRead(); }) value.AfterRead();
    }
}

template <class T>
Bytes Serialize(const T& value) {
    PackWriter writer;
    Pack(writer, value);
    return std::move(writer).Finish();
}

/// Reads one value from the start of the bytes, or throws `SerializationError`. Nil in place of the whole record is an
/// error too, unless an `optional` of it is asked for.
template <class T>
T Deserialize(ByteView data) {
    const PackedDocument document(data);
    if (SerializedRecord<T> && document.Root().IsNil())
        throw SerializationError("typecode is null, struct not supported");
    T value{};
    Unpack(document.Root(), value);
    return value;
}

} // namespace Serializer
} // namespace mt
