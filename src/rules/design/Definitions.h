#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/base/Error.h"
#include "engine/base/Names.h"
#include "rules/design/GameItem.h"

namespace mt {

struct CraftRecipe;
struct IIslandSpawnable;

/// The catalogue of design records, read from "Def/Export" on first use. Bad data throws `ContentError` there, and
/// again at every later use. References to records may be kept.
namespace Definitions {

namespace detail {
/// The `std::vector` of that type's records; null when the data never names the type.
const void* RecordsOf(const std::type_info& type);
const GameItem* FindItem(std::string_view id);
} // namespace detail

/// The records of exactly this type, in file order. Throws when the data has no entry for the type.
template <class T>
const std::vector<T>& GetAll() {
    const void* records = detail::RecordsOf(typeid(T));
    if (!records) throw Error("the design data has no entry for {}", TypeName<T>());
    return *static_cast<const std::vector<T>*>(records);
}

/// The first record of exactly this type that the selector accepts, or null.
template <class T, std::predicate<const T&> Selector>
const T* Get(Selector selector) {
    if (!detail::RecordsOf(typeid(T))) return nullptr;
    for (const T& record : GetAll<T>())
        if (selector(record)) return &record;
    return nullptr;
}

/// An item of any kind, by its id or by the hash of its id. Throws when there is none.
const GameItem& Item(std::string_view id);
const GameItem& Item(int32_t hash);

/// Like `Item`, and null when the item is of another kind.
template <std::derived_from<GameItem> T>
const T* Get(std::string_view id) {
    return Item(id).As<T>();
}
template <std::derived_from<GameItem> T>
const T* Get(int32_t hash) {
    return Item(hash).As<T>();
}

/// The item of this kind, or the first record of another type, with this `Id`; null when there is none.
template <class T>
const T* TryGet(std::string_view id) {
    if constexpr (std::derived_from<T, GameItem>)
        return dynamic_cast<const T*>(detail::FindItem(id));
    else
        return Get<T>([id](const T& record) { return record.Id == id; });
}

/// Like `TryGet`, for a record that must be there.
template <class T>
const T& Require(std::string_view id) {
    const T* record = TryGet<T>(id);
    if (record) return *record;
    if constexpr (std::derived_from<T, GameItem>) throw Error("{} is no {}", Item(id).Id, TypeName<T>());
    throw Error("{} not found {}", TypeName<T>(), id);
}

/// The hand-craft recipe of a product, or null.
const CraftRecipe* TryGetRecipe(std::string_view productId);
const IIslandSpawnable& GetIIslandSpawnable(std::string_view id);

/// From the hashes that saves hold back to item ids, and to the product ids of recipes.
const std::unordered_map<int32_t, std::string>& ItemsHashMap();
const std::unordered_map<int32_t, std::string>& CraftRecipesHashMap();

/// All item ids, in file order.
std::vector<std::string> GetAllGameitemsNames();
/// The name key and the description key of every `Localizable` record.
std::vector<std::string> GetAllLocalizeKeys();

/// Replaces the catalogue with one read from this text; bad data leaves it as it was. Records that were handed out
/// before stay valid, and unchanged.
void UpdateCalcMaps(std::string_view rawString);

} // namespace Definitions
} // namespace mt
