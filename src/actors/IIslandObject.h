#pragma once

#include <memory>

namespace mt {

struct IslandObject;
struct IslandObjectConfig;

/// The root of every node, chest and creature that an island's map can place.
class IIslandObject {
public:
    /// Called once, when the object already stands in its place. The record is the rules' own, and never null; an
    /// object whose record says that it is gone removes itself.
    virtual void SetState(const IslandObjectConfig& config, const std::shared_ptr<IslandObject>& record) = 0;

protected:
    ~IIslandObject() = default;
};

} // namespace mt
