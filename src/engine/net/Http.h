#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/base/Ref.h"

namespace mt {

struct HttpRequest {
    /// Only http and https are spoken, also when redirected.
    std::string url;
    /// Makes it a POST.
    std::optional<std::string> json;
    /// In real time, for the whole exchange.
    float timeoutSeconds = 5;
    size_t maxBytes = 4 << 20;
    bool bypassesCaches = false;
};

struct HttpResponse {
    bool Ok() const { return error.empty(); }

    /// Empty for a complete answer with a status of 2xx.
    std::string error;
    std::string body;
};

namespace Http {

/// Goes on during the following frames. `done` runs once, at the start of one of them, unless its owner is gone.
void Send(const Tracked* owner, const HttpRequest& request, std::function<void(const HttpResponse&)> done);
/// Blocks: for tools.
HttpResponse Fetch(const HttpRequest& request);
/// Gives the running requests up to so much real time to get on. Tests call it, since their frames take none.
void Wait(int milliseconds);

} // namespace Http
} // namespace mt
