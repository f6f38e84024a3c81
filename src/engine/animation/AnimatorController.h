#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/Curve.h"
#include "engine/base/Fields.h"

namespace mt {

class Animator;

/// Names an animator parameter. Keep one as a constant to hash the name only once.
struct ParameterId {
    constexpr ParameterId(std::string_view name) {
        for (const char letter : name) hash = (hash ^ static_cast<uint8_t>(letter)) * 16777619;
    }
    constexpr ParameterId(const char* name) : ParameterId(std::string_view(name)) {}
    ParameterId(const std::string& name) : ParameterId(std::string_view(name)) {}

    bool operator==(const ParameterId&) const = default;

    uint32_t hash = 2166136261;
};

/// Code that a controller attaches to a state. One object serves every animator that uses the controller.
class StateBehaviour {
public:
    virtual ~StateBehaviour() = default;
    virtual void Declare(Fields&) {}
    virtual void OnStateEnter(Animator&) const {}
    /// On every frame in which the state is playing or fading.
    virtual void OnStateUpdate(Animator&) const {}
    /// When the state has faded out.
    virtual void OnStateExit(Animator&) const {}
};

void RegisterStateBehaviour(const std::string& name, std::unique_ptr<StateBehaviour> (*factory)());

template <class... Types>
void RegisterStateBehaviours() {
    (RegisterStateBehaviour(TypeName<Types>(),
                            []() -> std::unique_ptr<StateBehaviour> { return std::make_unique<Types>(); }),
     ...);
}

/// Clips and the state machines that play them, as docs/content.md describes. Times are shares of a clip's length.
struct AnimatorController {
    struct Parameter {
        ParameterId id;
        bool isTrigger = false;
        float initial = 0;
    };

    enum Channel { Position, Rotation, Scale, ChannelCount };

    /// Moves one bone away from its rest pose.
    struct Track {
        int bone = 0;
        Channel channel = Position;
        float phase = 0;
        Curve<Vec3> curve;
    };

    struct ClipEvent {
        void Declare(Fields& fields);

        float at = 0;
        std::string call;
        Json with;
    };

    struct Clip {
        std::string name;
        float length = 1;
        bool loop = false;
        std::vector<Track> tracks;
        std::vector<std::pair<int, Curve<float>>> parameterCurves;
        std::vector<ClipEvent> events;
    };

    struct Condition {
        enum class Test { Equal, NotEqual, Less, Greater };

        int parameter = 0;
        Test test = Test::NotEqual;
        float value = 0;
    };

    struct Transition {
        int target = 0;
        std::vector<Condition> conditions;
        std::optional<float> at;
        float fade = 0.15f;
    };

    struct BlendPoint {
        float value = 0;
        int clip = 0;
    };

    struct State {
        std::string name;
        std::string tag;
        /// One for a plain state; none for a state that leaves the pose to the layers below.
        std::vector<BlendPoint> clips;
        std::optional<int> blendParameter;
        float speed = 1;
        std::optional<int> speedParameter;
        std::vector<Transition> transitions;
        std::vector<std::shared_ptr<const StateBehaviour>> behaviours;
    };

    struct Layer {
        std::string name;
        bool additive = false;
        std::vector<State> states;
        std::vector<Transition> fromAnyState;
    };

    static std::shared_ptr<const AnimatorController> Load(std::string_view path);

    std::string path;
    std::vector<Parameter> parameters;
    /// Those that some clip has a curve for. They read 0 while no such clip plays.
    std::vector<int> drivenParameters;
    /// The names of the nodes that the clips move.
    std::vector<std::string> bones;
    std::vector<Clip> clips;
    std::vector<Layer> layers;
};

void Read(const Json& json, std::shared_ptr<const AnimatorController>& controller);

} // namespace mt
