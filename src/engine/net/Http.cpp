#include "engine/net/Http.h"

#include <list>

#include <curl/curl.h>

#include "engine/base/Global.h"
#include "engine/scene/Frame.h"

namespace mt {
namespace {

class Transfer {
public:
    explicit Transfer(const HttpRequest& request) : _maxBytes(request.maxBytes) {
        CURL* curl = Handle();
        curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, std::max(static_cast<long>(request.timeoutSeconds * 1000), 1L));
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Transfer::Receive);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
        if (request.json) {
            AddHeader("Content-Type: application/json");
            curl_easy_setopt(curl, CURLOPT_COPYPOSTFIELDS, request.json->c_str());
        }
        if (request.bypassesCaches) AddHeader("Cache-Control: no-cache, no-store");
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, _headers.get());
    }

    CURL* Handle() const { return _curl.get(); }

    HttpResponse Finish(CURLcode result) {
        long status = 0;
        curl_easy_getinfo(Handle(), CURLINFO_RESPONSE_CODE, &status);
        if (result == CURLE_WRITE_ERROR) return {.error = "the answer is too long"};
        if (result != CURLE_OK) return {.error = curl_easy_strerror(result)};
        if (status / 100 != 2) return {.error = fmt::format("HTTP status {}", status)};
        return {.body = std::move(_body)};
    }

private:
    void AddHeader(const char* line) { _headers.reset(curl_slist_append(_headers.release(), line)); }

    static size_t Receive(char* data, size_t, size_t count, Transfer* transfer) {
        if (transfer->_body.size() + count > transfer->_maxBytes) return 0;
        transfer->_body.append(data, count);
        return count;
    }

    std::unique_ptr<curl_slist, void (*)(curl_slist*)> _headers{nullptr, curl_slist_free_all};
    std::unique_ptr<CURL, void (*)(CURL*)> _curl{curl_easy_init(), curl_easy_cleanup};
    size_t _maxBytes;
    std::string _body;
};

class Transfers : public Tracked {
public:
    using Done = std::function<void(const HttpResponse&)>;

    Transfers() { Frame::On(Stage::Input).Add(this, &Transfers::Advance); }

    ~Transfers() override {
        for (const Running& running : _running) curl_multi_remove_handle(_multi, running.transfer->Handle());
        curl_multi_cleanup(_multi);
    }

    void Add(const Tracked* owner, const HttpRequest& request, Done done) {
        _running.push_back({std::make_unique<Transfer>(request), owner, std::move(done)});
        curl_multi_add_handle(_multi, _running.back().transfer->Handle());
    }

    void Wait(int milliseconds) {
        if (!_running.empty()) curl_multi_poll(_multi, nullptr, 0, milliseconds, nullptr);
    }

private:
    struct Running {
        std::unique_ptr<Transfer> transfer;
        Ref<const Tracked> owner;
        Done done;
    };

    void Advance() {
        if (_running.empty()) return;
        int left = 0;
        curl_multi_perform(_multi, &left);
        while (const CURLMsg* message = curl_multi_info_read(_multi, &left)) {
            const auto place = std::ranges::find(_running, message->easy_handle,
                                                 [](const Running& running) { return running.transfer->Handle(); });
            const Running ended = std::move(*place);
            _running.erase(place);
            const HttpResponse response = ended.transfer->Finish(message->data.result);
            curl_multi_remove_handle(_multi, ended.transfer->Handle());
            if (ended.owner) Guarded([&] { ended.done(response); });
        }
    }

    CURLM* _multi = curl_multi_init();
    std::list<Running> _running;
};

Global<Transfers> transfers;

} // namespace

void Http::Send(const Tracked* owner, const HttpRequest& request, std::function<void(const HttpResponse&)> done) {
    transfers->Add(owner, request, std::move(done));
}

HttpResponse Http::Fetch(const HttpRequest& request) {
    Transfer transfer(request);
    return transfer.Finish(curl_easy_perform(transfer.Handle()));
}

void Http::Wait(int milliseconds) {
    if (transfers.InUse()) transfers->Wait(milliseconds);
}

} // namespace mt
