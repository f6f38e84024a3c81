#pragma once

#include <string>
#include <thread>

// How Debian's library was built; the layout of its classes depends on it.
#define CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_ZLIB_SUPPORT
#define CPPHTTPLIB_BROTLI_SUPPORT
#include <httplib.h>

#include "engine/base/Resources.h"

namespace mt::test {

/// An HTTP peer on a free loopback port. Add the routes, then `Start` it; they run on its own threads.
class WebServer : public httplib::Server {
public:
    ~WebServer() override {
        stop();
        if (_thread.joinable()) _thread.join();
    }

    /// Gives the address, ending in a slash.
    std::string Start() {
        const int port = bind_to_any_port("127.0.0.1");
        set_keep_alive_max_count(1);
        _thread = std::thread([this] { listen_after_bind(); });
        while (!is_running()) std::this_thread::yield();
        return "http://127.0.0.1:" + std::to_string(port) + "/";
    }

private:
    std::thread _thread;
};

/// Makes the game fetch its configuration from this address.
inline void UseConfigServer(std::string address) {
    if (address.ends_with('/')) address.pop_back();
    Json settings = Resources::ParseJson("Configs/Settings");
    settings.Set("configServerUrl", address);
    Resources::Provide("Configs/Settings", settings.ToText());
}

} // namespace mt::test
