#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/logic/SharedCommand.h"

namespace mt {

/// A module class, as the registry lists it.
///
///     ModuleType::Of<TimeModule>("ConcreteSharedLogic.Modules.TimeModule", {{"Reset", &TimeModule::Reset}})
struct ModuleType {
    /// The hash of this text is the module's key in every save, so it never changes with the class's name.
    std::string fullName;
    const std::type_info* type;
    std::unique_ptr<Module> (*create)(SharedLogicCore&);
    std::vector<SharedCommand> commands;

    template <std::derived_from<Module> T>
    static ModuleType Of(std::string fullName, std::vector<SharedCommand> commands = {}) {
        const auto create = [](SharedLogicCore& core) -> std::unique_ptr<Module> { return std::make_unique<T>(core); };
        return {std::move(fullName), &typeid(T), create, std::move(commands)};
    }

    /// The full name's last word.
    std::string SimpleName() const { return fullName.substr(fullName.rfind('.') + 1); }
};

struct SharedLogicHashMaps {
    std::map<int, const SharedCommand*> MethodCodeToMethdoInfo;
    std::map<int, int32_t> MethodCodeToModuleHash;
    std::unordered_map<std::type_index, std::vector<uint16_t>> TypeToMethodCode;
    /// Keyed like "EnergyModule.BuyEnergy".
    std::map<std::string, uint16_t> MethodNameToMethdoCode;
    std::unordered_map<int32_t, const ModuleType*> HashToTypeMap;
    std::unordered_map<std::type_index, int32_t> TypeToHashMap;
};

/// The module classes that cores can create, and the table of their commands. Codes run through the modules in the
/// order given, and through a module's commands by the descending hash of "<full name>.<command>".
class ModuleRegistry {
public:
    /// Brings a loaded save up to date, in place, as the first thing that a new core does.
    using Migration = void (*)(SharedLogicCore& core, SaveMap& states);

    static constexpr uint16_t FirstMethodIndex = 1;

    /// Throws when a class, a hash or a command is listed twice.
    explicit ModuleRegistry(std::vector<ModuleType> types, Migration migration = nullptr);
    ModuleRegistry(const ModuleRegistry&) = delete;
    ModuleRegistry& operator=(const ModuleRegistry&) = delete;

    const std::vector<ModuleType>& Types() const { return _types; }
    const SharedLogicHashMaps& HashMaps() const { return _maps; }

    /// A module's key in the save map. These throw `ModuleNotFoundException`.
    template <class T>
    int32_t HashOf() const {
        return HashOf(typeid(T));
    }
    int32_t HashOf(const std::type_info& type) const;
    const ModuleType& TypeOf(int32_t hash) const;

    void Migrate(SharedLogicCore& core, SaveMap& states) const;

private:
    void CalcMaps();

    std::vector<ModuleType> _types;
    Migration _migration;
    SharedLogicHashMaps _maps;
};

} // namespace mt
