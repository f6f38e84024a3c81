// A see-through sketch of a thing in one colour, brighter where its faces turn away.
#include "Include/Air"

varying vec4 vColor;

#ifdef VERTEX
#include "Include/Vertex"

uniform vec4 _color;

void main() {
    vec3 world = WorldPosition();
    vec3 normal = WorldNormal();
    gl_Position = uViewProjection * vec4(world, 1.0);
    float rim = 1.0 - abs(dot(normal, normalize(world - uEye)));
    float tone = 0.58 + 0.3 * dot(normal, TowardsSun()) + 0.45 * dot(aColor.rgb, vec3(0.3, 0.5, 0.2));
    float alpha = min(_color.a * (0.95 + 0.08 * sin(uTime * 4.0) + 0.3 * rim), 1.0);
    vColor = vec4(_color.rgb * tone + 0.2 * rim * rim, 1.0) * alpha;
}
#else
out vec4 fragment;

void main() { fragment = vColor; }
#endif
