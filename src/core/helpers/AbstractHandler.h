#pragma once

#include <memory>
#include <utility>

namespace mt {

/// Kept for chains of steps; nothing in the game builds one.
/// A link in a chain of responsibility. A link that handles an object ends the chain, unless it calls `Next` itself.
template <class T>
class AbstractHandler {
public:
    virtual ~AbstractHandler() = default;

    void Handle(T obj) {
        _handleObj = obj;
        CanHandle(obj) ? Execute(obj) : Next();
    }

    /// Gives the new link, so that a chain reads `first.SetNext(second).SetNext(third)`.
    AbstractHandler& SetNext(std::shared_ptr<AbstractHandler> handler) {
        _nextHandler = std::move(handler);
        return *_nextHandler;
    }

protected:
    virtual void Execute(const T& obj) = 0;
    virtual bool CanHandle(const T& obj) const = 0;

    void Next() {
        if (_nextHandler) _nextHandler->Handle(_handleObj);
    }

    T _handleObj{};

private:
    std::shared_ptr<AbstractHandler> _nextHandler;
};

} // namespace mt
