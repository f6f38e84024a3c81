#include <csignal>

#include <CLI/CLI.hpp>

#include "server/GameServer.h"

int main(int argc, char** argv) try {
    mt::GameServer::Settings settings{.folder = mt::DataFolder::Usual("marrowtide-server")};
    CLI::App options("The Marrowtide game server: it tells the time and keeps the players' saves.");
    options.option_defaults()->always_capture_default();
    options.add_option("--data-dir", settings.folder, "Where the database is kept")->type_name("DIR");
    options.add_option("--bind", settings.endpoint.address, "The address to listen on")->type_name("ADDR");
    options.add_option("--port", settings.endpoint.port, "The UDP port; 0 takes any free one")->type_name("N");
    options.add_option("--key", settings.key, "The connection key that games must give")->default_str("");
    CLI11_PARSE(options, argc, argv);

    // Blocked before the server's thread starts, so that they come to the wait below.
    sigset_t endings;
    sigemptyset(&endings);
    sigaddset(&endings, SIGINT);
    sigaddset(&endings, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &endings, nullptr);

    const mt::GameServer server(settings);
    fmt::print("Listening on {}:{}\n", settings.endpoint.address, server.Port());
    std::fflush(stdout);
    int signal = 0;
    return sigwait(&endings, &signal);
} catch (const std::exception& error) {
    fmt::print(stderr, "marrowtide-server: {}\n", error.what());
    return 1;
}
