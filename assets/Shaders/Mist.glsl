// A bank of cloud that heaves gently. As _blend goes from 1 to 0 it settles into the sea and frays away.
#include "Include/Air"

varying vec3 vColor;
varying vec3 vWorld;
uniform float _blend;

#ifdef VERTEX
#include "Include/Vertex"

uniform vec3 _litColor;
uniform vec3 _shadeColor;

void main() {
    vec3 place = WorldPosition();
    vec3 normal = WorldNormal();
    float light = 0.2 + 0.28 * dot(normal, TowardsSun()) + 0.14 * normal.y + 0.075 * place.y;
    vColor = mix(_shadeColor, _litColor, clamp(light, 0.0, 1.0));
    place.y = (place.y + 0.3 * sin(uTime * 0.6 + place.x * 0.3 + place.z * 0.2)) * _blend;
    vWorld = place;
    gl_Position = uViewProjection * vec4(place, 1.0);
}
#else
out vec4 fragment;

void main() {
    float tatter = 0.5 + 0.25 * (sin(vWorld.x * 0.4 + 2.0 * sin(vWorld.z * 0.23)) + sin(vWorld.z * 0.37));
    if (_blend <= tatter * 0.99) discard;
    fragment = vec4(vColor, 1.0);
}
#endif
