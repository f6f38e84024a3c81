#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Error.h"
#include "engine/base/Names.h"
#include "engine/base/Text.h"

namespace mt {

template <class TOwner, class TId>
class FSMState {
public:
    virtual ~FSMState() = default;

    virtual TId StateID() const = 0;
    virtual void Enter() {}
    virtual void Execute() {}
    virtual void Exit() {}

    void RegisterState(TOwner& entity) { _entity = &entity; }

protected:
    /// The owner of the machine, which outlives its states.
    TOwner* _entity = nullptr;
};

/// States may switch the machine from inside any of their hooks.
template <class TOwner, class TId>
class FiniteStateMachine {
public:
    using State = FSMState<TOwner, TId>;

    /// `idTypeName` is what the error for an unregistered id calls the id type.
    explicit FiniteStateMachine(TOwner& owner,
                                std::string idTypeName = ReplaceAll(QualifiedName(typeid(TId)), "::", "+"))
        : _owner(owner), _idTypeName(std::move(idTypeName)) {}

    /// Makes a state, which lives as long as the machine. Throws when its id is taken.
    template <class T, class... Args>
    T& RegisterState(Args&&... args) {
        auto state = std::make_unique<T>(std::forward<Args>(args)...);
        T& registered = *state;
        registered.RegisterState(_owner);
        _states.push_back(std::move(state));
        if (!_stateRef.emplace(registered.StateID(), &registered).second)
            throw Error("a state is already registered as {}", NameOf(registered.StateID()));
        return registered;
    }

    /// Frees the state's id. If the state is current, it stays so.
    void UnregisterState(const State& state) { _stateRef.erase(state.StateID()); }

    void ChangeState(TId stateID) {
        const auto found = _stateRef.find(stateID);
        if (found == _stateRef.end()) throw Error("There is no State assiciated with that definition {}", _idTypeName);
        ChangeState(found->second);
    }

    /// Null leaves the machine in no state. The current state may be entered again.
    void ChangeState(State* NewState) {
        _previousState = _currentState;
        if (_currentState) _currentState->Exit();
        _currentState = NewState;
        if (NewState) NewState->Enter();
    }

    void RevertToPreviousState() {
        if (_previousState) ChangeState(_previousState);
    }

    State* GetCurrentState() const { return _currentState; }

    void Update() {
        if (_currentState) _currentState->Execute();
    }

    /// Forgets the current and the previous state, running no hook.
    void Awake() { _currentState = _previousState = nullptr; }

private:
    TOwner& _owner;
    std::string _idTypeName;
    std::vector<std::unique_ptr<State>> _states;
    std::map<TId, State*> _stateRef;
    State* _currentState = nullptr;
    State* _previousState = nullptr;
};

} // namespace mt
