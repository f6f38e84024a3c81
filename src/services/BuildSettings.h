#pragma once

#include <string>
#include <vector>

#include "engine/base/Fields.h"

namespace mt {

/// What tells one build from another: "Configs/Settings". Where an address is empty, nothing is asked of it. The keys
/// are never logged or shown.
struct BuildSettings {
    static const BuildSettings& Get();
    void Declare(Fields& fields);

    /// One that ends in ".pro" is the paid edition.
    std::string applicationId;
    /// Empty for the server inside the game.
    std::string serverAddress;
    uint16_t serverPort = 0;
    std::string connectionKey;
    std::string analyticsAppId;
    std::string analyticsSecretKey;
    std::string attributionAppId;
    std::string attributionKey;
    std::string privacyPolicyUrl;
    std::string socialPageUrl;
    std::string supportMail;
    /// Without a closing slash.
    std::string promoServerUrl;
    /// Where the list of the maker's service addresses comes from. Without a closing slash.
    std::string configServerUrl;
    /// The build's scenes in the order that numbers them. New ones go at the end, so that the numbers stay.
    std::vector<std::string> scenes;
};

namespace Constants {

bool IsProVersion();
const char* Version();

} // namespace Constants

} // namespace mt
