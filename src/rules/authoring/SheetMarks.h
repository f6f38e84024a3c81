#pragma once

#include <filesystem>
#include <typeindex>

#include "engine/base/Bytes.h"
#include "rules/authoring/Converters.h"

// What an exporter of the design spreadsheet relies on; the game itself never calls it.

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

/// Reads the pages of a design spreadsheet in the OpenDocument format into one collection per record type. The
/// editor's tooling implements it; the game only fixes what it must do.
class IExporter {
public:
    virtual ~IExporter() = default;
    virtual void ParseOdsFile(const std::filesystem::path& file, std::vector<DefCollection>& collections) = 0;
    virtual void ParseOdsFile(ByteView spreadsheet, std::vector<DefCollection>& collections) = 0;
    /// The record types that have a page.
    virtual std::vector<std::type_index> GetTypesWithPageRefAttribute() const;
};

} // namespace mt
