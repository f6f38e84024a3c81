/*
 * Turns the text of a spreadsheet cell into JSON and sets it on a record under the field's name. A
 * composite hands the cell to the first converter that accepts it, so the order of the list
 * decides the result. Arrays and dictionaries split their cell and send each part through a
 * composite of their own, after which the part takes its type. Values are converted in full before
 * the target is set, so a throw leaves the record as it was.
 */
#include "rules/authoring/Converters.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Text.h"

namespace mt {
namespace {

using Kind = SheetField::Kind;

// One of the characters is enough; they need not all occur.
bool Has(CellValue value, std::string_view anyOf) {
    return value && value->find_first_of(anyOf) != std::string_view::npos;
}

std::string Without(CellValue value, std::string_view characters) {
    std::string text(value.value_or(""));
    std::erase_if(text, [&](char each) { return characters.find(each) != std::string_view::npos; });
    return text;
}

// The whole trimmed text has to be a finite number, so "12a", an empty text and an overflow give
// nothing. The plus sign is dropped by hand because from_chars does not accept one.
template <class T>
std::optional<T> ToNumber(std::string_view text) {
    text = Trim(text);
    if (text.starts_with('+')) text.remove_prefix(1);
    T number{};
    const auto [rest, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || rest != text.data() + text.size() || !std::isfinite(number)) return std::nullopt;
    return number;
}

// Text keeps its outer spaces, while the other kinds are trimmed. Array and Dictionary have no
// case here and give nothing, which ChangeType turns into a throw.
std::optional<Json> ToKind(std::string_view text, Kind kind) {
    if (kind == Kind::Text) return Json(text);
    if (kind == Kind::Enum) return Json(Trim(text));
    if (kind == Kind::Integer)
        if (const auto number = ToNumber<int64_t>(text)) return Json(*number);
    if (kind == Kind::Real)
        if (const auto number = ToNumber<double>(text)) return Json(*number);
    if (kind == Kind::Bool)
        if (const std::string word = ToLower(Trim(text)); word == "true" || word == "false")
            return Json(word == "true");
    return std::nullopt;
}

Json ChangeType(std::string_view text, const SheetField& field) {
    const std::optional<Json> value = ToKind(text, field.kind);
    if (!value) throw Error("\"{}\" does not suit the field {}", text, field.name);
    field.check(*value);
    return *value;
}

/// The converters see a part of a cell as plain text; only then does it take its own type.
Json ConvertPart(const IValueConverter& converter, std::string_view text, const SheetField& part) {
    // The converter sees a Text field, so Bools and Enums, which go by kind, do not take a part: a
    // Bool part has to read true or false. Through Digits, "1 000,5" comes back as the text
    // "1000.5", and ChangeType then makes it a number for a Real part.
    Json holder = Json::Object();
    converter.Convert(text, SheetField::Of<std::string>("value"), holder);
    return ChangeType(holder["value"].AsText(), part);
}

struct Composite : IValueConverter {
    explicit Composite(std::vector<Converter> list) : converters(std::move(list)) {}

    bool CanConvert(CellValue value, const SheetField& field) const override { return FirstFor(value, field); }

    void Convert(CellValue value, const SheetField& field, Json& target) const override {
        if (const IValueConverter* converter = FirstFor(value, field)) converter->Convert(value, field, target);
    }

    const IValueConverter* FirstFor(CellValue value, const SheetField& field) const {
        // For a Real field, "1,5" works with Digits ahead of Defaults. The other way round,
        // Defaults takes the cell and ToNumber refuses the comma.
        for (const Converter& converter : converters)
            if (converter->CanConvert(value, field)) return converter.get();
        return nullptr;
    }

    std::vector<Converter> converters;
};

struct Arrays : IValueConverter {
    explicit Arrays(std::vector<Converter> list) : elements(std::move(list)) {}

    bool CanConvert(CellValue value, const SheetField&) const override { return Has(value, "[") && Has(value, "]"); }

    void Convert(CellValue value, const SheetField& field, Json& target) const override {
        // CanConvert looks only at the brackets, so a bracketed cell for another kind of field
        // gets this far and throws.
        if (field.kind != Kind::Array) throw Error("the field {} is no array", field.name);
        Json array = Json::Array();
        // "[]" leaves no text and gives an empty array, without a split.
        if (const std::string text = Without(value, "[]"); !text.empty())
            for (const std::string_view item : Split(text, ';')) array.Add(ConvertPart(elements, item, field.parts[0]));
        target.Set(field.name, std::move(array));
    }

    Composite elements;
};

struct Dictionaries : IValueConverter {
    explicit Dictionaries(std::vector<Converter> list) : elements(std::move(list)) {}

    bool CanConvert(CellValue value, const SheetField& field) const override {
        // The colon is required too, so "{}" is not accepted here.
        return Has(value, "{") && Has(value, "}") && Has(value, ":") && field.kind == Kind::Dictionary;
    }

    void Convert(CellValue value, const SheetField& field, Json& target) const override {
        Json dictionary = Json::Object();
        const std::string text = Without(value, "{}");
        for (const std::string_view item : Split(text, ';')) {
            const std::vector<std::string_view> pair = Split(item, ':');
            if (pair.size() < 2) throw Error("\"{}\" has no value in the field {}", item, field.name);
            const Json key = ConvertPart(elements, Trim(pair[0]), field.parts.at(0));
            // Members are named by text, so an integer key 1 is stored under "1".
            const std::string name = key.IsText() ? key.AsText() : key.ToText();
            // Keys are compared after conversion: for integer keys, 1 and 01 are the same key and
            // throw.
            if (dictionary.Find(name)) throw Error("already contains key:{}", name);
            dictionary.Set(name, ConvertPart(elements, Trim(pair[1]), field.parts.at(1)));
        }
        target.Set(field.name, std::move(dictionary));
    }

    Composite elements;
};

struct Digits : IValueConverter {
    bool CanConvert(CellValue value, const SheetField&) const override {
        // A minus sign is not among these characters, so a negative number is left to a later
        // converter.
        return value && Without(value, "0123456789., ").empty();
    }

    void Convert(CellValue value, const SheetField& field, Json& target) const override {
        // The field's kind is not asked, so a Text field is changed as well: "1, 2" becomes "1.2".
        target.Set(field.name, ChangeType(ReplaceAll(Without(value, " "), ",", "."), field));
    }
};

struct Bools : IValueConverter {
    bool CanConvert(CellValue, const SheetField& field) const override { return field.kind == Kind::Bool; }

    void Convert(CellValue value, const SheetField& field, Json& target) const override {
        if (!value) throw Error("Bool type can't be null for field {}", field.name);
        // Text that is no number compares unequal to 1, so an empty cell or the word "true" gives
        // false.
        target.Set(field.name, ToNumber<int>(*value) == 1);
    }
};

struct Enums : IValueConverter {
    bool CanConvert(CellValue, const SheetField& field) const override { return field.kind == Kind::Enum; }

    void Convert(CellValue value, const SheetField& field, Json& target) const override {
        target.Set(field.name, ChangeType(value.value_or(""), field));
    }
};

struct Defaults : IValueConverter {
    // Either bracket alone is enough to refuse a cell, and one without a value is accepted.
    bool CanConvert(CellValue value, const SheetField&) const override { return !Has(value, "[]"); }

    void Convert(CellValue value, const SheetField& field, Json& target) const override {
        // Without a value, a nullable field becomes null. Any other field gets an empty text,
        // which throws for a number.
        target.Set(field.name, !value && field.nullable ? Json() : ChangeType(value.value_or(""), field));
    }
};

} // namespace

Converter CompositeConverter(std::vector<Converter> converters) {
    return std::make_shared<Composite>(std::move(converters));
}
Converter ArrayConverter(std::vector<Converter> converters) { return std::make_shared<Arrays>(std::move(converters)); }
Converter DictionaryConverter(std::vector<Converter> converters) {
    return std::make_shared<Dictionaries>(std::move(converters));
}
Converter DigitsConverter() { return std::make_shared<Digits>(); }
Converter BoolConverter() { return std::make_shared<Bools>(); }
Converter EnumConverter() { return std::make_shared<Enums>(); }
Converter DefaultTypeConverter() { return std::make_shared<Defaults>(); }

} // namespace mt
