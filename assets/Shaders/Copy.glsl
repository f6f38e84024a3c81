// The picture as it is, onto the window or a camera's texture: a drawn copy, whose program the driver keeps between
// runs, where a blit is compiled anew on every start.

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

void main() { fragment = texture(uPicture, vUv); }
#endif
