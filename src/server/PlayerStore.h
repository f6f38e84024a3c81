#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Bytes.h"

struct sqlite3;

namespace mt {

/// Who the players are, and their saves. A change is on the disk when its call returns, or, between `Begin` and
/// `Commit`, when `Commit` returns. Failures throw `Error`.
class PlayerStore {
public:
    using PlayerId = int64_t;
    enum class Identity { Device = 0, Account = 1 };

    explicit PlayerStore(const std::filesystem::path& file);

    /// Makes the changes that follow one, so that a single disk sync stands for all of them.
    void Begin();
    void Commit();
    /// False also when a failure has undone the whole transaction.
    bool InTransaction() const;

    /// Undoes the transaction, if one is open.
    void Rollback();

    /// A fresh token for the player with this identity, who is made when unknown. It replaces the player's last one,
    /// whose digest goes to `replaced`, if there was one and it is asked for.
    std::string Register(Identity kind, std::string_view id, Bytes* replaced = nullptr);
    /// The digests of the tokens that are in use, which `Secrets::Digest` makes of each.
    std::vector<Bytes> TokenDigests();
    std::optional<PlayerId> PlayerOf(std::string_view token);

    /// Empty when nothing is stored.
    Bytes LoadSave(PlayerId player);
    void StoreSave(PlayerId player, ByteView save, int64_t time);
    int64_t LatestSaveTime() const { return _latestSave; }
    /// How many players have a save.
    int64_t SavesKept();

private:
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> _database;
    int64_t _latestSave = 0;
};

} // namespace mt
