#pragma once

#include <memory>

#include "engine/base/Json.h"

namespace mt {

/// An outside service that takes reports of play. Unless another is given, each is a file in the data folder.
class IAnalyticsClient {
public:
    enum class Service { Analytics, Attribution };

    static IAnalyticsClient& Of(Service service);
    static void Use(Service service, std::shared_ptr<IAnalyticsClient> client);

    virtual ~IAnalyticsClient() = default;
    virtual void Initialize(std::string_view appId, std::string_view key) = 0;
    /// The kind is a custom event's name, or one of the service's own: "levelUp", "tutorial", "inAppPurchase",
    /// "realPayment", "userData", "purchase".
    virtual void Report(std::string_view kind, Json values) = 0;
};

} // namespace mt
