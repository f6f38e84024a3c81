/*
 * Throws out particles, moves them and draws each as a chip or as a quad that faces the camera.
 * Play gives a burst at once and opens a stream that OnLateFrame feeds for the set duration; both
 * go through Emit, which holds to the limit on living particles. Particles live in world space, so
 * they do not follow the node after birth. Submit reads size and colour from each one's age.
 */
#include "engine/render/ParticleEmitter.h"

#include "engine/render/DrawQueue.h"
#include "engine/scene/Scene.h"

namespace mt {
namespace {

constexpr int MaxParticles = 512;

Global<uint64_t> NextSeed;

// Four rim points joined to a tip above and a tip below. The lower faces take the rim points in
// the opposite order, so that they too face outwards.
Global<MeshPtr> Chip{[]() -> MeshPtr {
    const Vec3 rim[] = {{0, 0, 0.6f}, {0.35f, 0, 0.1f}, {0.1f, 0, -0.5f}, {-0.35f, 0, -0.1f}};
    auto mesh = std::make_shared<Mesh>();
    for (int i = 0; i < 4; ++i) {
        mesh->AddFace({Axis::Up * 0.2f, rim[i], rim[(i + 1) % 4]});
        mesh->AddFace({Axis::Up * -0.2f, rim[(i + 1) % 4], rim[i]});
    }
    return mesh;
}};

template <class T>
T Along(const std::vector<T>& stops, float t) {
    // The stops are spread evenly over 0 to 1: with three, t 0.75 gives place 1.5, halfway between
    // the second and third. At least one stop is needed, which Declare checks; with a single one,
    // both ends of the blend are that stop.
    const float place = Clamp01(t) * float(stops.size() - 1);
    const auto first = static_cast<size_t>(place);
    return Lerp(stops[first], stops[std::min(first + 1, stops.size() - 1)], place - float(first));
}

} // namespace

// Each emitter takes a seed of its own, so that emitters made alike do not throw alike.
ParticleEmitter::ParticleEmitter() : Drawable("Materials/Puff"), _random(Random(++*NextSeed).Next()) {}

void ParticleEmitter::Declare(Fields& fields) {
    // Comes before Drawable::Declare, so that whatever is read there about the material has the
    // last word.
    if (fields.Optional("shape", _shape) && _shape == Shape::Chip) SetMaterial(Material::Load("Materials/Chip"));
    Drawable::Declare(fields);
    fields.Optional("playsOnEnable", _playsOnEnable);
    fields.Optional("burst", _burst);
    fields.Optional("rate", _rate);
    fields.Optional("duration", _duration);
    fields.Optional("area", _area);
    fields.Optional("spread", _spread);
    fields.Optional("speed", _speed);
    fields.Optional("lifetime", _lifetime);
    fields.Optional("size", _size);
    fields.Optional("spin", _spin);
    fields.Optional("gravity", _gravity);
    fields.Optional("drag", _drag);
    fields.Optional("colors", _colors);
    fields.Check(!_colors.empty(), "colors", "needs at least one");
    fields.Optional("scales", _scales);
    fields.Check(!_scales.empty(), "scales", "needs at least one");
}

void ParticleEmitter::Expose(Operations& operations) {
    operations.Add("Play", &ParticleEmitter::Play);
    operations.Add("Stop", &ParticleEmitter::Stop);
}

void ParticleEmitter::Play() {
    _pendingPlay = false;
    // Set, not added to: playing again restarts the stream and does not lengthen it.
    _streamLeft = _rate > 0 ? _duration : 0;
    Emit(_burst);
}

// Ends the stream, while particles already out live on to their end.
void ParticleEmitter::Stop() {
    _pendingPlay = false;
    _streamLeft = 0;
}

void ParticleEmitter::Emit(int count) {
    const auto anyWay = [this] {
        return Vec3{_random.Range(-1.f, 1.f), _random.Range(-1.f, 1.f), _random.Range(-1.f, 1.f)};
    };
    const auto within = [this](Vec2 range) { return _random.Range(range.x, range.y); };
    // What does not fit is dropped, not put off: with 500 alive, a call for 50 gives 12.
    for (count = std::min(count, MaxParticles - ParticleCount()); count > 0; --count) {
        // The cosine of the angle from the node's up axis. Picking it evenly spreads headings
        // evenly over the cap, where picking the angle would crowd them at the middle. A spread of
        // 60 degrees gives 0.5 to 1.
        const float rise = within({std::cos(Radians(_spread)), 1});
        const Vec3 heading = Euler(0, within({0, 360}), 0) * Vec3(std::sqrt(std::max(1 - rise * rise, 0.0f)), rise, 0);
        _particles.push_back({.position = Owner().ToWorld(anyWay() * _area),
                              .velocity = Owner().Rotation() * heading * within(_speed),
                              .angles = anyWay() * 180.0f,
                              .spin = anyWay() * _spin,
                              .size = within(_size),
                              .lifetime = within(_lifetime)});
    }
}

void ParticleEmitter::OnEnable() {
    // A pooled effect is often switched on first and put in its place after.
    _pendingPlay = _playsOnEnable;
}

void ParticleEmitter::OnDisable() {
    Stop();
    _particles.clear();
}

void ParticleEmitter::OnLateFrame() {
    const float delta = Time::Delta();
    for (Particle& particle : _particles) {
        particle.age += delta;
        // Dividing by the drag, instead of subtracting a share, slows without ever reversing,
        // however long the frame: a drag of 2 over half a second halves the speed.
        particle.velocity = (particle.velocity - Axis::Up * (_gravity * delta)) / (1 + _drag * delta);
        particle.position += particle.velocity * delta;
        particle.angles += particle.spin * delta;
    }
    // Done before emitting, so that the dead make room for new ones in the same frame.
    std::erase_if(_particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });

    if (_pendingPlay) Play();
    // The last frame of a stream counts just for the time left: 0.04 of a 0.1 second frame, say.
    const float streamed = std::min(delta, _streamLeft);
    _streamLeft -= streamed;
    _due += streamed * _rate;
    // The fraction is carried over. At a rate of 25 and frames of 0.1 seconds, 2.5 are due: 2 come
    // out now, and 3 in the next frame.
    const int count = FloorToInt(_due);
    _due -= float(count);
    Emit(count);
}

void ParticleEmitter::Submit(DrawQueue& queue) {
    // One distance for all, so that they stay together in one draw call.
    const float distance = queue.GetView().ApparentDistance({Owner().Position()});
    for (const Particle& particle : _particles) {
        const float t = particle.age / particle.lifetime;
        const float size = particle.size * Along(_scales, t);
        if (!queue.Shows({particle.position, size})) continue;
        // Chips tumble freely on all axes. Quads take the camera's rotation and roll in the
        // picture plane by the z angle alone.
        const Quat rotation = _shape == Shape::Chip ? Euler(particle.angles)
                                                    : queue.GetView().pose.rotation * Euler(0, 0, particle.angles.z);
        queue.Add({_shape == Shape::Chip ? *Chip : UnitQuad(), *SharedMaterial(),
                   Compose(particle.position, rotation, Vec3(size)), distance, Along(_colors, t)});
    }
}

} // namespace mt
