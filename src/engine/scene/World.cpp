#include "engine/scene/World.h"

#include "engine/base/Global.h"
#include "engine/platform/Device.h"
#include "engine/scene/Blueprint.h"

namespace mt {
namespace {

constexpr float LongestFrame = 0.1f;
constexpr double SettlingSeconds = 1;

Global<World> world;

} // namespace

World& World::Get() { return *world; }

World::World() : _top(new Node("")) { _top->_active = true; }

void World::Step(float seconds) {
    if (inFrame) throw Error("a frame cannot be run from inside a frame");
    if (hasQuit) return;
    inFrame = true;
    hurried = false;
    ++frameCount;
    unscaledDelta = std::clamp(seconds, 0.0f, LongestFrame);
    delta = unscaledDelta * timeScale;
    unscaledTime += unscaledDelta;
    time += delta;

    stages[static_cast<size_t>(Stage::Input)].RaiseGuarded();
    stages[static_cast<size_t>(Stage::Pointers)].RaiseGuarded();
    RunSteps(_frameSteps);
    RunTasks(&Task::Advance);
    RunStage(Stage::Agents);
    RunStage(Stage::Contacts);
    RunStage(Stage::Animators);
    RunSteps(_lateSteps);
    RunStage(Stage::Effects);
    RunStage(Stage::Layout);
    RunStage(Stage::Drawing);
    RunTasks(&Task::AdvanceAtEndOfFrame);
    FreeTheDead();

    if (quitRequested)
        Quit();
    else if (load)
        AdvanceLoadOrTell();
    // What the old scene and the building of the new one left free would go on counting against the process. It is
    // given back once the new scene has settled and shown itself; a scene that loads another, as a loading screen does,
    // waits for that one, which would only take the memory again.
    if (switchedAt && unscaledTime > *switchedAt + SettlingSeconds && !load) {
        switchedAt.reset();
        Device::ReleaseFreedMemory();
    }
    inFrame = false;
}

bool World::StepsEarlier(const Ref<Component>& a, const Ref<Component>& b) { return a->StepOrder() < b->StepOrder(); }

void World::RunStarts() {
    while (!pendingStarts.empty()) {
        std::vector<Ref<Component>> batch = std::exchange(pendingStarts, {});
        std::erase_if(batch, [](const Ref<Component>& component) { return !component; });
        std::ranges::stable_sort(batch, StepsEarlier);
        for (const Ref<Component>& component : batch) {
            // One that is off by now asks again when it is enabled.
            if (!component->_live || std::exchange(component->_started, true)) continue;
            _frameSteps.joining.push_back(component);
            _lateSteps.joining.push_back(component);
            Guarded([&] { component->OnStart(); });
        }
    }
}

void World::RunStage(Stage stage) {
    RunStarts();
    stages[static_cast<size_t>(stage)].RaiseGuarded();
}

void World::RunSteps(Steppers& steppers) {
    RunStarts();
    auto& members = steppers.members;
    const bool grown = !steppers.joining.empty();
    std::ranges::move(std::exchange(steppers.joining, {}), std::back_inserter(members));
    std::erase_if(members,
                  [&](const Ref<Component>& component) { return !component || !(*component.*steppers.hasStep); });
    if (grown) std::ranges::stable_sort(members, StepsEarlier);

    for (const Ref<Component>& component : members) {
        if (component->_live) Guarded([&] { (*component.*steppers.step)(); });
        RunStarts();
    }
}

void World::RunTasks(void (Task::*advance)()) {
    // Tasks that are added meanwhile wait for the next round. NOLINTNEXTLINE(modernize-loop-convert): the list grows.
    for (size_t i = 0, count = tasks.size(); i < count; ++i) {
        RunStarts();
        Task& task = *tasks[i];
        if (task.IsAlive() && !task.HasOwners()) task.Stop();
        if (task.IsAlive()) Guarded([&] { (task.*advance)(); });
    }
}

void World::FreeTheDead() {
    // Hooks and destructors may destroy more.
    do {
        while (!pendingDestroyHooks.empty())
            for (Component* component : std::exchange(pendingDestroyHooks, {})) component->RunDestroyHook();

        // Routines go first, since their variables may refer to their components.
        std::vector<std::unique_ptr<Task>> ended;
        for (auto& task : tasks)
            if (!task->IsAlive() || !task->HasOwners()) ended.push_back(std::move(task));
        std::erase(tasks, nullptr);
        ended.clear();
    } while (!pendingDestroyHooks.empty());

    const auto nodes = std::exchange(deadNodes, {});
    const auto components = std::exchange(deadComponents, {});
}

void World::AdvanceLoadOrTell() {
    std::string failure;
    try {
        AdvanceLoad();
        return;
    } catch (const std::exception& error) {
        failure = error.what();
    }
    Log::Write(LogLevel::Exception, failure);
    sceneLoadFailed.RaiseGuarded(failure);
}

void World::AdvanceLoad() {
    if (load->progress < HeldProgress) {
        // A scene that cannot be read is given up.
        Load reading = *std::exchange(load, std::nullopt);
        Blueprint::Load(ScenePath(reading.name));
        reading.progress = HeldProgress;
        load = std::move(reading);
    } else if (!load->held) {
        SwitchScene(std::exchange(load, std::nullopt)->name);
    }
}

void World::SwitchScene(const std::string& name) {
    // Built first, so that bad content leaves the old scene standing.
    const std::unique_ptr<Node> scene = Assembly::Build(Blueprint::Load(ScenePath(name)));
    if (!scene->_components.empty()) throw ContentError("{}.json: a scene's root takes no components", ScenePath(name));

    DestroyTopNodes(false);
    sceneName = name;

    std::vector<Ref<Component>> components;
    for (auto& child : std::exchange(scene->_children, {})) {
        Node& node = *child;
        _top->Adopt(std::move(child));
        node.SpreadActivity(components);
    }
    Node::CatchUp(components);
    sceneChanged.RaiseGuarded(sceneName);
    switchedAt = unscaledTime;
}

void World::DestroyTopNodes(bool keptToo) {
    // The second round takes what the hooks of the first have made.
    for (int round = 0; round < 2; ++round) {
        for (const Ref<Node>& node : _top->Children())
            if (keptToo || !node->_kept) node->Destroy();
        FreeTheDead();
    }
}

void World::SetPaused(bool now) {
    if (std::exchange(paused, now) == now) return;
    for (const Ref<Component>& component : _top->GetAllInChildren<Component>())
        if (component) Guarded([&] { component->OnPause(now); });
}

void World::Quit() {
    if (std::exchange(hasQuit, true)) return;
    for (const Ref<Component>& component : _top->GetAllInChildren<Component>())
        if (component) Guarded([&] { component->OnQuit(); });
}

void World::Shutdown() {
    // The end, also where no quit came first: hooks that run now must not bring anything back.
    hasQuit = true;
    for (const auto& task : tasks) task->Stop();
    DestroyTopNodes(true);
}

float Time::Delta() { return world->delta; }
float Time::UnscaledDelta() { return world->unscaledDelta; }
double Time::Now() { return world->time; }
double Time::UnscaledNow() { return world->unscaledTime; }
int64_t Time::FrameCount() { return world->frameCount; }
float Time::Scale() { return world->timeScale; }
void Time::SetScale(float scale) { world->timeScale = std::max(scale, 0.0f); }

Signal<>& Frame::On(Stage stage) { return world->stages[static_cast<size_t>(stage)]; }
void Frame::Step(float seconds) { world->Step(seconds); }
void Frame::SetPaused(bool paused) { world->SetPaused(paused); }
bool Frame::IsPaused() { return world->paused; }
void Frame::Hurry() { world->hurried = true; }
bool Frame::IsHurried() { return world->hurried || world->load; }
void Frame::RequestQuit() { world->quitRequested = true; }
void Frame::Quit() { world->Quit(); }
bool Frame::HasQuit() { return world->hasQuit; }

} // namespace mt
