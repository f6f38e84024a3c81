#pragma once

#include <algorithm>
#include <functional>
#include <vector>

namespace mt {

/// Serves its least element first; of equal ones, the oldest. An empty one serves `T()`. Nothing in the game uses it.
template <class T, class Less = std::less<>>
class SortedStack {
public:
    explicit SortedStack(Less comparer = {}) : _comparer(std::move(comparer)) {}

    int Count() const { return static_cast<int>(_items.size()); }

    void Push(T item) {
        _items.push_back(std::move(item));
        Sort();
    }

    T Peek() const { return _items.empty() ? T() : _items.front(); }

    T Pop() {
        if (_items.empty()) return T();
        T first = std::move(_items.front());
        _items.erase(_items.begin());
        Sort();
        return first;
    }

private:
    // In full each time, since the elements may be handles whose priorities have changed.
    void Sort() { std::stable_sort(_items.begin(), _items.end(), _comparer); }

    std::vector<T> _items;
    Less _comparer;
};

} // namespace mt
