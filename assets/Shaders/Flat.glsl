// Shapes laid over the picture. With CIRCLE_MASK they show only within a circle, and with HOLE only outside it. Its
// lengths are in canvas units, and its centre is measured from the middle of the screen. With GLEAM they
// show only in a band of light, which crosses them as _slider runs from 0 to 1.5.

varying vec4 vColor;
varying vec2 vUv;
uniform vec2 uPictureSize;

#ifdef VERTEX
layout(location = 0) in vec2 aPosition;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;

void main() {
    gl_Position = vec4(aPosition / uPictureSize * 2.0 - 1.0, 0.0, 1.0);
    vColor = vec4(aColor.rgb, 1.0) * aColor.a;
    vUv = aUv;
}
#else
out vec4 fragment;
uniform sampler2D uTexture;
uniform float uCanvasScale;
uniform vec2 _CenterPos;
uniform float _Radius;
uniform float _ToAlphaLength;
uniform float _slider;

float BeyondCircle() {
    float range = distance((gl_FragCoord.xy - uPictureSize * 0.5) / uCanvasScale, _CenterPos);
    return smoothstep(0.0, max(_ToAlphaLength, 0.001), range - _Radius);
}

void main() {
    fragment = vColor * texture(uTexture, vUv);
#if defined(HOLE)
    fragment *= BeyondCircle();
#elif defined(GLEAM)
    fragment *= 1.0 - smoothstep(0.0, 0.25, abs(vUv.x + 0.25 - _slider));
#elif defined(CIRCLE_MASK)
    fragment *= 1.0 - BeyondCircle();
#endif
}
#endif
