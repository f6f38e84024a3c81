#pragma once

namespace mt {

/// Makes its node disappear in a way of its own.
class IDestoryable {
public:
    virtual void DestroyThis() = 0;

protected:
    ~IDestoryable() = default;
};

} // namespace mt
