#version 310 es
// The mean of a pixel's samples: what a blit from a picture of several samples to a pixel gives, but drawn, so that
// the driver keeps its program between runs.

#ifdef VERTEX
#include "Include/Cover"

void main() { gl_Position = vec4(CoverCorner(), 0.0, 1.0); }
#else
out vec4 fragment;
uniform highp sampler2DMS uPicture;
uniform float uSamples;

void main() {
    ivec2 pixel = ivec2(gl_FragCoord.xy);
    int samples = int(uSamples);
    vec4 sum = vec4(0.0);
    for (int i = 0; i < samples; ++i) sum += texelFetch(uPicture, pixel, i);
    fragment = sum / float(samples);
}
#endif
