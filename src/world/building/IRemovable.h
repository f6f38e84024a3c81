#pragma once

namespace mt {

/// Something placed, which can be taken out of the world again.
class IRemovable {
public:
    virtual void Remove() = 0;

protected:
    ~IRemovable() = default;
};

} // namespace mt
