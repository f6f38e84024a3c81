/*
 * Answers game clients with the work split over two threads. `Answer` runs on the listener's
 * thread: it limits the rate, decodes a request and queues it, or says that the server is busy.
 * The worker loops in `Work`, taking a fair batch, performing it, normally in one store
 * transaction, replying, and only then giving the backlog room back in `Done`. `_mutex` guards the
 * queue and its counts, while `_sessions` has its own lock because both threads use it. The store
 * is the worker's, except before that thread starts and after it is joined.
 */
#include "server/GameServer.h"

#include <cstring>
#include <numeric>

#include "core/HashHelper.h"
#include "core/SharedTime.h"
#include "core/protocol/SaveRecords.h"
#include "core/serialization/Serializer.h"
#include "engine/base/Log.h"
#include "engine/platform/Secrets.h"

namespace mt {
namespace {

/// Enough to keep the disk busy, few enough that a burst of requests of one kind leaves room for the others.
constexpr size_t LargestBatch = 64;

template <class T>
std::optional<T> TryDecode(ByteView bytes) {
    try {
        return Serializer::Deserialize<T>(bytes);
    } catch (const SerializationError&) {
        return std::nullopt;
    }
}

} // namespace

GameServer::Sessions::Sessions(const std::vector<Bytes>& digests) {
    for (const Bytes& digest : digests) _keys.insert(KeyOf(digest));
}

bool GameServer::Sessions::Has(std::string_view token) const {
    if (token.empty()) return false;
    const uint64_t key = KeyOf(Secrets::Digest(token));
    const std::scoped_lock lock(_mutex);
    return _keys.contains(key);
}

void GameServer::Sessions::Add(ByteView digest) {
    const std::scoped_lock lock(_mutex);
    _keys.insert(KeyOf(digest));
}

void GameServer::Sessions::Remove(ByteView digest) {
    const std::scoped_lock lock(_mutex);
    _keys.erase(KeyOf(digest));
}

uint64_t GameServer::Sessions::KeyOf(ByteView digest) {
    // A digest's first bytes are as good as all of it for telling some millions of tokens apart.
    uint64_t key = 0;
    std::memcpy(&key, digest.data(), std::min(sizeof key, digest.size()));
    return key;
}

// Members are built in the order the header declares them, whatever the order here. The folder is
// locked before the store opens, the sessions are read before the worker starts, and the listener
// comes last, so that a request finds everything ready. The initializers read `_settings`, since
// `settings` has been moved from.
GameServer::GameServer(Settings settings)
    : _settings(std::move(settings)),
      _lock(_settings.folder, "server.lock"),
      _store(_settings.folder / "server.db"),
      _sessions(_store.TokenDigests()),
      _rate(_settings.requestsPerSecond),
      _toldBusy(_settings.requestsPerSecond),
      _worker([this](const std::stop_token& stop) { Work(stop); }),
      _listener({.endpoint = _settings.endpoint,
                 .key = ConnectData(_settings.key),
                 .connectionsPerAddress = _settings.connectionsPerAddress,
                 .connections = _settings.connections,
                 .idleTime = _settings.idleTime,
                 .onRejected = [this](std::string_view address,
                                      std::string_view why) { TurnedAway(std::string(address), why); }},
                [this](ByteView message, LinkListener::Sender sender) { Answer(message, std::move(sender)); }) {}

GameServer::~GameServer() {
    // What was asked before is answered while the listener can still send; what comes after waits in vain.
    _worker.request_stop();
    // Returns once the queue is empty, because `Work` heeds the stop only then. After it the store
    // has no other user, so the count below may read it.
    _worker.join();
    try {
        Log::Info("Saves kept: {} in {}", _store.SavesKept(), (_settings.folder / "server.db").string());
    } catch (const std::exception& error) {
        Log::Error("{}", error.what());
    }
}

void GameServer::Answer(ByteView message, LinkListener::Sender sender) {
    // Counted before anything else is done with it, so that asking too often costs the asker and nobody else.
    const auto now = std::chrono::steady_clock::now();
    // With a limit of 20, an address that sends 50 requests at one instant has 20 go on, 20
    // answered as busy and 10 dropped without being decoded.
    if (!_rate.Allow(sender.address, now)) {
        const std::string why = fmt::format("it asked more than {} times a second", _settings.requestsPerSecond);
        if (!_toldBusy.Allow(sender.address, now))
            return TurnedAway(sender.address, fmt::format("{}, and its requests were dropped unread", why));
        if (const auto request = TryDecode<CmdRequest>(message)) Busy(*request, sender, why);
        return;
    }
    auto request = TryDecode<CmdRequest>(message);
    if (!request) return;
    std::unique_lock lock(_mutex);
    if (const std::string refusal = Refusal(sender.address, message.size()); !refusal.empty()) {
        lock.unlock();
        return Busy(*request, sender, refusal);
    }
    // An address stands in `_turns` once for as long as it has jobs waiting, so it joins only when
    // its queue was empty. A second entry would make `NextBatch` look for a queue that is already
    // erased.
    std::deque<Job>& waiting = _waiting[sender.address];
    if (waiting.empty()) _turns.push_back(sender.address);
    waiting.push_back({std::move(*request), std::move(sender), message.size()});
    _arrived.notify_one();
}

// The caller holds `_mutex`, so that checking and counting are one step. A refused request is not
// counted, so `Done` is only for those let in. With a limit of 20, an address with 20 requests
// waiting or in work has its 21st refused.
std::string GameServer::Refusal(const std::string& address, size_t size) {
    if (_backlogBytes + size > _settings.backlogBytes) return "the disk is behind";
    int& waiting = _backlogOf[address];
    if (waiting >= _settings.requestsPerSecond)
        return fmt::format("{} of its requests already wait for the disk", waiting);
    ++waiting;
    _backlogBytes += size;
    return {};
}

// Undoes what `Refusal` counted, and runs after the batch is handled, so that requests in work
// still take up room. It needs each job's size and address, so `Handle` must leave them in place.
void GameServer::Done(const std::vector<Job>& batch) {
    const std::scoped_lock lock(_mutex);
    for (const Job& job : batch) {
        _backlogBytes -= job.size;
        const auto found = _backlogOf.find(job.sender.address);
        if (--found->second == 0) _backlogOf.erase(found);
    }
}

void GameServer::Busy(const CmdRequest& request, const LinkListener::Sender& sender, std::string_view why) {
    TurnedAway(sender.address, why);
    const CmdResponse busy{.Time = request.Time,
                           .Token = _sessions.Has(request.Token) ? request.Token : std::string(),
                           .Command = request.Command,
                           .Status = ResponseStatus::ServerIsBusy};
    sender.reply(Serializer::Serialize(busy));
}

void GameServer::TurnedAway(const std::string& address, std::string_view why) {
    const auto untold = _notices.Due(address, std::chrono::steady_clock::now());
    if (!untold) return;
    Log::Warning("Turned away {}: {}{}", address, why,
                 *untold > 0 ? fmt::format(" (and {} more times in the last minute)", *untold) : "");
}

void GameServer::Work(const std::stop_token& stop) {
    for (;;) {
        std::vector<Job> batch;
        {
            std::unique_lock lock(_mutex);
            _arrived.wait(lock, stop, [this] { return !_turns.empty(); });
            // An empty queue after the wait means that a stop was requested. While jobs remain
            // they are served first, stop or not.
            if (_turns.empty()) return;
            batch = NextBatch();
        }
        Handle(batch);
        Done(batch);
    }
}

// The caller holds `_mutex`. An address with more waiting goes to the back of the line: if A has
// three requests and B one, the batch is A, B, A, A.
std::vector<GameServer::Job> GameServer::NextBatch() {
    std::vector<Job> batch;
    while (batch.size() < LargestBatch && !_turns.empty()) {
        std::string address = std::move(_turns.front());
        _turns.pop_front();
        const auto found = _waiting.find(address);
        batch.push_back(std::move(found->second.front()));
        found->second.pop_front();
        if (found->second.empty())
            _waiting.erase(found);
        else
            _turns.push_back(std::move(address));
    }
    return batch;
}

void GameServer::Handle(std::vector<Job>& jobs) {
    if (_settings.interfere) {
        // Each request is done by itself here, outside a batch transaction, and an empty result
        // from `interfere` sends no reply.
        for (const Job& job : jobs) {
            const GameServer::Serve serve = [&] { return Respond(job.request); };
            if (const auto response = _settings.interfere(job.request, serve)) Reply(job, *response);
        }
        return;
    }
    std::vector<CmdResponse> responses(jobs.size());
    std::vector<size_t> all(jobs.size());
    std::iota(all.begin(), all.end(), size_t{0});
    // Replies wait until the whole batch is settled, so that none tells of a change that is not
    // yet on the disk.
    Commit(jobs, std::move(all), responses);
    for (size_t i = 0; i < jobs.size(); ++i) Reply(jobs[i], responses[i]);
}

// `part` holds indexes into `jobs`, and `responses` runs parallel to `jobs`. Every round either
// returns or takes one job out, so the loop ends.
void GameServer::Commit(const std::vector<Job>& jobs, std::vector<size_t> part, std::vector<CmdResponse>& responses) {
    // One transaction for them all, so that one disk sync stands for every save. A request that fails is answered so
    // alone, and the others are done again without it.
    const auto fail = [&](size_t job) { responses[job] = Failure(jobs[job].request); };
    while (!part.empty()) {
        std::vector<Outcome> outcomes;
        std::optional<size_t> culprit;
        try {
            _store.Begin();
        } catch (const std::exception& error) {
            Failed(error);
            for (const size_t job : part) fail(job);
            return;
        }
        for (size_t i = 0; i < part.size() && !culprit; ++i) {
            try {
                outcomes.push_back(Perform(jobs[part[i]].request));
            } catch (const std::exception& error) {
                Failed(error);
                culprit = i;
            }
        }
        // If the third of four requests throws, the other three are performed again from the start
        // in the next round, as the rollback has made their outcomes void.
        if (culprit) {
            try {
                _store.Rollback();
            } catch (const std::exception& error) {
                Failed(error);
            }
            fail(part[*culprit]);
            part.erase(part.begin() + static_cast<ptrdiff_t>(*culprit));
            continue;
        }
        try {
            _store.Commit();
        } catch (const std::exception& error) {
            Failed(error);
            // The failure does not say whose it was, so each half is tried apart until it is found.
            if (part.size() == 1) return fail(part.front());
            // `PlayerStore::Commit` has ended the transaction by now, so each half can begin its
            // own. With one bad request among 64, the halves around it shrink to 32, 16, 8, 4, 2
            // and 1, and the other 63 can still be kept.
            const auto middle = part.begin() + static_cast<ptrdiff_t>(part.size() / 2);
            Commit(jobs, {part.begin(), middle}, responses);
            Commit(jobs, {middle, part.end()}, responses);
            return;
        }
        // Outcomes line up with `part`, since no request failed in this round. `Settled` changes
        // `_sessions`, so it must wait for the commit, or a token that was rolled back could count
        // as known.
        for (size_t i = 0; i < part.size(); ++i)
            responses[part[i]] = Settled(jobs[part[i]].request, std::move(outcomes[i]));
        return;
    }
}

void GameServer::Failed(const std::exception& error) {
    // A full disk fails every request that writes, so it is told once a minute rather than once a request.
    const auto untold = _failures.Due("store", std::chrono::steady_clock::now());
    if (!untold) return;
    Log::Error("{}{}", error.what(),
               *untold > 0 ? fmt::format(" (and {} more failures in the last minute)", *untold) : "");
}

void GameServer::Reply(const Job& job, const CmdResponse& response) {
    job.sender.reply(Serializer::Serialize(response));
}

CmdResponse GameServer::Respond(const CmdRequest& request) {
    try {
        return Settled(request, Perform(request));
    } catch (const std::exception& error) {
        Failed(error);
        return Failure(request);
    }
}

// Asks `_sessions` rather than the store, which may be what has just failed.
CmdResponse GameServer::Failure(const CmdRequest& request) const {
    return Reply(request, {.status = ResponseStatus::ServerError,
                           .token = _sessions.Has(request.Token) ? request.Token : std::string()});
}

CmdResponse GameServer::Settled(const CmdRequest& request, Outcome outcome) {
    // Set by a successful registration alone. An empty digest means that the player had no token
    // before, so there is nothing to remove.
    if (outcome.replaced) {
        if (!outcome.replaced->empty()) _sessions.Remove(*outcome.replaced);
        _sessions.Add(Secrets::Digest(outcome.token));
    }
    return Reply(request, std::move(outcome));
}

CmdResponse GameServer::Reply(const CmdRequest& request, Outcome outcome) {
    return {.Time = request.Time,
            .Token = std::move(outcome.token),
            .Command = request.Command,
            .Status = outcome.status,
            .Data = std::move(outcome.data)};
}

GameServer::Outcome GameServer::Perform(const CmdRequest& request) {
    if (request.Command == CommandsCodes::Registration && request.Version == ProtocolVersion)
        return Register(request.Data);
    // Every answer but a registration's names the session that the request came with, if this server knows it.
    const auto player = _store.PlayerOf(request.Token);
    Outcome outcome = [&]() -> Outcome {
        if (request.Version != ProtocolVersion) return {ResponseStatus::BadVersion};
        switch (request.Command) {
            case CommandsCodes::DateTimeSync: return {.data = SharedTime::MakeSyncData(Now())};
            case CommandsCodes::SaveData:
            case CommandsCodes::LoadData: break;
            default: return {ResponseStatus::BadCommand};
        }
        if (!player) return {ResponseStatus::BadToken};
        return request.Command == CommandsCodes::SaveData ? Save(*player, request.Data)
                                                          : Outcome{.data = _store.LoadSave(*player)};
    }();
    if (player) outcome.token = request.Token;
    return outcome;
}

int64_t GameServer::Now() {
    // Saves are full of timestamps, so the time must not go back with the machine's calendar.
    const int64_t calendar = SharedTime::GetTimestamp(/*synced=*/false);
    // With the latest save at 1000 and the calendar at 900, the lead becomes 100 and the time told
    // is 1000. When the calendar reaches 950 the lead stays 100 and 1050 is told. The lead never
    // shrinks while the server runs, and the time told is never before the latest save.
    _lead = std::max(_lead, _store.LatestSaveTime() - calendar);
    return calendar + _lead;
}

GameServer::Outcome GameServer::Register(ByteView data) {
    const auto who = TryDecode<CmdRegistrationData>(data);
    if (!who || who->UserDataType != 1 || who->UserGuid.empty()) return {ResponseStatus::BadUserData};
    Bytes replaced;
    std::string token = who->UserDataString.empty()
                            ? _store.Register(PlayerStore::Identity::Device, who->UserGuid, &replaced)
                            : _store.Register(PlayerStore::Identity::Account, who->UserDataString, &replaced);
    // Initializers run in order, so `.data` copies the token before `.token` takes it. `.replaced`
    // is set even when empty, which tells `Settled` to add the new token.
    return {.data = ToBytes(AsBytes(token)), .token = std::move(token), .replaced = std::move(replaced)};
}

GameServer::Outcome GameServer::Save(PlayerStore::PlayerId player, ByteView data) {
    // Kept only if it can be loaded back.
    if (data.size() + LoadAnswerRoom > MaxMessageSize) return {ResponseStatus::BadSaveData};
    const auto save = TryDecode<StructSaveData>(data);
    if (!save || HashHelper::ComputeHash(save->DataByteArray) != save->DataHash) return {ResponseStatus::BadSaveData};
    _store.StoreSave(player, data, Now());
    return {};
}

} // namespace mt
