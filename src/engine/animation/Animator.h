#pragma once

#include "engine/animation/LayerPlayer.h"
#include "engine/scene/Scene.h"

namespace mt {

/// The bones that code asks for; a rig has them under these names.
enum class Bone { Head, Chest, HandL, HandR };

/// Plays a controller on the nodes below it, found by name. Clip events go to the components of its own node. While it
/// is off, the pose and the state stay as they are.
class Animator : public Component {
public:
    /// Raised on every frame after the clips have posed the rig: the time to call `LookAt` and `Reach`.
    Signal<> Posed;

    void Declare(Fields& fields) override { fields.Required("controller", _controller); }

    // A parameter that the controller lacks reads as zero, and setting it does nothing.

    bool Has(ParameterId id) const { return IndexOf(id).has_value(); }
    float GetFloat(ParameterId id) const;
    int GetInt(ParameterId id) const { return RoundToInt(GetFloat(id)); }
    bool GetBool(ParameterId id) const { return GetFloat(id) != 0; }
    void SetFloat(ParameterId id, float value);
    /// Closes in on the value over about `dampTime` seconds, when called on every frame.
    void SetFloat(ParameterId id, float value, float dampTime);
    void SetInt(ParameterId id, int value) { SetFloat(id, static_cast<float>(value)); }
    void SetBool(ParameterId id, bool value) { SetFloat(id, value ? 1 : 0); }
    /// Stays set until a transition uses it, or `SetBool` clears it.
    void SetTrigger(ParameterId id) { SetFloat(id, 1); }

    // A layer that the controller lacks is in no state.

    /// -1 when there is none of that name.
    int LayerIndex(std::string_view name) const;
    /// During a cross-fade, the state being left.
    std::string_view StateName(int layer = 0) const;
    float ClipLength(int layer = 0) const;
    /// Whether the layer is in, or fading into, a state with this tag.
    bool HasTag(std::string_view tag, int layer = 0) const;

    Ref<Node> GetBone(Bone bone) const;

    /// Turns the chest and then the head toward a point, each by its share of what is left to turn.
    void LookAt(Vec3 point, float chestWeight, float headWeight);
    /// Bends the two bones above a hand so that it gets to the goal, or as near as it can, with the elbow toward the
    /// hint.
    void Reach(Bone hand, const Pose& goal, Vec3 elbowHint, float weight);

private:
    struct RigBone {
        Ref<Node> node;
        Pose rest;
        Vec3 restScale;
    };

    void OnEnable() override;
    void OnDisable() override;

    std::vector<float>& Parameters() const;
    std::optional<size_t> IndexOf(ParameterId id) const;
    const LayerPlayer* Player(int layer) const;
    void Begin();
    void Step();
    void PoseRig();
    void Deliver();
    /// Remembers a bone's rotation, to put it back before the next pose.
    Node& Bend(Node& bone);

    std::shared_ptr<const AnimatorController> _controller;
    /// Filled on first use, since parameters may be set before any hook has run.
    mutable std::vector<float> _parameters;
    std::vector<LayerPlayer> _players;
    std::vector<RigBone> _rig;
    mutable std::array<Ref<Node>, 4> _namedBones;
    std::vector<std::pair<Ref<Node>, Quat>> _bent;

    // Working memory, kept between frames.
    std::vector<LayerPlayer::Cue> _cues;
    std::vector<LayerPlayer::BoneOffset> _pose, _poseBelow;
    std::vector<float> _driven;
};

void RegisterAnimationComponents();

} // namespace mt
