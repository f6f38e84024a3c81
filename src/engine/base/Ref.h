#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

namespace mt {

namespace detail {

/// What is known of an object's life. It outlives the object for as long as a handle points to it.
class Life {
public:
    enum class Stage : char { Alive, Retired, Freed };

    Life() = default;
    Life(const Life& other) : _record(other._record) {
        if (_record) ++_record->holders;
    }
    Life(Life&& other) noexcept : _record(std::exchange(other._record, nullptr)) {}
    Life& operator=(Life other) noexcept {
        std::swap(_record, other._record);
        return *this;
    }
    ~Life() {
        if (_record) Release();
    }

    static Life Begin();
    static int64_t Count();

    Stage Now() const { return _record ? _record->stage : Stage::Freed; }
    void Enter(Stage stage) { _record->stage = stage; }
    const void* Identity() const { return _record; }
    [[noreturn]] void FailUse() const;

private:
    struct Record {
        int holders = 1;
        Stage stage = Stage::Alive;
    };

    void Release() noexcept;

    Record* _record = nullptr;
};

} // namespace detail

/// Base of whatever a `Ref` can point to and a listener can belong to. Main thread only.
class Tracked {
public:
    Tracked() = default;
    Tracked(const Tracked&) {}
    Tracked& operator=(const Tracked&) { return *this; } // NOLINT: a copy is another object, with a life of its own.
    virtual ~Tracked() { _life.Enter(detail::Life::Stage::Freed); }

    bool IsAlive() const { return _life.Now() == detail::Life::Stage::Alive; }
    /// The objects that exist now, with those that are freed but still have handles pointing to them: what a leak of
    /// either makes grow.
    static int64_t LiveCount() { return detail::Life::Count(); }

protected:
    /// From now on handles test as absent, though they can still be used until the object is freed.
    void Retire() { _life.Enter(detail::Life::Stage::Retired); }

private:
    template <class T>
    friend class Ref;

    detail::Life _life = detail::Life::Begin();
};

/// A checked handle that owns nothing. It tests false once its object is destroyed; using it when empty, or after the
/// object's memory is freed, throws. `T` is a `Tracked`, or an interface of an object that is one, and may be
/// incomplete where the handle is only declared. Handles compare by identity, alive or not.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}

    template <class U>
    requires std::convertible_to<U*, T*> Ref(U* object) : _object(object) {
        if (!object) return;
        if constexpr (std::is_base_of_v<Tracked, U>)
            _life = static_cast<const Tracked*>(object)->_life;
        else
            _life = dynamic_cast<const Tracked&>(*object)._life;
    }

    template <class U>
    requires(std::is_polymorphic_v<U>&& std::convertible_to<U*, T*>) Ref(U& object) : Ref(&object) {}

    template <class U>
    requires std::convertible_to<U*, T*> Ref(const Ref<U>& other) : _object(other.Peek()), _life(other._life) {}

    explicit operator bool() const { return _life.Now() == detail::Life::Stage::Alive; }

    /// The object while it is alive, else null. Not to be kept beyond the call.
    T* Get() const { return *this ? _object : nullptr; }

    T* operator->() const {
        if (_life.Now() == detail::Life::Stage::Freed) _life.FailUse();
        return _object;
    }
    T& operator*() const { return *operator->(); }

    /// The same object as another type; empty when it is not one, or is gone.
    template <class U>
    Ref<U> As() const {
        return dynamic_cast<U*>(Get());
    }

    template <class U>
    bool operator==(const Ref<U>& other) const {
        return _life.Identity() == other._life.Identity();
    }
    bool operator==(const T* object) const { return object ? Peek() == object : !*this; }

    const void* Identity() const { return _life.Identity(); }

private:
    template <class U>
    friend class Ref;

    T* Peek() const { return _life.Now() == detail::Life::Stage::Freed ? nullptr : _object; }

    T* _object = nullptr;
    detail::Life _life;
};

template <class T>
Ref(T*) -> Ref<T>;
template <std::derived_from<Tracked> T>
Ref(T&) -> Ref<T>;

} // namespace mt

template <class T>
struct std::hash<mt::Ref<T>> {
    size_t operator()(const mt::Ref<T>& ref) const { return std::hash<const void*>()(ref.Identity()); }
};
