#include "Include/Air"

varying vec3 vColor;

#ifdef VERTEX
#include "Include/Vertex"

uniform vec3 _litColor;
uniform vec3 _shadeColor;
uniform float _cloudsFade;

void main() {
    vec3 place = WorldPosition();
    gl_Position = uViewProjection * vec4(place, 1.0);
    vec3 normal = WorldNormal();
    vec3 direction = normalize(place);
    float light = 0.38 + 0.26 * dot(normal, TowardsSun()) + 0.2 * normal.y + 0.9 * aPosition.y;
    vec3 color = mix(_shadeColor, _litColor, clamp(light, 0.0, 1.0));
    float presence = min(_cloudsFade * (0.45 + 0.8 * smoothstep(0.0, 0.16, direction.y)), 1.0);
    vColor = mix(SkyColor(direction), color, presence);
}
#else
out vec4 fragment;

void main() { fragment = vec4(vColor, 1.0); }
#endif
