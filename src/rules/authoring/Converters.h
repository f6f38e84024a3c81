#pragma once

#include <memory>

#include "engine/base/Fields.h"

// Turns the cells of the design spreadsheet into the members of exported records. For the exporter; the game itself
// never calls them.

namespace mt {

/// Nothing for a cell without a value.
using CellValue = std::optional<std::string_view>;

/// The field of a record that a column fills.
struct SheetField {
    enum class Kind { Text, Bool, Integer, Real, Enum, Array, Dictionary };

    /// `SheetField::Of<std::vector<int>>("Counts")`
    template <class T>
    static SheetField Of(std::string name = {});

    std::string name;
    Kind kind = Kind::Text;
    bool nullable = false;
    /// An array's element; a dictionary's key and value.
    std::vector<SheetField> parts;
    /// Throws for a value that the field's type cannot hold.
    void (*check)(const Json& value) = [](const Json&) {};
};

class IValueConverter {
public:
    virtual ~IValueConverter() = default;
    virtual bool CanConvert(CellValue value, const SheetField& field) const = 0;
    /// Sets the field's member of the target object. A bad cell throws, and leaves the target as it was.
    virtual void Convert(CellValue value, const SheetField& field, Json& target) const = 0;
};

using Converter = std::shared_ptr<const IValueConverter>;

/// The first that can converts. When none can, the field is left alone.
Converter CompositeConverter(std::vector<Converter> converters);
/// "[a;b]", each element through the given converters.
Converter ArrayConverter(std::vector<Converter> converters);
/// "{a: 1; b: 2}", each key and value through the given converters.
Converter DictionaryConverter(std::vector<Converter> converters);
/// "1 000,5"
Converter DigitsConverter();
/// True for 1 only.
Converter BoolConverter();
Converter EnumConverter();
/// Whatever has no square brackets.
Converter DefaultTypeConverter();

template <class T>
SheetField SheetField::Of(std::string name) {
    SheetField field;
    if constexpr (std::same_as<T, bool>) {
        field.kind = Kind::Bool;
    } else if constexpr (std::integral<T>) {
        field.kind = Kind::Integer;
    } else if constexpr (std::floating_point<T>) {
        field.kind = Kind::Real;
    } else if constexpr (Enumeration<T>) {
        field.kind = Kind::Enum;
    } else if constexpr (std::same_as<T, std::string>) {
        field.nullable = true;
    } else if constexpr (MapLike<T>) {
        field.kind = Kind::Dictionary;
        field.parts = {Of<typename T::key_type>(name), Of<typename T::mapped_type>(name)};
    } else if constexpr (requires(T value) { value.has_value(); }) {
        field = Of<typename T::value_type>(name);
        field.nullable = true;
    } else {
        field.kind = Kind::Array;
        field.parts = {Of<typename T::value_type>(name)};
    }
    field.name = std::move(name);
    field.check = [](const Json& value) { Parse<T>(value); };
    return field;
}

} // namespace mt
