/*
 * Turns a controller's JSON into an AnimatorController in which names have become indices, so that
 * playing it needs no lookups by name. A file is first merged with the chain of files it builds
 * on. Parameters are then read before clips, and clips before layers, because each step looks up
 * names in the lists filled by the ones before. Mistakes are reported at the JSON value that holds
 * them. State behaviours come from factories, which must be registered before a controller that
 * uses them is loaded.
 */
#include "engine/animation/AnimatorController.h"

#include <map>

#include "engine/base/Resources.h"
#include "engine/base/Text.h"

namespace mt {
namespace {

using Controller = AnimatorController;

// A static inside a function is made on first use, so registering works however early it happens.
auto& BehaviourTypes() {
    static std::map<std::string, std::unique_ptr<StateBehaviour> (*)()> types;
    return types;
}

/// A controller's file, laid over the one that it names in "from".
Json LoadWithBase(std::string_view path, int depth = 0) {
    Json json = Resources::ParseJson(path);
    const Json* from = json.Find("from");
    if (!from) return json;
    // A cycle shows up as too deep a chain. Files at depths 0 to 16 may name a base; one at depth
    // 17 that still does is refused.
    if (depth > 16) from->Fail("the controller contains itself");
    if (!Resources::Exists(from->AsText())) from->Fail("there is no such controller");
    Json base = LoadWithBase(from->AsText(), depth + 1);
    // The base has already lost its own \"from\" in the recursive call. Left in, this one would be
    // copied to the result, where nothing reads it.
    json.Erase("from");
    for (const Json& member : json.Members()) base.Overlay(member.Key(), member);
    return base;
}

class ControllerReader {
public:
    // Good for one call on each reader, as the result is moved out at the end.
    Controller Read(std::string_view path) {
        _controller.path = path;
        const Json json = LoadWithBase(path);
        Fields fields(json);
        for (const Json& parameter : fields.Members("parameters")) ReadParameter(parameter);
        for (const Json& clip : fields.Members("clips")) _controller.clips.push_back(ReadClip(clip));
        for (const Json& layer : fields.Members("layers")) _controller.layers.push_back(ReadLayer(layer));
        // LayerPlayer and Animator count on this: an animator without players would run Begin
        // again on every frame.
        fields.Check(!_controller.layers.empty(), "layers", "at least one is needed");
        fields.RejectUnread();
        return std::move(_controller);
    }

private:
    void ReadParameter(const Json& json) {
        // The kind of the JSON value decides: text marks a trigger, which starts at 0, while true
        // and false become 1 and 0.
        Controller::Parameter parameter{.id = json.Key(), .isTrigger = json.IsText()};
        if (parameter.isTrigger && json.AsText() != "trigger")
            json.Fail("expected a number, true, false or \"trigger\"");
        if (!parameter.isTrigger) parameter.initial = json.IsNumber() ? Parse<float>(json) : json.AsBool();
        _controller.parameters.push_back(parameter);
    }

    Controller::Clip ReadClip(const Json& json) {
        Controller::Clip clip{.name = json.Key()};
        Fields fields(json);
        fields.Required(MT_FIELD(clip.length));
        fields.Check(clip.length > 0, "length", "must be positive");
        fields.Optional(MT_FIELD(clip.loop));
        fields.Optional(MT_FIELD(clip.events));
        // Events are raised in this order within a pass, and those at the same time keep their
        // order in the file.
        std::ranges::stable_sort(clip.events, {}, &Controller::ClipEvent::at);
        for (const Json& bone : fields.Members("bones")) ReadTracks(bone, clip);
        for (const Json& curve : fields.Members("curves")) {
            // A parameter driven by several clips is listed once for each. That does no harm,
            // because PoseRig copies the same sum each time.
            _controller.drivenParameters.push_back(ParameterIndex(curve.Key(), curve));
            // The loop flag must have been read by now, since it decides whether the curve wraps
            // round.
            clip.parameterCurves.emplace_back(_controller.drivenParameters.back(),
                                              Curve<float>::From(curve, clip.loop));
        }
        fields.RejectUnread();
        return clip;
    }

    void ReadTracks(const Json& json, Controller::Clip& clip) {
        auto& bones = _controller.bones;
        // Bones are numbered as they first appear in any clip. With two known, a new name gets
        // index 2, equal to the size, and is then added at that place.
        Controller::Track track{.bone = static_cast<int>(std::ranges::find(bones, json.Key()) - bones.begin())};
        if (track.bone == std::ssize(bones)) bones.push_back(json.Key());

        Fields fields(json);
        // Read before the channels, because each of them pushes a copy of this track with the
        // phase in it.
        fields.Optional(MT_FIELD(track.phase));
        for (const auto& [name, channel] :
             {std::pair("position", Controller::Position), std::pair("rotation", Controller::Rotation),
              std::pair("scale", Controller::Scale)}) {
            if (Json keys; fields.Optional(name, keys)) {
                track.channel = channel;
                track.curve = Curve<Vec3>::From(keys, clip.loop);
                fields.Check(!track.curve.IsEmpty(), name, "at least one key is needed");
                clip.tracks.push_back(track);
            }
        }
        fields.RejectUnread();
    }

    Controller::Layer ReadLayer(const Json& json) {
        Controller::Layer layer{.name = json.Key()};
        Fields fields(json);
        fields.Optional(MT_FIELD(layer.additive));
        // The raw list goes along to the transitions, so that they can name states further down
        // that haven't been read yet.
        const std::span<const Json> states = fields.Members("states");
        fields.Check(!states.empty(), "states", "at least one is needed");
        for (const Json& state : states) layer.states.push_back(ReadState(state, states));
        for (const Json& transition : fields.Items("any"))
            layer.fromAnyState.push_back(ReadTransition(transition, states));
        fields.RejectUnread();
        return layer;
    }

    Controller::State ReadState(const Json& json, std::span<const Json> states) {
        Controller::State state{.name = json.Key()};
        Fields fields(json);
        fields.Optional(MT_FIELD(state.tag));
        fields.Optional(MT_FIELD(state.speed));
        if (Json name; fields.Optional("speedBy", name)) state.speedParameter = ParameterIndex(name.AsText(), name);
        if (Json name; fields.Optional("blendBy", name)) {
            state.blendParameter = ParameterIndex(name.AsText(), name);
            for (const Json& point : fields.Members("clips"))
                state.clips.push_back({NumberInKey(point), ClipIndex(point)});
            fields.Check(!state.clips.empty(), "clips", "at least one is needed");
            // ClipsOf finds the neighbours of a value by binary search, which needs the points in
            // ascending order.
            std::ranges::stable_sort(state.clips, {}, &Controller::BlendPoint::value);
        } else if (fields.Optional("clip", name)) {
            // The value is of no account with a single point: ClipsOf gives that clip whatever it
            // is asked for.
            state.clips.push_back({0, ClipIndex(name)});
        }
        for (const Json& transition : fields.Items("then"))
            state.transitions.push_back(ReadTransition(transition, states));
        for (const Json& settings : fields.Members("behaviours")) {
            const auto* factory = Find(BehaviourTypes(), settings.Key());
            if (!factory) settings.Fail("unknown state behaviour");
            std::unique_ptr<StateBehaviour> behaviour = (*factory)();
            // Qualified, because the member function Read would otherwise hide the free one.
            mt::Read(settings, *behaviour);
            state.behaviours.push_back(std::move(behaviour));
        }
        fields.RejectUnread();
        return state;
    }

    Controller::Transition ReadTransition(const Json& json, std::span<const Json> states) {
        Controller::Transition transition;
        Fields fields(json);
        std::string target;
        fields.Required("to", target);
        // The place in the file serves as the index into layer.states, since ReadLayer adds the
        // states in the same order. A name that isn't found gives the size of the list, which the
        // check refuses.
        transition.target = static_cast<int>(std::ranges::find(states, target, &Json::Key) - states.begin());
        fields.Check(transition.target < std::ssize(states), "to", "there is no such state");
        fields.Optional(MT_FIELD(transition.fade));
        fields.Optional(MT_FIELD(transition.at));
        if (Json when; fields.Optional(MT_FIELD(when)))
            for (const std::string_view condition : Split(when.AsText(), '&'))
                transition.conditions.push_back(ReadCondition(Trim(condition), when));
        // With neither, the transition would be due at once, since an empty list of conditions
        // counts as met.
        fields.Check(transition.at || !transition.conditions.empty(), "to", "needs \"when\" or \"at\"");
        fields.RejectUnread();
        return transition;
    }

    /// "Name", "!Name", or "Name > 0.5" with one of < > == !=.
    Controller::Condition ReadCondition(std::string_view text, const Json& place) const {
        using enum Controller::Condition::Test;
        // Equal to the default value of 0, which is how a false or unset parameter reads.
        if (text.starts_with('!')) return {ParameterIndex(text.substr(1), place), Equal};
        const auto words = Split(text, ' ');
        // A bare name keeps the defaults, which test for anything other than 0.
        Controller::Condition condition{ParameterIndex(words[0], place)};
        if (words.size() == 1) return condition;

        for (const auto& [sign, test] :
             {std::pair("==", Equal), std::pair("!=", NotEqual), std::pair("<", Less), std::pair(">", Greater)}) {
            condition.test = test;
            // The number must use up the whole word, so \"0.5x\" is refused. \"Speed > 0.5\" has
            // three words, matches at the last sign and stores 0.5.
            const char* end = words.back().data() + words.back().size();
            if (words.size() == 3 && words[1] == sign &&
                std::from_chars(words[2].data(), end, condition.value).ptr == end)
                return condition;
        }
        place.Fail(fmt::format("\"{}\" is not a condition", text));
    }

    // The index also fits the values that an Animator holds, because it fills them in the order of
    // this list.
    int ParameterIndex(std::string_view name, const Json& place) const {
        const auto found = std::ranges::find(_controller.parameters, ParameterId(name), &Controller::Parameter::id);
        if (found == _controller.parameters.end()) place.Fail(fmt::format("there is no parameter \"{}\"", name));
        return static_cast<int>(found - _controller.parameters.begin());
    }

    // Finds only clips that are already read, hence their place before the layers.
    int ClipIndex(const Json& name) const {
        const auto found = std::ranges::find(_controller.clips, name.AsText(), &Controller::Clip::name);
        if (found == _controller.clips.end()) name.Fail(fmt::format("there is no clip \"{}\"", name.AsText()));
        return static_cast<int>(found - _controller.clips.begin());
    }

    Controller _controller;
};

} // namespace

void RegisterStateBehaviour(const std::string& name, std::unique_ptr<StateBehaviour> (*factory)()) {
    // Registering a name again replaces its factory.
    BehaviourTypes()[name] = factory;
}

void AnimatorController::ClipEvent::Declare(Fields& fields) {
    fields.Required(MT_FIELD(at));
    // A pass runs from 0 up to but not including 1, so an event at 1 would belong to the start of
    // the next pass.
    fields.Check(at >= 0 && at < 1, "at", "must be at least 0 and less than 1");
    fields.Required(MT_FIELD(call));
    fields.Optional(MT_FIELD(with));
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view path) {
    return Resources::Shared<const Controller>(path,
                                               [](std::string_view file) { return ControllerReader().Read(file); });
}

void Read(const Json& json, std::shared_ptr<const AnimatorController>& controller) {
    // Checked here so that the error points at the value that names the controller.
    if (!Resources::Exists(json.AsText())) json.Fail("there is no such controller");
    controller = AnimatorController::Load(json.AsText());
}

} // namespace mt
