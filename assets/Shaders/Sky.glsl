#include "Include/Air"

varying vec3 vRay;

#ifdef VERTEX
#include "Include/Cover"

uniform mat4 uScreenToWorld;

void main() {
    gl_Position = vec4(CoverCorner(), 1.0, 1.0);
    vRay = (uScreenToWorld * gl_Position).xyz;
}
#else
out vec4 fragment;
uniform float _sunSize;
uniform float _sunGlow;

void main() {
    vec3 direction = normalize(vRay);
    vec3 color = SkyColor(direction);
    // About half the squared angle from the sun.
    float away = (1.0 - dot(direction, TowardsSun())) / _sunSize;
    float glow = _sunGlow * (0.55 / (1.0 + away * 260.0) + 0.34 / (1.0 + away * 16.0));
    color = 1.0 - (1.0 - color) * (1.0 - _fogSunColor * min(glow * 1.2, 1.0));
    color = mix(vec3(1.0, 1.0, 0.96), color, smoothstep(0.0007, 0.001, away));
#if DETAIL >= 300
    // Breaks up the bands of so slow a gradient.
    color += (fract(dot(gl_FragCoord.xy, vec2(0.7548777, 0.5698403))) - 0.5) / 255.0;
#endif
    fragment = vec4(color, 1.0);
}
#endif
