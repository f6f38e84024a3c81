#pragma once

#include <set>
#include <string>

#include "rules/design/CraftRecords.h"
#include "rules/design/Definitions.h"
#include "rules/design/QuestRecords.h"
#include "rules/design/ShopRecords.h"
#include "rules/design/WorldRecords.h"
#include "rules/items/DropModule.h"
#include "rules/save/ConcreteSLCreater.h"
#include "support/Test.h"

namespace mt::test {

using Definitions::GetAll;
using Definitions::TryGet;
using Ids = std::set<std::string>;

/// The values of one member over all records of its type.
template <class Record, class Owner>
Ids IdsOf(std::string Owner::*member) {
    Ids ids;
    for (const Record& record : GetAll<Record>()) ids.insert(record.*member);
    return ids;
}

/// A new game on the design data that ships.
class ContentTest : public testing::Test {
protected:
    DropModule& Drops() const { return core->Get<DropModule>(); }

    /// Every item that the drop lists.
    Ids ItemsOf(std::string_view drop) const {
        Ids items;
        for (const auto& row : Drops().GetAllPossibleDrop(drop)) items.insert(row.Id);
        return items;
    }

    std::shared_ptr<SharedLogicCore> core = ConcreteSLCreater::CreateNewSharedLogic();
};

} // namespace mt::test
