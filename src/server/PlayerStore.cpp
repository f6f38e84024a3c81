#include "server/PlayerStore.h"

#include <sqlite3.h>

#include "engine/platform/Files.h"
#include "engine/platform/Secrets.h"

namespace mt {
namespace {

constexpr size_t TokenBytes = 24;

// With a write-ahead log, a commit is one append and one sync of the log, however many saves it holds.
constexpr const char* WriteAhead = "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL;";

constexpr const char* Schema = R"(
    CREATE TABLE IF NOT EXISTS players (
        id INTEGER PRIMARY KEY, kind INTEGER NOT NULL, identity BLOB NOT NULL, saved_at INTEGER, save BLOB,
        UNIQUE (kind, identity));
    CREATE TABLE IF NOT EXISTS tokens (digest BLOB PRIMARY KEY, player INTEGER NOT NULL REFERENCES players);
)";

// A store from before one token a player keeps only the newest of each. Run only then.
constexpr const char* OneTokenEach = R"(
    DELETE FROM tokens WHERE rowid NOT IN (SELECT max(rowid) FROM tokens GROUP BY player);
    CREATE UNIQUE INDEX tokens_player ON tokens (player);
)";

/// Names the file, so that whoever reads it knows what to mend or move aside.
void Check(sqlite3* database, int result) {
    if (result == SQLITE_OK || result == SQLITE_ROW || result == SQLITE_DONE) return;
    const char* file = database ? sqlite3_db_filename(database, "main") : nullptr;
    throw Error("the player store failed: {}{}", sqlite3_errmsg(database),
                file && *file ? fmt::format(" ({})", file) : std::string());
}

/// Runs a statement up to its first row.
class Query {
public:
    template <class... Values>
    Query(sqlite3* database, const char* sql, const Values&... values) {
        sqlite3_stmt* statement = nullptr;
        Check(database, sqlite3_prepare_v2(database, sql, -1, &statement, nullptr));
        _statement.reset(statement);
        [[maybe_unused]] int index = 0;
        (Check(database, Bind(++index, values)), ...);
        _result = sqlite3_step(statement);
        Check(database, _result);
    }

    bool HasRow() const { return _result == SQLITE_ROW; }
    int64_t Number() const { return sqlite3_column_int64(_statement.get(), 0); }
    Bytes Blob() const {
        const auto* data = static_cast<const uint8_t*>(sqlite3_column_blob(_statement.get(), 0));
        return {data, data + sqlite3_column_bytes(_statement.get(), 0)};
    }

private:
    int Bind(int index, int64_t number) { return sqlite3_bind_int64(_statement.get(), index, number); }
    int Bind(int index, ByteView bytes) {
        return sqlite3_bind_blob64(_statement.get(), index, bytes.data(), bytes.size(), SQLITE_TRANSIENT);
    }

    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> _statement{nullptr, sqlite3_finalize};
    int _result = SQLITE_OK;
};

/// Runs a statement that gives no rows.
template <class... Values>
void Execute(sqlite3* database, const char* sql, const Values&... values) {
    const Query done(database, sql, values...);
}

/// Opens the file, which must exist; a failure names it.
std::unique_ptr<sqlite3, int (*)(sqlite3*)> Open(const std::filesystem::path& file) {
    sqlite3* database = nullptr;
    const int opened = sqlite3_open_v2(file.c_str(), &database, SQLITE_OPEN_READWRITE, nullptr);
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> owned(database, sqlite3_close);
    Check(database, opened);
    return owned;
}

/// A new store is written whole under another name and then put in place, so that a store file that is there always
/// holds its tables, and an empty one is damage rather than a store that has just begun.
void MakeStore(const std::filesystem::path& file) {
    const std::filesystem::path making = file.string() + ".new";
    std::filesystem::remove(making.string() + "-journal");
    // Made here so that only its owner can read it, and its journal after it.
    Files::Replace(making, {});
    {
        const auto database = Open(making);
        for (const char* sql : {"PRAGMA synchronous = FULL; BEGIN;", Schema, OneTokenEach, "COMMIT;"})
            Check(database.get(), sqlite3_exec(database.get(), sql, nullptr, nullptr, nullptr));
    }
    Files::Replace(file, Files::Read(making).value());
    Files::Remove(making);
}

} // namespace

PlayerStore::PlayerStore(const std::filesystem::path& file) : _database(nullptr, sqlite3_close) {
    if (!std::filesystem::exists(file))
        MakeStore(file);
    else if (std::filesystem::is_regular_file(file) && std::filesystem::file_size(file) == 0)
        throw Error(
            "the player store {} is empty, so its players are lost: a new store is made only where there is "
            "no file, so move it aside to begin one",
            file.string());
    _database = Open(file);
    sqlite3* database = _database.get();
    Check(database, sqlite3_exec(database, WriteAhead, nullptr, nullptr, nullptr));
    Check(database, sqlite3_exec(database, Schema, nullptr, nullptr, nullptr));
    if (!Query(database, "SELECT 1 FROM sqlite_master WHERE name = 'tokens_player'").HasRow())
        Check(database, sqlite3_exec(database, OneTokenEach, nullptr, nullptr, nullptr));
    // This reads the whole table of players, so a store damaged there is refused at once, naming its file.
    _latestSave = Query(database, "SELECT max(saved_at) FROM players").Number();
}

void PlayerStore::Begin() { Execute(_database.get(), "BEGIN"); }

void PlayerStore::Commit() {
    try {
        Execute(_database.get(), "COMMIT");
    } catch (const Error&) {
        // So that the next transaction starts afresh.
        if (InTransaction()) Execute(_database.get(), "ROLLBACK");
        throw;
    }
}

bool PlayerStore::InTransaction() const { return sqlite3_get_autocommit(_database.get()) == 0; }

std::string PlayerStore::Register(Identity kind, std::string_view id) {
    // Whoever knows an id can register as it, so ids are kept as digests like the tokens.
    const Bytes identity = Secrets::Digest(id);
    const auto kindCode = static_cast<int64_t>(kind);
    std::string token = Secrets::RandomHex(TokenBytes);
    Execute(_database.get(), "INSERT OR IGNORE INTO players (kind, identity) VALUES (?, ?)", kindCode, identity);
    Execute(_database.get(), "INSERT OR REPLACE INTO tokens SELECT ?, id FROM players WHERE kind = ? AND identity = ?",
            Secrets::Digest(token), kindCode, identity);
    return token;
}

std::optional<PlayerStore::PlayerId> PlayerStore::PlayerOf(std::string_view token) {
    const Query query(_database.get(), "SELECT player FROM tokens WHERE digest = ?", Secrets::Digest(token));
    return query.HasRow() ? std::optional(query.Number()) : std::nullopt;
}

Bytes PlayerStore::LoadSave(PlayerId player) {
    const Query query(_database.get(), "SELECT save FROM players WHERE id = ?", player);
    if (!query.HasRow()) throw Error("the player store has lost player {}", player);
    return query.Blob();
}

void PlayerStore::StoreSave(PlayerId player, ByteView save, int64_t time) {
    Execute(_database.get(), "UPDATE players SET save = ?, saved_at = ? WHERE id = ?", save, time, player);
    if (sqlite3_changes(_database.get()) != 1) throw Error("the player store has lost player {}", player);
    _latestSave = std::max(_latestSave, time);
}

} // namespace mt
