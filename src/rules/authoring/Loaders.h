#pragma once

#include <filesystem>

#include "engine/base/Bytes.h"
#include "engine/base/Fields.h"

// Tools for whoever exports the design data; the game itself never calls them.

namespace mt {

/// Downloads the design spreadsheet, past every cache. Both block, and throw when it cannot be had.
namespace SpreadsheetLoader {

Bytes Load(const std::string& address);
/// A failure leaves the file as it was.
void Load(const std::string& address, const std::filesystem::path& file);

} // namespace SpreadsheetLoader

/// The text of a configuration: the resource "Configs/" + name, or the file of that name in the data folder.
class TextDataService {
public:
    explicit TextDataService(std::string name, bool fromResources = true)
        : _name(std::move(name)), _fromResources(fromResources) {}

    /// Logs an error and gives nothing when there is no text.
    std::optional<std::string> GetData() const;
    const std::string& Name() const { return _name; }

private:
    std::string GetAsset() const;

    std::string _name;
    bool _fromResources;
};

/// The same, read as JSON into a `T`.
template <class T>
class JsonDataService {
public:
    explicit JsonDataService(std::string name, bool fromResources = true) : _text(std::move(name), fromResources) {}

    std::optional<T> GetData() const {
        const std::optional<std::string> text = _text.GetData();
        if (!text) return std::nullopt;
        return Parse<T>(Json::Parse(*text, _text.Name()));
    }

private:
    TextDataService _text;
};

} // namespace mt
