#pragma once

#include <string>
#include <vector>

#include "rules/design/Localizable.h"

// Design records of making things and of finding them.

namespace mt {

/// A recipe for crafting by hand.
struct CraftRecipe {
    /// Also the recipe's id.
    std::string ProductId;
    int Count = 0;
    ItemCounts Requirements;
    int CraftTimeInSeconds = 0;
    /// In skill points.
    int OpenCost = 0;
    int RequiredLevel = 0;
    /// How many pieces of this furniture a base may hold; -1 for any number.
    int Limit = 0;
    /// Open from the start of a game.
    bool IsOpened = false;

    void Declare(Fields& fields);
};

/// One cycle of an oven or a factory.
struct FabriqueReciepes {
    std::string RecipeId;
    std::string ProductId;
    /// The furniture item that runs it.
    std::string FactoryID;
    int Count = 0;
    /// One entry, since there is one input slot.
    ItemCounts Requirements;
    int CraftTimeInSeconds = 0;

    void Declare(Fields& fields);
};

/// A piece of furniture that a new game finds broken.
struct PreBuilds : Localizable {
    /// The drop that lists the goods for its repair.
    std::string DropID;
    /// The furniture item that it becomes.
    std::string ProductID;
    /// Among the item icons.
    std::string Icon;

    void Declare(Fields& fields);
};

/// A row of the table `DropId`. When it wins, each of its `Slots` rolls the tier table of that name.
struct RootDiceDef {
    std::string DropId;
    std::vector<std::string> Slots;
    float Weight = 0;

    void Declare(Fields& fields);
};

/// A row of the table `TierId`. When it wins, the table `BlockId` is rolled.
struct TierDiceDef {
    std::string TierId;
    std::string BlockId;
    float Weight = 0;

    void Declare(Fields& fields);
};

/// A row of the table `BlockId`: `Count` units of the item `Id`.
struct BlockDiceDef {
    std::string BlockId;
    std::string Id;
    int Count = 0;
    float Weight = 0;
    float DurabilityMinMult = 0;
    float DurabilityMaxMult = 0;

    void Declare(Fields& fields);
};

} // namespace mt
