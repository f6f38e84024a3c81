/*
 * Keeps one client for each service and by default writes their reports to local files. Of picks
 * the current client and Use puts another in its place.
 */
#include "services/analytics/AnalyticsClient.h"

#include "engine/base/Global.h"
#include "services/diagnostics/ReportFile.h"

namespace mt {
namespace {

class FileClient : public IAnalyticsClient {
public:
    explicit FileClient(std::string_view name) : _file(name) {}

    // A file needs neither id nor key, so both are ignored and just the start is noted.
    void Initialize(std::string_view, std::string_view) override { _file.Write("start", Json::Object()); }
    void Report(std::string_view kind, Json values) override { _file.Write(kind, std::move(values)); }

private:
    ReportFile _file;
};

using Clients = std::array<std::shared_ptr<IAnalyticsClient>, 2>;

// The order follows the enum Service, whose values are the indexes: 0 for analytics, 1 for
// attribution.
Global<Clients> clients([] {
    return Clients{std::make_shared<FileClient>("analytics.jsonl"), std::make_shared<FileClient>("attribution.jsonl")};
});

} // namespace

IAnalyticsClient& IAnalyticsClient::Of(Service service) { return *(*clients)[static_cast<size_t>(service)]; }

// The old client may be destroyed here, so a reference from Of should not be kept across this
// call.
void IAnalyticsClient::Use(Service service, std::shared_ptr<IAnalyticsClient> client) {
    (*clients)[static_cast<size_t>(service)] = std::move(client);
}

} // namespace mt
