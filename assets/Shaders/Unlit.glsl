// Colour and texture with no light on them. SOFT_DISC rounds a quad off into a blob, for particles.

varying vec4 vColor;
varying vec2 vUv;

#ifdef VERTEX
#include "Include/Vertex"

uniform vec4 _color;
uniform float alphaFade;

void main() {
    gl_Position = uViewProjection * vec4(WorldPosition(), 1.0);
    vec4 color = aColor * aTint * _color;
    vColor = vec4(color.rgb, 1.0) * color.a * alphaFade;
    vUv = aUv;
}
#else
out vec4 fragment;
uniform sampler2D _texture;
uniform vec2 _textureOffset;
uniform float _softness;

void main() {
#ifdef SOFT_DISC
    fragment = vColor * smoothstep(0.0, _softness, 1.0 - length(vUv * 2.0 - 1.0));
#else
    fragment = vColor * texture(_texture, vUv + _textureOffset);
#endif
}
#endif
