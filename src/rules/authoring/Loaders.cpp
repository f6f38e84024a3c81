/*
 * Downloads a spreadsheet into memory or a file, and reads a named text from the resources or the
 * data folder. A failed download throws, while a missing text is logged and gives nothing.
 */
#include "rules/authoring/Loaders.h"

#include "engine/base/Log.h"
#include "engine/base/Resources.h"
#include "engine/net/Http.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"

namespace mt {

Bytes SpreadsheetLoader::Load(const std::string& address) {
    const HttpResponse response =
        Http::Fetch({.url = address, .timeoutSeconds = 100, .maxBytes = 256 << 20, .bypassesCaches = true});
    if (!response.Ok()) throw Error("the spreadsheet could not be downloaded: {}", response.error);
    return ToBytes(AsBytes(response.body));
}

void SpreadsheetLoader::Load(const std::string& address, const std::filesystem::path& file) {
    // The download finishes before Replace is called, so a failed one leaves the file untouched.
    Files::Replace(std::filesystem::absolute(file), Load(address));
}

std::optional<std::string> TextDataService::GetData() const {
    // GetAsset returns an empty text when it finds nothing, so an empty file counts as missing
    // too.
    if (std::string text = GetAsset(); !text.empty()) return text;
    Log::Error("can't find res: {}", _name);
    return std::nullopt;
}

std::string TextDataService::GetAsset() const {
    if (_fromResources) return Resources::TryLoadText("Configs/" + _name).value_or("");
    return std::string(AsText(Files::Read(DataFolder::Path() / _name).value_or(Bytes())));
}

} // namespace mt
