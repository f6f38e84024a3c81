/*
 * Sends HTTP requests through libcurl, which is opened at run time. A Transfer sets up one request
 * and turns its outcome into a response. Fetch runs one to its end within the call, while Send
 * queues it in Transfers, which moves all of them on together once a frame and then calls back. A
 * library that cannot be loaded, a failed transfer and a bad status all reach the caller as the
 * response's error text.
 */
#include "engine/net/Http.h"

#include <list>
#include <memory>

#include <curl/curl.h>
#include <dlfcn.h>

#include "engine/base/Error.h"
#include "engine/base/Global.h"
#include "engine/scene/Frame.h"

namespace mt {
namespace {

constexpr const char* CurlLibrary = "libcurl.so.4";

/// The HTTP library, loaded on the first request rather than with the program: it brings two dozen libraries of its
/// own that nothing else needs, and every start, which sends nothing, would wait for them to be loaded and relocated.
/// Once loaded, it stays.
class Curl {
public:
    /// Throws where the library cannot be loaded.
    static const Curl& Get() {
        // Made once, even if several threads ask together. If the constructor throws, the next
        // call tries again.
        static const Curl curl;
        return curl;
    }

private:
    Curl() : _library(dlopen(CurlLibrary, RTLD_NOW | RTLD_LOCAL), dlclose) {
        if (!_library) throw Error("the HTTP library cannot be loaded ({})", dlerror());
    }

    template <class Function>
    Function* Find(const char* name) const {
        void* found = dlsym(_library.get(), name);
        if (!found) throw Error("the HTTP library {} has no {}", CurlLibrary, name);
        return reinterpret_cast<Function*>(found);
    }

    /// Let go of again if a function is missing from it.
    std::unique_ptr<void, int (*)(void*)> _library;

public:
    // Members are initialised in the order of declaration, so _library must stay above these
    // pointers, which are looked up in it. decltype takes only the types from curl's header, so
    // the program need not be linked with the library.
    decltype(&curl_easy_init) easyInit = Find<decltype(curl_easy_init)>("curl_easy_init");
    decltype(&curl_easy_cleanup) easyCleanup = Find<decltype(curl_easy_cleanup)>("curl_easy_cleanup");
    decltype(&curl_easy_setopt) easySetopt = Find<decltype(curl_easy_setopt)>("curl_easy_setopt");
    decltype(&curl_easy_getinfo) easyGetinfo = Find<decltype(curl_easy_getinfo)>("curl_easy_getinfo");
    decltype(&curl_easy_perform) easyPerform = Find<decltype(curl_easy_perform)>("curl_easy_perform");
    decltype(&curl_easy_strerror) easyStrerror = Find<decltype(curl_easy_strerror)>("curl_easy_strerror");
    decltype(&curl_slist_append) slistAppend = Find<decltype(curl_slist_append)>("curl_slist_append");
    decltype(&curl_slist_free_all) slistFreeAll = Find<decltype(curl_slist_free_all)>("curl_slist_free_all");
    decltype(&curl_multi_init) multiInit = Find<decltype(curl_multi_init)>("curl_multi_init");
    decltype(&curl_multi_cleanup) multiCleanup = Find<decltype(curl_multi_cleanup)>("curl_multi_cleanup");
    decltype(&curl_multi_add_handle) multiAdd = Find<decltype(curl_multi_add_handle)>("curl_multi_add_handle");
    decltype(&curl_multi_remove_handle) multiRemove =
        Find<decltype(curl_multi_remove_handle)>("curl_multi_remove_handle");
    decltype(&curl_multi_perform) multiPerform = Find<decltype(curl_multi_perform)>("curl_multi_perform");
    decltype(&curl_multi_poll) multiPoll = Find<decltype(curl_multi_poll)>("curl_multi_poll");
    decltype(&curl_multi_info_read) multiInfoRead = Find<decltype(curl_multi_info_read)>("curl_multi_info_read");
};

class Transfer {
public:
    /// Throws where the library cannot be loaded.
    explicit Transfer(const HttpRequest& request) : _maxBytes(request.maxBytes) {
        CURL* curl = Handle();
        _lib.easySetopt(curl, CURLOPT_URL, request.url.c_str());
        _lib.easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        _lib.easySetopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        // The option's value is a variadic argument that curl reads as a long, hence 1L rather
        // than 1 or true. A sixth redirect fails the transfer.
        _lib.easySetopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        _lib.easySetopt(curl, CURLOPT_MAXREDIRS, 5L);
        // Keeps curl from using signals for its timeouts, which does not go with several threads.
        _lib.easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
        // Zero would mean no timeout to curl, so the least is 1 ms: 5 s gives 5000, but 0.0004 s
        // would be cut to 0 and becomes 1.
        _lib.easySetopt(curl, CURLOPT_TIMEOUT_MS, std::max(static_cast<long>(request.timeoutSeconds * 1000), 1L));
        _lib.easySetopt(curl, CURLOPT_WRITEFUNCTION, &Transfer::Receive);
        // Curl keeps this pointer, so a Transfer must stay at one address while it runs. Transfers
        // holds each behind a unique_ptr for that.
        _lib.easySetopt(curl, CURLOPT_WRITEDATA, this);
        if (request.json) {
            AddHeader("Content-Type: application/json");
            // Curl copies the text here, so the request may go once the constructor returns.
            _lib.easySetopt(curl, CURLOPT_COPYPOSTFIELDS, request.json->c_str());
        }
        if (request.bypassesCaches) AddHeader("Cache-Control: no-cache, no-store");
        // Curl keeps the list without copying it, so it is handed over once the headers are
        // complete. With no headers it is null, which adds none.
        _lib.easySetopt(curl, CURLOPT_HTTPHEADER, _headers.get());
    }

    CURL* Handle() const { return _curl.get(); }

    HttpResponse Perform() { return Finish(_lib.easyPerform(Handle())); }

    // Call it once, after the transfer has ended, since it moves the body out. Any error leaves
    // the body empty, even if part of it had come. Status 204 passes, as 204 / 100 is 2, while 304
    // gives 3 and is an error.
    HttpResponse Finish(CURLcode result) {
        long status = 0;
        _lib.easyGetinfo(Handle(), CURLINFO_RESPONSE_CODE, &status);
        // This is how curl reports that Receive took less than it was given.
        if (result == CURLE_WRITE_ERROR) return {.error = "the answer is too long"};
        if (result != CURLE_OK) return {.error = _lib.easyStrerror(result)};
        if (status / 100 != 2) return {.error = fmt::format("HTTP status {}", status)};
        return {.body = std::move(_body)};
    }

private:
    // The list is released first because appending returns the same head again, and reset would
    // otherwise free the list it is about to hold.
    void AddHeader(const char* line) { _headers.reset(_lib.slistAppend(_headers.release(), line)); }

    // Curl calls this for each piece of the body. Returning less than count makes it stop: with a
    // limit of 100 and 90 held, a piece of 10 still fits and one of 20 ends the transfer.
    static size_t Receive(char* data, size_t, size_t count, Transfer* transfer) {
        if (transfer->_body.size() + count > transfer->_maxBytes) return 0;
        transfer->_body.append(data, count);
        return count;
    }

    // Stays first, since the members below take their functions from it.
    const Curl& _lib = Curl::Get();
    std::unique_ptr<curl_slist, void (*)(curl_slist*)> _headers{nullptr, _lib.slistFreeAll};
    // Declared after _headers, so the handle is destroyed before the list that it points to.
    std::unique_ptr<CURL, void (*)(CURL*)> _curl{_lib.easyInit(), _lib.easyCleanup};
    size_t _maxBytes;
    std::string _body;
};

class Transfers : public Tracked {
public:
    using Done = std::function<void(const HttpResponse&)>;

    Transfers() { Frame::On(Stage::Input).Add(this, &Transfers::Advance); }

    ~Transfers() override {
        if (!_multi) return;
        // This runs before _running is destroyed, so each handle leaves the multi handle while it
        // is still valid.
        for (const Running& running : _running)
            if (running.transfer) _lib->multiRemove(_multi, running.transfer->Handle());
        _lib->multiCleanup(_multi);
    }

    // Sends nothing yet: Advance does. A request that fails here is still queued, without a
    // transfer and with its refusal, so that done is called from a frame and not from within this
    // call.
    void Add(const Tracked* owner, const HttpRequest& request, Done done) {
        Running running{.owner = owner, .done = std::move(done)};
        try {
            running.transfer = std::make_unique<Transfer>(request);
            if (!_multi) {
                _lib = &Curl::Get();
                _multi = _lib->multiInit();
            }
            _lib->multiAdd(_multi, running.transfer->Handle());
        } catch (const Error& error) {
            running.transfer.reset();
            running.refusal = error.what();
        }
        _running.push_back(std::move(running));
    }

    void Wait(int milliseconds) {
        // A request that could not be sent is answered on the next frame.
        const bool refused = std::ranges::any_of(_running, [](const Running& running) { return !running.transfer; });
        // Only waits for something to happen on the connections; the data is moved by the next
        // Advance. The check for an empty list comes first because _lib is null until a request
        // has been set up.
        if (!_running.empty() && !refused) _lib->multiPoll(_multi, nullptr, 0, milliseconds, nullptr);
    }

private:
    struct Running {
        /// None for a request that could not be sent, for want of the library.
        std::unique_ptr<Transfer> transfer;
        // Looked at just before done would run. A transfer whose owner is gone still runs to its
        // end, and its answer is discarded.
        Ref<const Tracked> owner;
        Done done;
        std::string refusal;
    };

    void Advance() {
        if (_running.empty()) return;
        for (auto place = _running.begin(); place != _running.end();) {
            if (place->transfer) {
                ++place;
                continue;
            }
            // Taken out of the list before done runs, since done may send another request. A list
            // keeps its iterators valid when one is added, so place still holds.
            const Running refused = std::move(*place);
            place = _running.erase(place);
            if (refused.owner) Guarded([&] { refused.done({.error = refused.refusal}); });
        }
        if (!_multi) return;
        int left = 0;
        _lib->multiPerform(_multi, &left);
        while (const CURLMsg* message = _lib->multiInfoRead(_multi, &left)) {
            // Refused entries have no handle and give null, which matches no message.
            const auto place = std::ranges::find(_running, message->easy_handle, [](const Running& running) {
                return running.transfer ? running.transfer->Handle() : nullptr;
            });
            const Running ended = std::move(*place);
            _running.erase(place);
            // The result is read before the handle is removed, because the message does not
            // outlive that. The handle itself is freed with ended, after it has left the multi
            // handle.
            const HttpResponse response = ended.transfer->Finish(message->data.result);
            _lib->multiRemove(_multi, ended.transfer->Handle());
            if (ended.owner) Guarded([&] { ended.done(response); });
        }
    }

    const Curl* _lib = nullptr;
    CURLM* _multi = nullptr;
    std::list<Running> _running;
};

Global<Transfers> transfers;

} // namespace

void Http::Send(const Tracked* owner, const HttpRequest& request, std::function<void(const HttpResponse&)> done) {
    transfers->Add(owner, request, std::move(done));
}

// The try spans the whole function, so a library that cannot be loaded, which makes the Transfer's
// constructor throw, comes back as an error text.
HttpResponse Http::Fetch(const HttpRequest& request) try {
    return Transfer(request).Perform();
} catch (const Error& error) {
    return {.error = error.what()};
}

void Http::Wait(int milliseconds) {
    if (transfers.InUse()) transfers->Wait(milliseconds);
}

} // namespace mt
