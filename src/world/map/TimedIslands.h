#pragma once

#include "kit/PopUp.h"

namespace mt {

class SpecialOfferManager;

struct IslandCondition;

/// Brings out a timed island when its conditions hold, and has the rules retire those whose time is over.
class RandomIslandGenerator : public Component {
public:
    /// Once a visit. Starts at most one. Tells whether the conditions of one that has rested long enough were met.
    bool SetRandomIslands();

private:
    static void SpawnIsland(const IslandCondition& group);
};

/// Decides what is new whenever the world map opens.
class GlobalMapEventsController : public Component {
public:
    void Declare(Fields& fields) override;

private:
    void OnStart() override { Start(RunEvents()); }
    Routine RunEvents();

    Ref<RandomIslandGenerator> _randomIslandGenerator;
    Ref<SpecialOfferManager> _specialOfferManager;
};

/// Announces a timed island, and offers to show where it is.
class EventIslandShow : public PopUp {
public:
    void Declare(Fields& fields) override;
    void ShowIsland(const std::string& islandName);

private:
    Ref<Image> _islandImage;
    Ref<Label> _islandName;
    Ref<Label> _islandDescription;
    Ref<Button> _showIsland;
    Ref<Button> _closeWindow;
};

} // namespace mt
