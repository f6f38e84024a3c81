// Vertex colours under the sun. Faces are flat, so all light and haze is worked out at their corners, and a pixel has
// only its shadow left to find.
//
// DISSOLVE: crumbles as _dissolve goes from 0.5 to 0.
// MATERIALIZE: turns from a glowing sketch into the real thing as _preBuildBlend goes from 0 to 1.
// BLEND_MAP: coloured by the shares of sand, grass and stone in _BlendTex, one pixel for each unit of the texture
// coordinates.
#include "Include/Air"

#if !defined(SHADOW_PASS) && !defined(OUTLINE_PASS)
#define LIGHTING
#endif
#if defined(DISSOLVE) || defined(MATERIALIZE)
#define GRAINY
varying vec3 vWorld;
#endif

uniform vec3 _outlineColor;

#ifdef LIGHTING
varying vec3 vColor;
#ifdef SHADOWS
#include "Include/Shadow"
varying vec3 vSun;
#endif
#ifdef GROUND
varying vec3 vContact; // the place in the contact map, and how much it counts
#endif
#ifdef BLEND_MAP
varying vec2 vUv;
varying vec3 vHaze;
#endif
#endif

#ifdef VERTEX
#include "Include/Vertex"

uniform vec2 uPictureSize;
uniform mat4 uContactMatrix;
uniform vec3 _color;
uniform vec3 _emission;
uniform float _translucency;
uniform vec3 _windVector;
uniform float _windPower;
uniform vec3 _snowColor;
uniform vec3 _snowDirection;

// Gusts roll across the land, and leaves flutter within them.
vec3 Wind(vec3 world) {
    float gust = sin(uTime * 1.2 - dot(world, _windVector) * 0.22);
    float flutter = sin(uTime * 2.9 + dot(world, vec3(0.9, 0.5, 1.1)));
    return (_windVector * (0.25 + 0.6 * gust) + vec3(-_windVector.z, 0.9, _windVector.x) * 0.22 * flutter) * _windPower;
}

void main() {
    vec3 world = WorldPosition();
    world += Wind(world) * aSwayAndBone.x;
    gl_Position = uViewProjection * vec4(world, 1.0);
#ifdef GRAINY
    vWorld = world;
#endif
#ifdef OUTLINE_PASS
    gl_Position.xy += aTint.xy * vec2(uPictureSize.y / uPictureSize.x, 1.0) * 0.009 * gl_Position.w;
#endif

#ifdef LIGHTING
    vec3 normal = WorldNormal();
    vec3 ray = world - uEye;
#ifdef TWO_SIDED
    normal = faceforward(normal, ray, normal);
#endif
    vec3 paint = aColor.rgb * aTint.rgb * _color;
#ifdef _SNOW_ON
    paint = mix(paint, _snowColor, smoothstep(0.45, 0.7, dot(normal, normalize(_snowDirection + vec3(0.0, 1e-3, 0.0)))));
#endif
    float facing = dot(normal, TowardsSun());
    float haze = HazeAmount(ray);
    // Light that has bounced about a thing comes back in its colour, which keeps the shade from turning grey.
    vec3 bounced = mix(vec3(1.0), paint / max(max(paint.r, paint.g), max(paint.b, 1e-3)), 0.3) * 1.08;
    vec3 shadeLight = ShadeLight(normal);
    vec3 sunLight = SunLight(max(facing, -facing * _translucency));
    sunLight += shadeLight * (1.0 - bounced) * smoothstep(0.0, 0.6, facing);
    vec3 shade = (paint * (shadeLight * bounced + _emission) + _outlineColor * 0.07) * (1.0 - haze);
    vec3 sun = paint * sunLight * (1.0 - haze);
    vec3 air = AirColor(normalize(ray), haze) * haze;
#ifdef GROUND
    vContact.xy = (uContactMatrix * vec4(world, 1.0)).xy;
    vContact.z = (1.0 - smoothstep(0.36, 0.47, distance(vContact.xy, vec2(0.5)))) * (1.0 - haze);
#endif
#ifdef BLEND_MAP
    vUv = aUv;
    vHaze = air;
#else
    shade += air;
#endif
#ifdef SHADOWS
    LocateShadow(world, facing < 0.0 ? -normal : normal);
    vColor = shade;
    vSun = sun;
#else
    vColor = shade + sun;
#endif
#endif
}

#else

out vec4 fragment;
uniform sampler2D uContactMap;
uniform float _dissolve;
uniform float _preBuildBlend;
uniform vec3 _glowColor;
uniform sampler2D _BlendTex;
uniform vec3 _sandColor;
uniform vec3 _grassColor;
uniform vec3 _stoneColor;

#ifdef GRAINY
// Blotches in 0..1.
float Grain() {
    vec3 p = vWorld * 5.0;
    p += sin(p.yzx * 1.7) * 0.9;
    return 0.5 + dot(sin(p), cos(p.zxy * 1.3)) / 3.6;
}
#endif

void main() {
#ifdef DISSOLVE
    float left = clamp(Grain(), 0.0, 0.999) - (1.0 - _dissolve * 2.0);
    if (left < 0.0) discard;
#endif

#if defined(OUTLINE_PASS)
    fragment = vec4(_outlineColor, 1.0);
#elif defined(LIGHTING)
    vec3 color = vColor;
#ifdef SHADOWS
    color += vSun * Sunlit();
    const vec3 contactTint = vec3(0.19, 0.18, 0.13);
#else
    const vec3 contactTint = vec3(0.38, 0.37, 0.28);
#endif
#ifdef GROUND
    color *= 1.0 - contactTint * (texture(uContactMap, vContact.xy).r * vContact.z);
#endif
#ifdef BLEND_MAP
    // The ground's texture coordinates count its cells, one pixel each, with the map's first row at the bottom.
    vec2 cells = vec2(textureSize(_BlendTex, 0));
    vec3 shares = texture(_BlendTex, vec2(vUv.x + 0.5, cells.y - 0.5 - vUv.y) / cells).rgb + 1e-3;
    color = color * (mat3(_sandColor, _grassColor, _stoneColor) * shares) / dot(shares, vec3(1.0)) + vHaze;
#endif
#ifdef DISSOLVE
    color = mix(color, _glowColor, (1.0 - smoothstep(0.0, 0.07, left)) * min((0.5 - _dissolve) * 20.0, 1.0));
#endif
#ifdef MATERIALIZE
    color = mix(color, _glowColor, 0.75 * smoothstep(-0.05, 0.05, Grain() + 0.2 - _preBuildBlend * 1.4));
#endif
    fragment = vec4(color, 1.0);
#endif
}
#endif
