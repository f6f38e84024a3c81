#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

// Private to this folder.

namespace mt {

/// Owns the nodes and tasks, and runs the frame. Memory is only ever freed between the frame's stages, so within one a
/// plain pointer to a node, component or task stays good.
class World {
public:
    static constexpr float HeldProgress = 0.9f;

    struct Load {
        std::string name;
        bool held = false;
        float progress = 0;
    };

    static World& Get();
    static std::string ScenePath(std::string_view name) { return "Scenes/" + std::string(name); }

    World();

    /// An empty handle means the top; one whose node has been freed throws.
    Node& ParentOrTop(const Ref<Node>& parent) const { return parent.Identity() ? *parent : *_top; }
    bool IsTop(const Node& node) const { return &node == _top.get(); }

    void Step(float seconds);
    void SwitchScene(const std::string& name);
    void SetPaused(bool now);
    void Quit();
    void Shutdown();

    std::vector<Ref<Component>> pendingStarts;
    std::vector<Component*> pendingDestroyHooks;
    std::vector<std::unique_ptr<Node>> deadNodes;
    std::vector<std::unique_ptr<Component>> deadComponents;
    std::vector<std::unique_ptr<Task>> tasks;
    std::array<Signal<>, static_cast<size_t>(Stage::Drawing) + 1> stages;
    Node* nodeBeingRead = nullptr;

    std::string sceneName;
    std::optional<Load> load;
    Signal<const std::string&> sceneChanged;
    Signal<const std::string&> sceneLoadFailed;
    /// The time of the last change of scene, until what it left free has been given back.
    std::optional<double> switchedAt;

    float delta = 0;
    float unscaledDelta = 0;
    float timeScale = 1;
    double time = 0;
    double unscaledTime = 0;
    int64_t frameCount = 0;

    bool inFrame = false;
    bool paused = false;
    bool hurried = false;
    bool quitRequested = false;
    bool hasQuit = false;

private:
    /// The started components that may have one kind of step, in step order.
    struct Steppers {
        void (Component::*step)();
        bool Component::*hasStep;
        std::vector<Ref<Component>> members;
        std::vector<Ref<Component>> joining;
    };

    static bool StepsEarlier(const Ref<Component>& a, const Ref<Component>& b);

    void RunStarts();
    void RunStage(Stage stage);
    void RunSteps(Steppers& steppers);
    void RunTasks(void (Task::*advance)());
    void FreeTheDead();
    void AdvanceLoad();
    void AdvanceLoadOrTell();
    void DestroyTopNodes(bool keptToo);

    std::unique_ptr<Node> _top;
    Steppers _frameSteps{&Component::OnFrame, &Component::_hasFrameStep};
    Steppers _lateSteps{&Component::OnLateFrame, &Component::_hasLateStep};
};

} // namespace mt
