/*
 * Sends requests to a local web server and to a file address, and checks both the answers and the
 * messages of failures. Send returns at once, so the tests wait in turns with Http::Wait and
 * Frame::Step until the callback has filled in the answer.
 */
#include <dlfcn.h>

#include "engine/net/Http.h"
#include "engine/scene/Frame.h"
#include "support/Test.h"
#include "support/WebServer.h"

namespace mt::test {
namespace {

bool IsLibraryLoaded() {
    // RTLD_NOLOAD gives a handle just when the library is already loaded. That handle counts as a
    // reference, so it is closed again.
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_NOLOAD);
    if (library) dlclose(library);
    return library != nullptr;
}

// It and the libraries that it brings would otherwise be loaded, and relocated, at every start.
TEST(Http, LoadsItsLibraryOnTheFirstRequest) {
    // Holds in a process that has not sent a request yet.
    ASSERT_FALSE(IsLibraryLoaded());
    const Tracked owner;
    std::optional<HttpResponse> answer;
    // Refused for its scheme, but enough to load the library without a network.
    Http::Send(&owner, {.url = "file:///etc/passwd"}, [&](const HttpResponse& response) { answer = response; });
    EXPECT_TRUE(IsLibraryLoaded());
    for (; !answer; Frame::Step(0.01f)) Http::Wait(10);
    EXPECT_EQ(answer->error, "Unsupported protocol");
}

TEST(Http, AnswersOrFailsCleanly) {
    WebServer web;
    web.Post("/echo", [](auto& request, auto& response) { response.set_content(request.body, "text/plain"); });
    web.Get("/long", [](auto&, auto& response) { response.set_content(std::string(1000, 'x'), "text/plain"); });
    web.Get("/slow", [](auto&, auto&) { std::this_thread::sleep_for(std::chrono::milliseconds(500)); });
    web.Get("/trap", [](auto&, auto& response) { response.set_redirect("file:///etc/passwd"); });
    const std::string address = web.Start();

    // The long answer has 1000 bytes, one over its limit, and the slow one takes ten times its
    // timeout. A redirect to a file must fail just as asking for the file does.
    const std::pair<HttpRequest, const char*> cases[] = {
        {{.url = address + "echo", .json = "[1]", .timeoutSeconds = 30}, "[1]"},
        {{.url = address + "missing", .timeoutSeconds = 30}, "HTTP status 404"},
        {{.url = address + "long", .timeoutSeconds = 30, .maxBytes = 999}, "the answer is too long"},
        {{.url = address + "slow", .timeoutSeconds = 0.05f}, "Timeout was reached"},
        {{.url = address + "trap", .timeoutSeconds = 30}, "Unsupported protocol"},
        {{.url = "file:///etc/passwd"}, "Unsupported protocol"},
    };
    const Tracked owner;
    for (const auto& [request, expected] : cases) {
        std::optional<HttpResponse> answer;
        Http::Send(&owner, request, [&](const HttpResponse& response) { answer = response; });
        for (; !answer; Frame::Step(0.01f)) Http::Wait(10);
        // Joined so that one comparison covers both: a success must have no error, and a failure
        // must bring no body.
        EXPECT_EQ(answer->error + answer->body, expected);
    }
}

} // namespace
} // namespace mt::test
