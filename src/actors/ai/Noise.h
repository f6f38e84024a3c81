#pragma once

#include <array>

#include "actors/commands/Command.h"

namespace mt {

class FirstPersonControl;

/// Hears while it is enabled, through a solid collider on its own node.
class AbstractNoizable : public Component {
public:
    virtual void Listen() = 0;
};

/// One pulse of noise round a node.
class CmdNoize : public ICommand {
public:
    CmdNoize(Node& source, float radius, LayerMask layers) : _source(source), _radius(radius), _layers(layers) {}

    void Execute() override;
    void Undo() override {}

private:
    Ref<Node> _source;
    float _radius;
    LayerMask _layers;
    std::array<Ref<Collider>, 100> _hits;
};

/// Makes a noise when a clip or an event asks for one.
class Noizer : public Component {
public:
    void Declare(Fields& fields) override;
    void Expose(Operations& operations) override { operations.Add("MakeNoize", &Noizer::MakeNoize); }

    void MakeNoize();

protected:
    float _radius = 5;

private:
    LayerMask _layers;
    std::optional<CmdNoize> _noizeCommand;
};

/// The player can be heard whenever he is not crouching, even standing still.
class StepNoizer : public Noizer {
public:
    StepNoizer() { _radius = 15; }

private:
    void OnStart() override;
    void OnLateFrame() override;

    Ref<FirstPersonControl> _firstPersonControl;
};

} // namespace mt
