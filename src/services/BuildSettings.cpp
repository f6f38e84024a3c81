/*
 * Reads the build's settings from a JSON resource and answers questions about the build from them.
 * Get hands every caller the same object, and IsProVersion goes through Get, so asking for the
 * edition needs the settings to be readable.
 */
#include "services/BuildSettings.h"

#include "engine/base/Resources.h"

namespace mt {

const BuildSettings& BuildSettings::Get() {
    // The holder is a function static, so it is constructed once, on the first call, even if
    // several threads make that call together.
    static Global<BuildSettings> settings(
        [] { return Parse<BuildSettings>(Resources::ParseJson("Configs/Settings")); });
    return *settings;
}

// A build must give its id, port and connection key. The other fields may be left out and then
// keep their defaults, so code that uses them has to cope with empty ones.
void BuildSettings::Declare(Fields& fields) {
    fields.Required(MT_FIELD(applicationId));
    fields.Optional(MT_FIELD(serverAddress));
    fields.Required(MT_FIELD(serverPort));
    fields.Required(MT_FIELD(connectionKey));
    fields.Optional(MT_FIELD(analyticsAppId));
    fields.Optional(MT_FIELD(analyticsSecretKey));
    fields.Optional(MT_FIELD(attributionAppId));
    fields.Optional(MT_FIELD(attributionKey));
    fields.Optional(MT_FIELD(privacyPolicyUrl));
    fields.Optional(MT_FIELD(socialPageUrl));
    fields.Optional(MT_FIELD(supportMail));
    fields.Optional(MT_FIELD(promoServerUrl));
    fields.Optional(MT_FIELD(configServerUrl));
    fields.Optional(MT_FIELD(scenes));
}

// The dot counts: "a.b.pro" is the paid edition, "a.bpro" and "a.pro.b" are not.
bool Constants::IsProVersion() { return BuildSettings::Get().applicationId.ends_with(".pro"); }
const char* Constants::Version() { return MARROWTIDE_VERSION; }

} // namespace mt
