/*
 * Fills one BuildSettings from "Configs/Settings", with Declare tying each key to the field of the
 * same name, and answers questions about the build from it.
 */
#include "host/BuildSettings.h"

#include "engine/base/Resources.h"

namespace mt {

// The static is initialized once, at the first call, and later calls share it.
const BuildSettings& BuildSettings::Get() {
    static Global<BuildSettings> settings(
        [] { return Parse<BuildSettings>(Resources::ParseJson("Configs/Settings")); });
    return *settings;
}

void BuildSettings::Declare(Fields& fields) {
    // A build can leave out the server's address, but not its port or connection key.
    fields.Required("applicationId", applicationId);
    fields.Optional("serverAddress", serverAddress);
    fields.Required("serverPort", serverPort);
    fields.Required("connectionKey", connectionKey);
    fields.Optional("analyticsAppId", analyticsAppId);
    fields.Optional("analyticsSecretKey", analyticsSecretKey);
    fields.Optional("attributionAppId", attributionAppId);
    fields.Optional("attributionKey", attributionKey);
    fields.Optional("privacyPolicyUrl", privacyPolicyUrl);
    fields.Optional("socialPageUrl", socialPageUrl);
    fields.Optional("supportMail", supportMail);
    fields.Optional("promoServerUrl", promoServerUrl);
    fields.Optional("configServerUrl", configServerUrl);
    fields.Optional("scenes", scenes);
}

// Only the very end counts: "a.b.pro" passes, "a.pro.b" does not.
bool Constants::IsProVersion() { return BuildSettings::Get().applicationId.ends_with(".pro"); }
const char* Constants::Version() { return MARROWTIDE_VERSION; }

} // namespace mt
