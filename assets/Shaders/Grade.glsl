// A camera's effect: saturation, and darker corners.

varying vec2 vUv;

#ifdef VERTEX
#include "Include/Cover"

uniform float uUpright;

void main() {
    gl_Position = vec4(CoverCorner(), 0.0, 1.0);
    vUv = CoverCorner() * vec2(0.5, 0.5 * uUpright) + 0.5;
}
#else
out vec4 fragment;
uniform sampler2D uPicture;
uniform float _saturation;
uniform float _vignette;

void main() {
    vec3 color = texture(uPicture, vUv).rgb;
    color = mix(vec3(dot(color, vec3(0.3, 0.59, 0.11))), color, _saturation);
    fragment = vec4(color * (1.0 - _vignette * smoothstep(0.3, 0.8, length(vUv - 0.5))), 1.0);
}
#endif
