/*
 * Runs the module core against a small registry of test modules and compares its saves byte for
 * byte. Modules come into being when first asked for, either from their saved bytes or with a
 * default state; until then their bytes pass through a save untouched. The tests follow that life
 * cycle through creation, events, saving, failure and closing, then call commands by number with
 * packed arguments. The registry is shared between tests, while each test makes its own cores.
 */
#include "core/HashHelper.h"
#include "core/Hex.h"
#include "core/logic/ModuleRegistry.h"
#include "core/protocol/Messages.h"
#include "support/Test.h"

namespace mt::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

struct Number {
    int32_t Value = 0;

    auto Serialized() { return std::tie(Value); }
};

struct Greeting {};

class Version : public ModuleBase<Number> {
public:
    using ModuleBase::ModuleBase;
};

class Tank : public ModuleBase<Number> {
public:
    using ModuleBase::ModuleBase;

    // Takes off the amount plus the length of the reason, so the result shows that both arguments
    // arrived.
    int Spend(uint8_t amount, std::string_view reason) { return State.Value -= amount + std::ssize(reason); }
    void Fill() { State.Value = 100; }
    void Inspect(const Greeting&) const {}

    int statesSet = 0;
    int greetings = 0;

private:
    void MakeDefaultStateProtected() override {
        State.Value = 50;
        // Pushed while the tank is still being made and before it subscribes in AfterSetState, so
        // its own counter misses this greeting.
        PushEvent(Greeting{});
    }
    void AfterSetState() override {
        // Goes through the core instead of using this, which works only if the core already knows
        // the module at this point.
        ++Get<Tank>().statesSet;
        SharedLogic.EventManager.SubscribeTo(this, &Tank::OnGreeting);
    }
    void OnGreeting(Greeting) { ++greetings; }
};

/// Creates the tank as late as that can happen.
class Latecomer : public ModuleBase<Number> {
public:
    using ModuleBase::ModuleBase;

private:
    // Get creates the tank if nobody has asked for it, and here that happens in the middle of a
    // save.
    void BeforeSerialize() override { State.Value = Get<Tank>().State.Value; }
};

// Stays out of the registry, for the test of unknown modules.
class Stranger : public ModuleBase<Number> {};

// The key under which the tank's state is saved.
constexpr int32_t TankHash = -42445159;

const ModuleRegistry& Registry() {
    // The final callback runs for a new game and stamps it with the current version. That is why a
    // fresh save already holds one module.
    static const ModuleRegistry registry(
        {ModuleType::Of<Tank>("ConcreteSharedLogic.Modules.EnergyModule",
                              {{"BuyEnergy", &Tank::Fill}, {"SpendEnergy", &Tank::Spend}}),
         ModuleType::Of<Version>("SharedLogic.ConcreteSharedLogic.src.Modules.SavesMigrationModule"),
         ModuleType::Of<Latecomer>("Tests.Latecomer",
                                   {{"Set", +[](Latecomer& module, const Number& number) { module.State = number; }}})},
        [](SharedLogicCore& core, SaveMap&) { core.Get<Version>().State.Value = SharedLogicCore::CurrentVersion; });
    return registry;
}

SaveMap Save(SharedLogicCore& core) {
    // SerializedState returns what the last update produced, so the update has to come first.
    core.UpdateSerializedState();
    return Serializer::Deserialize<SaveMap>(core.SerializedState());
}

TEST(SharedLogicCore, ANewGameHoldsOnlyItsVersion) {
    const SharedLogicCore core(Registry());
    // A map with one entry: the key is the version module's hash, the value a two-byte block
    // holding the array 91 05. The user data further down wraps these ten bytes and their hash in
    // an array of two.
    EXPECT_EQ(core.SerializedState(), Hex("81 D2 98 A8 64 DE C4 02 91 05"));
    EXPECT_EQ(core.SerializesHash(), -2103256017);
    EXPECT_EQ(core.SerialisedUserData(), Hex("92 C4 0A 81 D2 98 A8 64 DE C4 02 91 05 D2 82 A2 DC 2F"));
    EXPECT_EQ(SharedLogicCore::ComputeSerialisedStateData(core.SerializedState(), core.SerializesHash()),
              core.SerialisedUserData());
}

TEST(SharedLogicCore, RewritesCreatedModulesAndKeepsAllOtherBytes) {
    // Key 7 belongs to no module and its bytes are not even MessagePack, yet they must survive.
    // The tank's state has a surplus element, which is kept until the tank is created and then
    // dropped: 92 09 C0 becomes 91 09.
    SharedLogicCore core(Registry(), {{7, Hex("C1 FF")}, {TankHash, Hex("92 09 C0")}});
    EXPECT_EQ(Save(core).at(TankHash), Hex("92 09 C0"));

    Tank& tank = core.Get<Tank>();
    EXPECT_EQ(&core.GetByHash(TankHash), &tank);
    EXPECT_EQ(tank.statesSet, 1);
    EXPECT_EQ(Save(core).at(TankHash), Hex("91 09"));
    EXPECT_EQ(Save(core).at(7), Hex("C1 FF"));
}

TEST(SharedLogicCore, SavesAModuleCreatedDuringTheSave) {
    SharedLogicCore core(Registry());
    core.Get<Latecomer>();
    const SaveMap save = Save(core);
    // Hex 32 is the default 50. The tank must appear in the same save that brought it into being,
    // and the latecomer must already hold its value.
    EXPECT_EQ(save.at(TankHash), Hex("91 32"));
    EXPECT_EQ(save.at(Registry().HashOf<Latecomer>()), Hex("91 32"));
}

TEST(SharedLogicCore, AHandlerMayAskForTheModuleWhoseDefaultStateIsBeingMade) {
    SharedLogicCore core(Registry());
    Tracked listener;
    const Tank* seen = nullptr;
    // The handler runs inside MakeDefaultStateProtected. It has to be given the tank under
    // construction; creating another would push the greeting again, without end.
    core.EventManager.SubscribeTo<Greeting>(&listener, [&] { seen = &core.Get<Tank>(); });
    const Tank& tank = core.Get<Tank>();
    EXPECT_EQ(seen, &tank);
}

TEST(SharedLogicCore, AnUnreadableStateFailsEveryTimeAndIsNotOverwritten) {
    for (const Bytes& state : {Hex("91 A1 78"), Hex("")}) {
        SharedLogicCore core(Registry(), {{TankHash, state}});
        EXPECT_THROW(core.CheckSavedStates(), SerializationError);
        EXPECT_THROW(core.Get<Tank>(), SerializationError);
        // The second request must fail like the first: a failed read may not leave behind a
        // half-made module that later calls would get and the next save would write.
        EXPECT_THROW(core.Get<Tank>(), SerializationError);
        EXPECT_EQ(Save(core).at(TankHash), state);
    }
    // Bytes under an unregistered key are not checked, so C1 does no harm here.
    SharedLogicCore readable(Registry(), {{TankHash, Hex("91 09")}, {7, Hex("C1")}});
    EXPECT_NO_THROW(readable.CheckSavedStates());
}

TEST(SharedLogicCore, AStateSavedAsNilStartsAsANewGame) {
    SharedLogicCore core(Registry(), {{TankHash, Hex("C0")}});
    const Tank& tank = core.Get<Tank>();
    EXPECT_EQ(tank.State.Value, 50);
    EXPECT_EQ(Save(core).at(TankHash), Hex("91 32"));
}

TEST(SharedLogicCore, RefusesWhatIsNotRegistered) {
    SharedLogicCore core(Registry());
    const auto missing = [](std::string_view type, int32_t hash) {
        return testing::Throws<ModuleNotFoundException>(
            testing::AllOf(testing::Field(&ModuleNotFoundException::TypeOfModule, type),
                           testing::Field(&ModuleNotFoundException::Hash, hash)));
    };
    EXPECT_THAT([&] { core.GetByHash(0); }, missing("", 0));
    // A request by type can report the type's name and the hash of that name, whereas a request by
    // hash knows no name.
    EXPECT_THAT([&] { core.Get<Stranger>(); }, missing("test::Stranger", HashHelper::ComputeHash("test::Stranger")));
    EXPECT_THAT([&] { core.ProcessCommand(72, Hex("90")); }, testing::ThrowsMessage<MethodNotFoundException>("72"));
    // Two types under one name would share a hash and thus a place in the save.
    EXPECT_THROW(ModuleRegistry({ModuleType::Of<Tank>("A"), ModuleType::Of<Version>("A")}), Error);
}

TEST(SharedLogicCore, AClosedCoreIsDeadAtOnceAndFreedWithItsLastSharer) {
    auto core = std::make_shared<SharedLogicCore>(Registry());
    std::shared_ptr<Tank> shared = core->Share<Tank>();
    const Ref<Tank> tank = shared.get();

    core->EventManager.PushEvent(Greeting{});
    core->Close();
    core->EventManager.PushEvent(Greeting{});
    // The shared pointer still owns the tank, but closing already makes every Ref to it test as
    // false.
    EXPECT_FALSE(tank);
    EXPECT_FALSE(core->Get<Latecomer>().IsAlive());

    core.reset();
    // The object can still be read through the Ref while shared owns it. The count is 1 because
    // the greeting pushed after Close no longer arrived.
    EXPECT_EQ(tank->greetings, 1);
    shared.reset();
    EXPECT_THROW(tank->Fill(), Error);
}

TEST(Commands, AreNumberedByModuleThenByDescendingHash) {
    using testing::Pair;
    EXPECT_THAT(
        Registry().HashMaps().MethodNameToMethdoCode,
        ElementsAre(Pair("EnergyModule.BuyEnergy", 2), Pair("EnergyModule.SpendEnergy", 1), Pair("Latecomer.Set", 3)));
}

TEST(Commands, RunOnDecodedArguments) {
    SharedLogicCore core(Registry());
    // The arguments are 5 and "hi": 50 - (5 + 2) = 43.
    EXPECT_EQ(core.ProcessCommand(1, Hex("92 05 A2 68 69")), Serializer::Serialize(43));
    // A command that returns nothing answers with no bytes. It also fills the tank to 100, which
    // the last check relies on.
    EXPECT_EQ(core.ProceedCommand({.CommandId = 2, .Params = Hex("90")}), Bytes());
    // The outer array is the argument list, the inner one the Number record.
    core.ProcessCommand(3, Hex("91 91 07"));
    EXPECT_EQ(core.Get<Latecomer>().State.Value, 7);

    EXPECT_THAT(ErrorOf([&] { core.ProcessCommand(1, Hex("91 05")); }), HasSubstr("takes 2 arguments, not 1"));
    // FF is -1, which does not fit the uint8_t amount. The call is refused before Spend runs, so
    // the tank stays at 100.
    EXPECT_THROW(core.ProcessCommand(1, Hex("92 FF A0")), SerializationError);
    const Bytes greeting = Hex("91 90");
    EXPECT_THAT(ErrorOf([&] {
                    // Greeting has no Serialized(), so it cannot serve as a command argument.
                    SharedCommand("Inspect", &Tank::Inspect).Run(core.Get<Tank>(), PackedDocument(greeting).Root());
                }),
                HasSubstr("cannot be encoded"));
    EXPECT_EQ(core.Get<Tank>().State.Value, 100);
}

} // namespace
} // namespace mt::test
