// The sun, the sky's colours and the haze.

uniform vec3 uEye;
uniform float uTime;

uniform vec3 _lightMain;
uniform vec3 _ambientColor;
uniform vec3 _shadowColor;
uniform vec3 _bounceColor;
uniform float _lightPower;
uniform vec3 _skyColor;
uniform vec3 _fogColor;
uniform vec3 _fogSunColor;
uniform float _fogDistance;

vec3 TowardsSun() { return normalize(_lightMain); }

// What reaches a face in the shade: cool light from the sky, warm light from the ground.
vec3 ShadeLight(vec3 normal) {
    // Faces that are turned from the sun differ a little too, or the shade would have no form.
    float form = 0.94 + 0.12 * dot(normal, TowardsSun());
    return mix(_bounceColor, _shadowColor, smoothstep(-0.9, 0.4, normal.y)) * form;
}

// What the sun adds to that.
vec3 SunLight(float facing) {
    float lit = clamp(facing, 0.0, 1.0);
    return max(_ambientColor * _lightPower - _shadowColor, 0.0) * lit * (1.55 - 0.4 * lit);
}

vec3 HazeColor(vec3 direction) {
    float sunward = max(dot(direction, TowardsSun()), 0.0);
    return mix(_fogColor, _fogSunColor, sunward * sunward * sunward);
}

// The air is thinner for an eye that looks down through it.
float HazeAmount(vec3 ray) {
    float thickness = max(length(ray) - 1.2 * abs(ray.y), 0.0) * _fogDistance * 0.055;
    return 1.0 - exp(-thickness * sqrt(thickness));
}

// Far land turns blue before it turns pale.
vec3 AirColor(vec3 direction, float haze) { return mix(_skyColor, HazeColor(direction), 0.68 + 0.32 * haze); }

vec3 SkyColor(vec3 direction) {
    float low = 1.0 - max(direction.y, 0.0);
    float squared = low * low;
    vec3 middle = mix(_skyColor, _fogColor * vec3(0.62, 0.9, 1.0), squared * low * 0.8);
    return mix(middle, HazeColor(direction), squared * squared * squared * squared * squared);
}
