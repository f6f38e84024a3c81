#pragma once

#include <string_view>

#include "engine/base/Json.h"

namespace mt::test {

/// A small set of design data that stands in for the game's own while it exists: see TestDesign.cpp. A test changes it
/// before it first asks for the modules concerned. Types go by their simple names.
///
///     design.Add("BagDef", R"({"Id": "bag_huge", "StackSize": 1, "Capacity": 30})");
class TestDesign {
public:
    TestDesign();

    /// Appends records: JSON objects with commas between them.
    void Add(std::string_view type, std::string_view records);
    /// Makes these the only records of the type.
    void Set(std::string_view type, std::string_view records);
    /// The JSON of the object map of an island's scene.
    void SetMap(std::string_view scene, std::string_view map);

private:
    Json& DataOf(std::string_view type);
    void Publish() const;

    Json _entries;
};

} // namespace mt::test
