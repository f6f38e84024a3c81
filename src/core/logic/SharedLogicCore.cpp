/*
 * Creates modules on demand from their saved bytes and folds their states back into one encoded
 * save. A request by class or by hash ends in `Get`, which hands out the existing module or has
 * `CreateModule` build it. `_savedSates` feeds the modules that are not created yet, and
 * `UpdateSerializedState` overwrites the entries of those that are.
 */
#include "core/logic/SharedLogicCore.h"

#include "core/HashHelper.h"
#include "core/logic/ModuleRegistry.h"
#include "core/protocol/Messages.h"

namespace mt {

ModuleNotFoundException::ModuleNotFoundException(std::string typeOfModule, int32_t hash)
    : Error("no module is registered as {}", typeOfModule.empty() ? std::to_string(hash) : typeOfModule),
      TypeOfModule(std::move(typeOfModule)),
      Hash(hash) {}

SharedLogicCore::SharedLogicCore(const ModuleRegistry& registry, SaveMap states)
    : Registry(registry), _savedSates(std::move(states)) {
    // Comes before the first encoding, so that the results already hold the migrated states.
    // `Share` would throw during this call, because no `shared_ptr` owns the core yet.
    Registry.Migrate(*this, _savedSates);
    UpdateSerializedState();
}

SharedLogicCore::~SharedLogicCore() = default;

Module& SharedLogicCore::Get(const std::type_info& type) {
    Module* const* created = Find(_modulesByType, std::type_index(type));
    return created ? **created : CreateModule(type);
}

Module& SharedLogicCore::GetByHash(int32_t hash) { return Get(*Registry.TypeOf(hash).type); }

void SharedLogicCore::CheckSavedStates() {
    const auto& types = Registry.HashMaps().HashToTypeMap;
    for (const auto& [hash, saved] : _savedSates) {
        const ModuleType* const* type = Find(types, hash);
        if (!type || _modulesByType.contains(*(*type)->type)) continue;
        // A module only reads its state in its constructor's wake; a stand-in that is never registered tries it.
        const std::unique_ptr<Module> standIn = (*type)->create(*this);
        // Retired before it reads, so that handles to it test as absent even while it exists.
        standIn->Retire();
        try {
            standIn->SetState(saved);
        } catch (const SerializationError& error) {
            throw SerializationError("the saved {} cannot be read: {}", (*type)->SimpleName(), error.what());
        }
    }
}

Module& SharedLogicCore::CreateModule(const std::type_info& type) {
    const int32_t hash = Registry.HashOf(type);
    std::unique_ptr<Module> owned = Registry.TypeOf(hash).create(*this);
    Module& module = *owned;
    // Code that still runs after `Close` may ask for a new module, which then starts out retired
    // like the others.
    if (!IsAlive()) module.Retire();

    // Making a default state may push an event whose handler asks for this very module.
    _modulesByType.emplace(type, &module);
    try {
        if (const Bytes* saved = Find(_savedSates, hash))
            module.SetState(*saved);
        else
            module.MakeDefaultStateProtected();
    } catch (...) {
        // Takes back the early entry before `owned` deletes the module; otherwise the next `Get`
        // would follow a dangling pointer.
        _modulesByType.erase(type);
        throw;
    }
    // Listed only once its state is set, so a module that was created in the meantime stands
    // before it.
    _modules.push_back({hash, std::move(owned)});
    module.AfterSetState();
    return module;
}

void SharedLogicCore::Close() {
    Retire();
    for (const CreatedModule& created : _modules) created.module->Retire();
}

// Runs the hooks of all modules before it encodes the first state, since a hook may still change a
// module other than its own. A module that a hook creates joins the end of the list and gets its
// turn in the same loop.
void SharedLogicCore::UpdateSerializedState() {
    // By index, because a hook may create another module. NOLINTNEXTLINE(modernize-loop-convert)
    for (size_t i = 0; i < _modules.size(); ++i) _modules[i].module->BeforeSerialize();
    // A late game encodes in half a millisecond, less than it takes to start a thread for each module.
    for (const auto& [hash, module] : _modules) _savedSates[hash] = module->GetSerializedState();

    _serializedState.DataByteArray = Serializer::Serialize(_savedSates);
    _serializedState.DataHash = HashHelper::ComputeHash(_serializedState.DataByteArray);
    _serialisedUserData = Serializer::Serialize(_serializedState);
}

Bytes SharedLogicCore::ComputeSerialisedStateData(ByteView dataByteArray, int32_t dataHash) {
    return Serializer::Serialize(StructSaveData{ToBytes(dataByteArray), dataHash});
}

Bytes SharedLogicCore::ProcessCommand(int commandCode, ByteView data) {
    const SharedLogicHashMaps& maps = Registry.HashMaps();
    const auto* command = Find(maps.MethodCodeToMethdoInfo, commandCode);
    if (!command) throw MethodNotFoundException(std::to_string(commandCode));
    // Creates the module if this is its first use. `at` finds any code that passed the check
    // above, because `CalcMaps` fills both maps together.
    Module& module = GetByHash(maps.MethodCodeToModuleHash.at(commandCode));
    return (*command)->Run(module, PackedDocument(data).Root());
}

Bytes SharedLogicCore::ProceedCommand(const CommandData& data) { return ProcessCommand(data.CommandId, data.Params); }

} // namespace mt
