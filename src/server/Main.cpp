/*
 * Runs the server as a process: options fill the settings, the server works on its own threads,
 * and the main thread waits for SIGINT or SIGTERM. Leaving the inner block then destroys the
 * server, which first answers what is queued. An exception on the way is logged and ends the
 * process with status 1.
 */
#include <csignal>
#include <cstring>
#include <limits>

#include <CLI/CLI.hpp>

#include "engine/base/Log.h"
#include "server/GameServer.h"

int main(int argc, char** argv) try {
    mt::GameServer::Settings settings{.folder = mt::DataFolder::Usual("marrowtide-server")};
    CLI::App options("The Marrowtide game server: it tells the time and keeps the players' saves.");
    // Must come before the options are added, as each takes these defaults when it is created.
    options.option_defaults()->always_capture_default();
    constexpr int Most = std::numeric_limits<int>::max();
    options.add_option("--data-dir", settings.folder, "Where the database is kept")->type_name("DIR");
    options.add_option("--bind", settings.endpoint.address, "The address to listen on")->type_name("ADDR");
    options.add_option("--port", settings.endpoint.port, "The UDP port; 0 takes any free one")->type_name("N");
    options.add_option("--key", settings.key, "The connection key that games must give")->type_name("TEXT");
    options
        .add_option("--connections-per-address", settings.connectionsPerAddress,
                    "The most connections that one address may hold")
        ->type_name("N")
        ->check(CLI::Range(1, 4095));
    options
        .add_option("--requests-per-second", settings.requestsPerSecond,
                    "How often one address may ask, with as many at once; more are answered that the server is busy")
        ->type_name("N")
        ->check(CLI::Range(1, Most));
    int idleSeconds = static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(settings.idleTime).count());
    options.add_option("--idle-seconds", idleSeconds, "A connection that asks nothing for so long is dropped")
        ->type_name("N")
        ->check(CLI::Range(1, Most));
    options.set_version_flag("--version", fmt::format("marrowtide-server {}", MARROWTIDE_VERSION));
    // Returns from `main` on a bad option, and also after `--help` or `--version`.
    CLI11_PARSE(options, argc, argv);
    settings.idleTime = std::chrono::seconds(idleSeconds);
    mt::Log::ToConsole(mt::LogLevel::Info, /*timed=*/true);

    // Blocked before the server's thread starts, so that they come to the wait below.
    sigset_t endings;
    sigemptyset(&endings);
    sigaddset(&endings, SIGINT);
    sigaddset(&endings, SIGTERM);
    // Threads inherit the mask of the one that starts them, so a signal cannot end the process on
    // a server thread either.
    pthread_sigmask(SIG_BLOCK, &endings, nullptr);

    int signal = 0;
    {
        const mt::GameServer server(settings);
        fmt::print("Listening on {}:{}\n", settings.endpoint.address, server.Port());
        // Output to a pipe is buffered, so without this a reader could wait long for the line.
        std::fflush(stdout);
        sigwait(&endings, &signal);
        mt::Log::Info("Stopping on {}", sigabbrev_np(signal));
    }
    mt::Log::Info("Stopped");
    return 0;
} catch (const std::exception& error) {
    // The failure may have come before logging was set up above.
    mt::Log::ToConsole(mt::LogLevel::Info, /*timed=*/true);
    mt::Log::Error("marrowtide-server: {}", error.what());
    return 1;
}
