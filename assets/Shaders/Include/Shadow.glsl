// How much of the sun reaches a point. Only where SHADOWS is defined.

varying vec3 vShadowPoint;
uniform vec2 uShadowTexel; // in the map, and in the world

#ifdef VERTEX
uniform mat4 uShadowMatrix;

// Stepping off the surface by a texel keeps it from shading itself.
void LocateShadow(vec3 world, vec3 normal) {
    vShadowPoint = (uShadowMatrix * vec4(world + normal * uShadowTexel.y * 1.2, 1.0)).xyz;
}
#else
uniform highp sampler2DShadow uShadowMap;

float Tap(float x, float y) { return texture(uShadowMap, vShadowPoint + vec3(vec2(x, y) * uShadowTexel.x, 0.0)); }

float Sunlit() {
#if DETAIL >= 500
    float lit = (Tap(-1.0, -1.0) + Tap(1.0, -1.0) + Tap(-1.0, 1.0) + Tap(1.0, 1.0)) * 0.08 +
                (Tap(0.0, -1.0) + Tap(0.0, 1.0) + Tap(-1.0, 0.0) + Tap(1.0, 0.0)) * 0.125 + Tap(0.0, 0.0) * 0.18;
#else
    float lit = (Tap(-0.5, -0.5) + Tap(0.5, -0.5) + Tap(-0.5, 0.5) + Tap(0.5, 0.5)) * 0.25;
#endif
    vec3 fromMiddle = abs(vShadowPoint - 0.5);
    float outside = max(smoothstep(0.4, 0.5, length(fromMiddle.xy)), smoothstep(0.46, 0.5, fromMiddle.z));
    return mix(lit, 1.0, outside);
}
#endif
