#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/logic/SharedLogicCore.h"
#include "engine/base/Random.h"
#include "rules/world/RaftTravelModule.h"

namespace mt::test {

/// Units by item id.
using Tally = std::map<std::string, int>;

/// Plays one game with the calls that the screens and scenes would make. What it does follows from the seed of each
/// action and from the state of the game, so two equal games stay equal.
class RandomPlayer : public Tracked {
public:
    RandomPlayer();

    /// Does one thing, and gives its name.
    std::string_view Act(uint64_t seed);

    Bytes Save();
    /// Quits and starts again from a save.
    void Reload();
    /// Keeps the core, and does to it only what loading is meant to do.
    void PretendToReload();

    SharedLogicCore& Core() const { return *_core; }
    /// And has yet to choose how to come back.
    bool IsDead() const;

    /// What the player has brought into the game or taken out of it on purpose.
    Tally dealt;
    /// How often each of the rarer things came about.
    Tally feats;

private:
    struct Place {
        int storage;
        int slot;
    };

    template <class Module>
    Module& Get() const {
        return _core->Get<Module>();
    }
    int Below(size_t limit) { return _random.Range(0, static_cast<int>(limit)); }
    bool OneIn(int cases) { return Below(cases) == 0; }
    template <class List>
    auto AnyOf(const List& list) {
        return *std::next(std::begin(list), Below(std::size(list)));
    }

    void Start();
    void CheckQuests();
    void Land();
    bool IsAtHome() const { return _scene == HomeSceneName; }
    std::vector<int> StoragesInReach() const;
    std::vector<int> WorkingFabriques() const;
    Place AnyPlace();
    void Give(int storage, std::string_view item, int count);

    void Find();
    void Harvest();
    void Drag();
    void Send();
    void Salvage();
    void Discard();
    void Use();
    void ChangeGear();
    void Craft();
    void Stoke();
    void Furnish();
    void Deliver();
    void ReadMail();
    void Fight();
    void ComeBack();
    void Sail();

    std::shared_ptr<SharedLogicCore> _core;
    Random _random{0};
    /// Empty at sea.
    std::string _scene{HomeSceneName};
};

} // namespace mt::test
