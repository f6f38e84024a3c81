#pragma once

#include <typeindex>

#include "rules/authoring/Converters.h"

namespace mt {

/// The page of the design spreadsheet that holds a type's records.
struct GooglePageRef {
    std::type_index type;
    std::string_view Name;
};

const std::vector<GooglePageRef>& GetTypesWithPageRefAttribute();
/// Empty for a type without a page.
std::string_view PageOf(std::type_index record);

/// What an exporter does with a field beyond converting its cell.
struct FieldMarks {
    struct Bounds {
        float Min = 0;
        float Max = 0;
    };

    std::optional<Bounds> Range;
    std::optional<Json> DefaultIfEmpty;
    bool NewIfEmpty = false;
};

FieldMarks MarksOf(std::type_index record, std::string_view field);
/// The cell's number, clamped to the range. Only fields of real numbers can have one.
float RangeIfNumeric(std::string_view value, const SheetField& field, FieldMarks::Bounds range);

/// One element of the exported array.
struct DefCollection {
    std::string TypeName;
    std::vector<Json> Data;

    Json ToJson() const;
};

} // namespace mt
