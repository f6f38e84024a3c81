#pragma once

#include "actors/interactions/AbstractInteraction.h"
#include "rules/design/GameItem.h"

namespace mt {

struct IslandObject;

/// Opens a chest, a carcass, a corpse or a workshop. Its owner sets it up.
class BoxInteraction : public AbstractInteraction {
public:
    void Declare(Fields& fields) override;
    void Run(Node& interactor) override;
    void SetSelected(bool isSelected) override;

    /// Makes this an island's chest, whose first opening takes time and is saved.
    void SetObjectToSave(int index, std::shared_ptr<IslandObject> record);
    bool AlreadyInteracted() const;
    /// Since it was created.
    bool WasInteracted() const { return _wasInteracted; }

    mt::FurnitureType FurnitureType = FurnitureType::box;
    /// Of the storage, or of the workshop.
    int Id = -1;
    /// The window's caption; for an island's chest also the id of its design record.
    std::string _boxNameKey;
    /// After a timed opening.
    std::function<void()> EndAction;

private:
    void ShowContents() const;
    void StartOpening();
    void FinishOpening();

    int _index = 0;
    std::shared_ptr<IslandObject> _currentObject;
    bool _wasInteracted = false;
};

class TraderInteraction : public AbstractInteraction {
public:
    void Run(Node& interactor) override;
};

} // namespace mt
