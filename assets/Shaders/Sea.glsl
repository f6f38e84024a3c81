// The depth and the distance to land come from a chart (see ShoreChart.h), not from the depth buffer, so the shore
// looks the same at every quality.
#include "Include/Air"

#if defined(SHADOWS) && DETAIL >= 400
#define SHADED
#include "Include/Shadow"
#endif

varying vec3 vWorld;
varying vec4 vHaze;

#ifdef VERTEX
#include "Include/Vertex"

void main() {
    vec3 world = WorldPosition();
    float haze = HazeAmount((world - uEye) * 0.3) * 0.6;
    vHaze = vec4(AirColor(normalize(world - uEye), haze), haze);
    vWorld = world;
    // The sheet floats a little high, and the waves wash in and out within it.
    world.y += 0.06;
    gl_Position = uViewProjection * vec4(world, 1.0);
    // The horizon lies beyond any camera's reach.
    gl_Position.z = min(gl_Position.z, gl_Position.w * 0.999999);
#ifdef SHADED
    LocateShadow(world, vec3(0.0, 1.0, 0.0));
#endif
}

#else

out vec4 fragment;
uniform sampler2D _shore;
uniform sampler2D _ripples;
uniform vec4 _shoreArea;
uniform vec3 _shallowColor;
uniform vec3 _lagoonColor;
uniform vec3 _deepColor;
uniform vec3 _foamColor;
uniform float _waveSize;

float Fade(float from, float to, float value) { return 1.0 - smoothstep(from, to, value); }

void main() {
    vec2 chart = texture(_shore, (vWorld.xz - _shoreArea.xy) * _shoreArea.zw).rg;
    float stillDepth = chart.r * 8.0 - 0.5;
    float offshore = chart.g * 24.0 / _waveSize;

    vec2 place = vWorld.xz / _waveSize;
    vec4 swell = texture(_ripples, place * 0.026 + uTime * vec2(0.01, 0.005));
    vec4 ripple = texture(_ripples, place * 0.19 + (swell.rg - 0.5) * 0.06 - uTime * vec2(0.025, 0.04));
    vec2 slope = swell.rg + ripple.rg - 1.0;

    // Each wave runs in as a line of foam, and then up the sand.
    float beat = uTime * 0.16 + swell.a * 0.3 + dot(place, vec2(0.011, 0.017));
    float wave = fract(beat + offshore * 0.24);
    float wash = abs(fract(beat + 0.3) - 0.5) * 2.0;
    float depth = stillDepth + 0.05 - 0.13 * wash * wash * (3.0 - 2.0 * wash);

    vec3 color = mix(_shallowColor, _lagoonColor, smoothstep(0.0, 1.5, depth));
    color = mix(color, _deepColor, smoothstep(1.2, 5.5, depth));
    // A slanting look goes through more water.
    vec3 ray = normalize(vWorld - uEye);
    float clear = clamp(1.0 - depth * (0.22 + 0.06 / (0.01 + abs(ray.y))), 0.0, 1.0);
    float cover = 1.0 - 0.52 * clear * clear * clear;

    vec3 normal = normalize(vec3(-slope.x * 0.3, 1.0, -slope.y * 0.3));
    color *= 1.0 + dot(slope, vec2(0.14, -0.11));
    float grazing = 1.0 - clamp(dot(-ray, normal), 0.0, 1.0);
    grazing *= grazing;
    float mirror = 0.34 * grazing * grazing * grazing;
    color = mix(color, mix(_skyColor, vHaze.rgb, 0.55), mirror);
    cover += (1.0 - cover) * mirror;

    // A net of light on the sand.
    float net = Fade(0.0, 0.16, ripple.b) * Fade(0.6, 3.0, depth) * 0.13 * (0.3 + swell.a);
    float glint = smoothstep(0.994, 0.999, dot(reflect(ray, normal), TowardsSun())) * 0.85;
    float crest = smoothstep(0.66, 0.72, dot(slope, vec2(0.7, -0.55))) * 0.22;

    float edge = max(0.5 * Fade(0.01, 0.03, depth) + 0.6 * Fade(0.02, 0.2, depth), Fade(0.1, 1.1, offshore) * 0.7);
    float breaker = smoothstep(0.0, 0.025, wave) * Fade(0.0, 0.55, wave) * Fade(1.0, 8.0, offshore);
    float froth = max(edge, breaker * 0.85);
    float foam = smoothstep(0.0, 0.07, froth * froth - 0.1 - ripple.b * 0.6 + (ripple.a - 0.5) * 0.25) * min(0.35 + froth * 0.7, 0.95);

    float sun = 1.0;
#ifdef SHADED
    sun = Sunlit();
#endif
    vec4 water = vec4(color, 1.0) * cover;
    water = mix(water, vec4(_foamColor, 1.0), max(foam, (max(glint, crest) + net) * sun));
    water.rgb *= mix(_shadowColor * 0.5 + 0.45, vec3(1.0), sun);
    water.rgb = mix(water.rgb, vHaze.rgb * water.a, vHaze.a);
    // Where a wave has just drawn back, the sand is dark.
    vec4 wetSand = vec4(0.03, 0.02, 0.0, 0.14) * smoothstep(-0.06, 0.0, stillDepth);
    fragment = mix(wetSand, water, smoothstep(0.0, 0.004, depth));
}
#endif
