#pragma once

#include "core/logic/SharedLogicCore.h"
#include "core/serialization/Serializer.h"
#include "engine/base/Log.h"
#include "engine/base/OrderedMap.h"

namespace mt {

/// What a core knows of a rule module. Modules derive from `ModuleBase`.
class Module : public Tracked {
public:
    explicit Module(SharedLogicCore& core) : SharedLogic(core) {}
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

    virtual Bytes GetSerializedState() const = 0;

protected:
    /// Another module of this module's own core, which need not be the one that is being played.
    template <class T>
    T& Get() const {
        return SharedLogic.Get<T>();
    }

    template <class Event>
    void PushEvent(const Event& event) const {
        SharedLogic.EventManager.PushEvent(event);
    }

    /// Fills in the state of a new game, which starts out with its members' initialisers.
    virtual void MakeDefaultStateProtected() {}
    /// The state is there, new or loaded: the time to subscribe and to fill caches.
    virtual void AfterSetState() {}
    virtual void BeforeSerialize() {}

    SharedLogicCore& SharedLogic;

private:
    friend class SharedLogicCore;

    virtual void SetState(ByteView bytes) = 0;
};

/// A rule module and the record that is saved for it.
///
///     class MoneyModule : public ModuleBase<MoneyModuleState> {
///     public:
///         using ModuleBase::ModuleBase;
///         void AddMoney(int amount) { State.AmountOfMoney += amount; }
///     };
template <SerializedRecord T>
class ModuleBase : public Module {
public:
    using Module::Module;

    Bytes GetSerializedState() const final { return Serializer::Serialize(State); }

    T State{};

private:
    void SetState(ByteView bytes) final {
        // A state saved as nil is no state: the module starts as in a new game.
        if (auto state = Serializer::Deserialize<std::optional<T>>(bytes)) {
            State = std::move(*state);
        } else {
            State = T{};
            MakeDefaultStateProtected();
        }
    }
};

} // namespace mt
