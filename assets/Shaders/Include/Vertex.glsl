// A mesh's vertex, and where it lies in the world.

#ifdef POOLED
// Each instance is a slice of some mesh, two texels to a vertex: see MeshPool.h.
layout(location = 9) in vec2 aSlice;
uniform highp usampler2D uPool;

uvec4 PoolTexel(int which) { return texelFetch(uPool, ivec2(aSlice) + ivec2(gl_VertexID * 2 + which, 0), 0); }

#define aPosition uintBitsToFloat(PoolTexel(0).xyz)
#define aNormal (vec3(ivec3(PoolTexel(0).www << uvec3(24, 16, 8)) >> 24) / 127.0)
#define aColor (vec4(PoolTexel(1).xxxx >> uvec4(0, 8, 16, 24) & 255u) / 255.0)
#define aUv uintBitsToFloat(PoolTexel(1).yz)
#define aSwayAndBone vec2(uintBitsToFloat(PoolTexel(1).w), 0.0)
#else
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec2 aSwayAndBone;
#endif
layout(location = 5) in vec4 aRow0;
layout(location = 6) in vec4 aRow1;
layout(location = 7) in vec4 aRow2;
layout(location = 8) in vec4 aTint;

uniform mat4 uViewProjection;

#ifdef RIGGED
uniform vec4 uBones[MAX_BONES * 3];
mat3x4 Rows() {
    int first = int(aSwayAndBone.y) * 3;
    return mat3x4(uBones[first], uBones[first + 1], uBones[first + 2]);
}
#else
mat3x4 Rows() { return mat3x4(aRow0, aRow1, aRow2); }
#endif

vec3 WorldPosition() { return vec4(aPosition, 1.0) * Rows(); }

vec3 WorldNormal() {
    mat3 rows = mat3(Rows());
    vec3 squaredScale = rows[0] * rows[0] + rows[1] * rows[1] + rows[2] * rows[2];
    return normalize(aNormal / squaredScale * rows);
}
