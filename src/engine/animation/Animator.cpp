/*
 * Runs a controller's layers once a frame and puts the blended result on the nodes. Step advances
 * the players, writes the pose, raises Posed so that LookAt and Reach can bend bones on top of it,
 * and then hands the gathered cues to state behaviours and to the owner. Parameters are shared by
 * the layers, so one that takes a trigger clears it for those after it. The players and the rig
 * are made in the first live Step; until then, queries about a layer find no state.
 */
#include "engine/animation/Animator.h"

namespace mt {
namespace {

constexpr float MaxLookTurn = 80;

// Multiplying on the left applies the turn in world space, on top of the rotation that the bone
// already has.
void Turn(Node& bone, Vec3 from, Vec3 to) { bone.SetRotation(FromToRotation(from, to) * bone.Rotation()); }

} // namespace

void RegisterAnimationComponents() { RegisterComponents<Animator>(); }

// Needs a controller when the list is empty; callers get past IndexOf first or run from Step.
std::vector<float>& Animator::Parameters() const {
    if (_parameters.empty())
        for (const auto& parameter : _controller->parameters) _parameters.push_back(parameter.initial);
    return _parameters;
}

std::optional<size_t> Animator::IndexOf(ParameterId id) const {
    if (!_controller) return std::nullopt;
    const auto& declared = _controller->parameters;
    const auto found = std::ranges::find(declared, id, &AnimatorController::Parameter::id);
    return found == declared.end() ? std::nullopt : std::optional<size_t>(found - declared.begin());
}

float Animator::GetFloat(ParameterId id) const {
    const auto index = IndexOf(id);
    return index ? Parameters()[*index] : 0;
}

void Animator::SetFloat(ParameterId id, float value) {
    // A NaN stored here would stay for good in a damped parameter, since each new value is blended
    // from the last.
    if (const auto index = IndexOf(id); index && std::isfinite(value)) Parameters()[*index] = value;
}

void Animator::SetFloat(ParameterId id, float value, float dampTime) {
    // The exponential makes the pace independent of the frame rate. With a dampTime of 0.1, a
    // frame of 0.1 seconds covers 1 - 1/e, about 63% of the gap, and two frames of 0.05 cover the
    // same.
    SetFloat(id, dampTime > 0 ? Lerp(GetFloat(id), value, 1 - std::exp(-Time::Delta() / dampTime)) : value);
}

int Animator::LayerIndex(std::string_view name) const {
    for (int index = 0; _controller && index < std::ssize(_controller->layers); ++index)
        if (_controller->layers[index].name == name) return index;
    return -1;
}

const LayerPlayer* Animator::Player(int layer) const {
    return layer >= 0 && layer < std::ssize(_players) ? &_players[layer] : nullptr;
}

std::string_view Animator::StateName(int layer) const {
    return Player(layer) ? Player(layer)->Current().state->name : std::string_view();
}

float Animator::ClipLength(int layer) const {
    const LayerPlayer* player = Player(layer);
    return player ? player->ClipLength(*player->Current().state, _parameters) : 0;
}

bool Animator::HasTag(std::string_view tag, int layer) const {
    const LayerPlayer* player = Player(layer);
    return player && (player->Current().state->tag == tag || (player->Next() && player->Next()->state->tag == tag));
}

Ref<Node> Animator::GetBone(Bone bone) const {
    // The enum value is the index, so the array needs as many places as there are bones. A bone
    // that isn't found is looked up again on the next call.
    Ref<Node>& known = _namedBones[static_cast<size_t>(bone)];
    if (!known) known = Owner().FindDescendant(NameOf(bone));
    return known;
}

void Animator::OnEnable() {
    if (_controller) Frame::On(Stage::Animators).Add(this, &Animator::Step);
}

void Animator::OnDisable() { Frame::On(Stage::Animators).Remove(this); }

// Not done at creation, because the rig may be made by another component's hooks.
void Animator::Begin() {
    // Each player's constructor adds a cue for its first state, so the first Deliver calls
    // OnStateEnter for it.
    for (const auto& layer : _controller->layers) _players.emplace_back(*_controller, layer, _cues);
    for (const std::string& name : _controller->bones) {
        // A missing node still takes a place, because tracks refer to bones by their index in the
        // controller's list.
        RigBone& bone = _rig.emplace_back(RigBone{.node = Owner().FindDescendant(name)});
        if (!bone.node) {
            Log::Error("{} moves the bone \"{}\", which {} lacks", _controller->path, name, Owner().Path());
            continue;
        }
        // Read before anything is posed, as every later pose is an offset from this one.
        bone.rest = {bone.node->LocalPosition(), bone.node->LocalRotation()};
        bone.restScale = bone.node->LocalScale();
    }
}

void Animator::Step() {
    if (!IsLive()) return;
    if (_players.empty()) Begin();
    for (LayerPlayer& player : _players) player.Advance(Time::Delta(), Parameters(), _cues);
    PoseRig();
    Posed.RaiseGuarded();
    Deliver();
}

void Animator::PoseRig() {
    // Undone from the newest to the oldest, so a bone bent twice ends with the rotation it had
    // before the first bend.
    for (; !_bent.empty(); _bent.pop_back())
        if (const auto& [bone, rotation] = _bent.back(); bone) bone->SetLocalRotation(rotation);

    _pose.assign(_rig.size(), LayerPlayer::AtRest);
    _driven.assign(_parameters.size(), 0);
    for (const LayerPlayer& player : _players) {
        // Sample adds to the pose while it measures offsets from the layers below, so those need a
        // copy that stays still.
        _poseBelow = _pose;
        player.Sample(_parameters, _poseBelow, _pose, _driven);
    }
    // Curves win over SetFloat here. Transitions see the new values in the next frame's Advance.
    for (const int parameter : _controller->drivenParameters) _parameters[parameter] = _driven[parameter];

    for (size_t i = 0; i < _rig.size(); ++i) {
        const auto& [node, rest, restScale] = _rig[i];
        if (!node) continue;
        const auto& [position, angles, scale] = _pose[i];
        node->SetLocalPosition(rest.position + position);
        node->SetLocalRotation(rest.rotation * Euler(angles));
        node->SetLocalScale(restScale * scale);
    }
}

void Animator::Deliver() {
    for (const auto& [entered, exited, event] : _cues) {
        // A handler may have destroyed this component, so this is asked again before each cue.
        if (!IsAlive()) break;
        if (entered)
            for (const auto& behaviour : entered->behaviours) Guarded([&] { behaviour->OnStateEnter(*this); });
        if (exited)
            for (const auto& behaviour : exited->behaviours) Guarded([&] { behaviour->OnStateExit(*this); });
        if (event) Owner().Send(event->call, event->with);
    }
    _cues.clear();

    for (const LayerPlayer& player : _players)
        for (const auto* playing : {&player.Current(), player.Next()})
            if (playing && IsAlive())
                for (const auto& behaviour : playing->state->behaviours)
                    Guarded([&] { behaviour->OnStateUpdate(*this); });
}

Node& Animator::Bend(Node& bone) {
    _bent.emplace_back(bone, bone.LocalRotation());
    return bone;
}

void Animator::LookAt(Vec3 point, float chestWeight, float headWeight) {
    const Ref<Node> head = GetBone(Bone::Head);
    if (!head) return;
    // The turn is measured afresh for the head after the chest has carried it along. With a point
    // 60 degrees off and weights of 0.5 and 1, the chest turns 30 and the head about the 30 that
    // remain.
    for (const auto& [bone, weight] : {std::pair(GetBone(Bone::Chest), chestWeight), std::pair(head, headWeight)}) {
        if (!bone) continue;
        const Quat turn = FromToRotation(head->Forward(), point - head->Position());
        Bend(*bone).SetRotation(Slerp(Quat(), RotateTowards(Quat(), turn, MaxLookTurn), weight) * bone->Rotation());
    }
}

void Animator::Reach(Bone which, const Pose& goal, Vec3 elbowHint, float weight) {
    const Ref<Node> hand = GetBone(which);
    if (!hand || weight <= 0 || !hand->Parent() || !hand->Parent()->Parent()) return;
    Node& forearm = Bend(*hand->Parent());
    Node& arm = Bend(*forearm.Parent());

    const Vec3 shoulder = arm.Position();
    const float upper = glm::distance(shoulder, forearm.Position());
    const float lower = glm::distance(forearm.Position(), hand->Position());
    const Vec3 toGoal = Lerp(hand->Position(), goal.position, weight) - shoulder;
    // A goal beyond the arm's full length leaves the elbow straight.
    const float span = std::min(glm::length(toGoal), upper + lower);
    if (span < 1e-4f) return;

    // The elbow lies on a circle round the line from the shoulder to the goal; the hint picks the point.
    const Vec3 along = Normalized(toGoal);
    const Vec3 toHint = Lerp(forearm.Position(), elbowHint, weight) - shoulder;
    // Taking away the part along the line leaves the direction at right angles to it.
    const Vec3 outward = Normalized(toHint - along * glm::dot(toHint, along));
    // The law of cosines gives how far along the line the elbow lies. Bones of 3 and 4 with a span
    // of 5 give 1.8, and the elbow then stands 2.4 outward. The clamp keeps the square root below
    // from going negative when the goal is too near.
    const float depth = std::clamp((upper * upper - lower * lower + span * span) / (2 * span), -upper, upper);
    // Taken before the arm turns, since that would carry the hand's rotation with it.
    const Quat handRotation = Slerp(hand->Rotation(), goal.rotation, weight);

    Turn(arm, forearm.Position() - shoulder, along * depth + outward * std::sqrt(upper * upper - depth * depth));
    // Must follow the arm's turn, which has moved both the forearm and the hand.
    Turn(forearm, hand->Position() - forearm.Position(), shoulder + toGoal - forearm.Position());
    Bend(*hand).SetRotation(handRotation);
}

} // namespace mt
