#pragma once

#include <vector>

#include "engine/base/Global.h"
#include "engine/base/Ref.h"

namespace mt {

/// Components of a type, oldest first, without a search of the scene. Each joins once, when it chooses to.
template <class T>
class Roster {
public:
    static void Join(T& member) {
        if (Members->size() == Members->capacity()) std::erase_if(*Members, [](const Ref<T>& ref) { return !ref; });
        Members->emplace_back(member);
    }

    /// Visits those that are enabled on an active node. `visit` must not make new ones.
    template <class Visit>
    static void ForEachLive(Visit&& visit) {
        for (const Ref<T>& ref : *Members)
            if (T* member = ref.Get(); member && member->IsLive()) visit(*member);
    }

private:
    static inline Global<std::vector<Ref<T>>> Members;
};

} // namespace mt
