/*
 * Sorts the commands of the listed modules, numbers them and fills the tables that turn classes,
 * hashes and command codes into one another. All of this happens in the constructor, and the
 * lookups afterwards only read. The tables point into `_types` and its command lists, so neither
 * may change once `CalcMaps` has run.
 */
#include "core/logic/ModuleRegistry.h"

#include <algorithm>

#include "core/HashHelper.h"
#include "engine/base/Names.h"

namespace mt {

ModuleRegistry::ModuleRegistry(std::vector<ModuleType> types, Migration migration)
    : _types(std::move(types)), _migration(migration) {
    for (ModuleType& type : _types)
        std::ranges::stable_sort(type.commands, std::greater(), [&](const SharedCommand& command) {
            return HashHelper::ComputeHash(type.fullName + "." + command.Name());
        });
    CalcMaps();
}

void ModuleRegistry::CalcMaps() {
    // The count runs on from module to module: lists of two and three commands get the codes 1 to
    // 2 and 3 to 5.
    uint16_t code = FirstMethodIndex;
    for (const ModuleType& type : _types) {
        const int32_t hash = HashHelper::ComputeHash(type.fullName);
        // Two different names with the same hash are refused too, since their states would share
        // one key in a save.
        if (!_maps.TypeToHashMap.emplace(*type.type, hash).second || !_maps.HashToTypeMap.emplace(hash, &type).second)
            throw Error("the module {} is registered twice", type.fullName);

        std::vector<uint16_t>& codes = _maps.TypeToMethodCode[*type.type];
        for (const SharedCommand& command : type.commands) {
            // Only the last word of the module's name counts here, so `A.Shop` and `B.Shop` cannot
            // both list a `Buy`.
            const std::string key = type.SimpleName() + "." + command.Name();
            if (!_maps.MethodNameToMethdoCode.emplace(key, code).second)
                throw Error("the command {} is registered twice", key);
            _maps.MethodCodeToMethdoInfo.emplace(code, &command);
            _maps.MethodCodeToModuleHash.emplace(code, hash);
            codes.push_back(code++);
        }
    }
}

int32_t ModuleRegistry::HashOf(const std::type_info& type) const {
    if (const int32_t* hash = Find(_maps.TypeToHashMap, std::type_index(type))) return *hash;
    throw ModuleNotFoundException(QualifiedName(type), HashHelper::ComputeHash(QualifiedName(type)));
}

const ModuleType& ModuleRegistry::TypeOf(int32_t hash) const {
    if (const auto* type = Find(_maps.HashToTypeMap, hash)) return **type;
    throw ModuleNotFoundException("", hash);
}

void ModuleRegistry::Migrate(SharedLogicCore& core, SaveMap& states) const {
    if (_migration) _migration(core, states);
}

} // namespace mt
