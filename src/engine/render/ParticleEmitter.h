#pragma once

#include "engine/base/Random.h"
#include "engine/render/Drawable.h"

namespace mt {

/// Throws out short-lived specks along its node's up axis; once born they are on their own in the world. Pairs of
/// numbers are ranges from which each particle draws.
class ParticleEmitter : public Drawable {
public:
    /// A disc faces the camera: smoke, sparks, glows. A chip is a tumbling solid, for a lit material.
    enum class Shape { Disc, Chip };

    ParticleEmitter();
    void Declare(Fields& fields) override;
    void Expose(Operations& operations) override;

    /// Gives the burst, and starts the steady stream afresh.
    void Play();
    /// Ends the stream; the particles in the air live on.
    void Stop();
    void Emit(int count);
    bool IsPlaying() const { return _pendingPlay || _streamLeft > 0 || !_particles.empty(); }
    int ParticleCount() const { return static_cast<int>(_particles.size()); }

    void Submit(DrawQueue& queue) override;

private:
    struct Particle {
        Vec3 position;
        Vec3 velocity;
        /// Euler angles, and their change in a second.
        Vec3 angles;
        Vec3 spin;
        float size;
        float lifetime;
        float age = 0;
    };

    void OnEnable() override;
    void OnDisable() override;
    void OnLateFrame() override;

    Shape _shape = Shape::Disc;
    bool _playsOnEnable = true;
    int _burst = 0;
    /// Particles a second, for `_duration` seconds.
    float _rate = 0;
    float _duration = Infinity;
    /// Half the sides of the box in which particles are born.
    Vec3 _area;
    /// How far from the axis they may head, in degrees: 180 is every way.
    float _spread = 30;
    Vec2 _speed{1};
    Vec2 _lifetime{1};
    Vec2 _size{0.1f};
    /// The most that one turns, in degrees a second.
    float _spin = 0;
    /// Downwards, in metres a second squared.
    float _gravity = 0;
    float _drag = 0;
    // Spread evenly over a particle's life.
    std::vector<Color> _colors{Color::White};
    std::vector<float> _scales{1};

    // Its own, so that how much is on show never changes the game's luck.
    Random _random;
    std::vector<Particle> _particles;
    bool _pendingPlay = false;
    float _streamLeft = 0;
    float _due = 0;
};

} // namespace mt
