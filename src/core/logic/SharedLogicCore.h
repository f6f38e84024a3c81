#pragma once

#include <cstdint>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/logic/EventManager.h"
#include "core/protocol/SaveRecords.h"
#include "engine/base/Error.h"
#include "engine/base/Ref.h"

namespace mt {

class Module;
class ModuleRegistry;
struct CommandData;

class ModuleNotFoundException : public Error {
public:
    ModuleNotFoundException(std::string typeOfModule, int32_t hash);

    /// Empty when the module was asked for by hash.
    std::string TypeOfModule;
    int32_t Hash;
};

class MethodNotFoundException : public Error {
public:
    using Error::Error;
};

/// One game: the rule modules, their saved states and their event bus. A module is created when it is first asked for;
/// until then its saved bytes pass from save to save untouched, as do entries that belong to no module.
/// Made with `std::make_shared`. Several cores can exist at once.
class SharedLogicCore : public Tracked, public std::enable_shared_from_this<SharedLogicCore> {
public:
    /// The version of the saves that this build writes.
    static constexpr uint16_t CurrentVersion = 5;

    /// Migrates the states and encodes them once. The registry must outlive the core.
    explicit SharedLogicCore(const ModuleRegistry& registry, SaveMap states = {});
    ~SharedLogicCore() override;

    /// Throws, and leaves the module uncreated, when its saved state cannot be read.
    template <class T>
    T& Get() {
        return static_cast<T&>(Get(typeid(T)));
    }
    Module& Get(const std::type_info& type);
    Module& GetByHash(int32_t hash);
    /// Throws what a module would throw when it is first asked for, if it cannot read its saved state. Creates none.
    void CheckSavedStates();

    /// For whoever keeps a module beyond the call: the pointer holds the whole core in memory.
    template <class T>
    std::shared_ptr<T> Share() {
        return {shared_from_this(), &Get<T>()};
    }

    /// Ends this game. Handles to the core and its modules test as absent from now on and the modules hear no more
    /// events, but code that is still running in them, or shares them, can finish.
    void Close();

    /// Encodes the created modules afresh, which changes the three results below.
    void UpdateSerializedState();
    /// The encoded save map.
    const Bytes& SerializedState() const { return _serializedState.DataByteArray; }
    int32_t SerializesHash() const { return _serializedState.DataHash; }
    /// The two as an encoded `StructSaveData`, ready to upload.
    const Bytes& SerialisedUserData() const { return _serialisedUserData; }
    static Bytes ComputeSerialisedStateData(ByteView dataByteArray, int32_t dataHash);

    /// Runs a command of the registry's table on an encoded array of arguments. Gives the encoded result, or no bytes
    /// when there is none. Kept for a logged command to be replayed; the game itself calls the modules directly.
    Bytes ProcessCommand(int commandCode, ByteView data);
    Bytes ProceedCommand(const CommandData& data);

    const ModuleRegistry& Registry;
    mt::EventManager EventManager;

private:
    struct CreatedModule {
        int32_t hash;
        std::unique_ptr<Module> module;
    };

    Module& CreateModule(const std::type_info& type);

    /// In the order of creation.
    std::vector<CreatedModule> _modules;
    std::unordered_map<std::type_index, Module*> _modulesByType;
    SaveMap _savedSates;
    StructSaveData _serializedState;
    Bytes _serialisedUserData;
};

} // namespace mt
