#pragma once

namespace mt {

class Node;

/// Whatever a weapon or a bite can hurt.
class IDamageable {
public:
    /// The sender is the attacker's root, or else the firearm or bolt itself.
    virtual void Damage(float value, Node& sender) = 0;
    /// False once dead.
    virtual bool CanBeDamaged() const = 0;
    /// Whether a melee hit now takes the weapon's critical gain.
    virtual bool CanBeCritical() const = 0;

protected:
    ~IDamageable() = default;
};

/// Whatever a tool can harvest.
class IExtractable {
public:
    /// One hit.
    virtual void Extract() = 0;

protected:
    ~IExtractable() = default;
};

} // namespace mt
