#version 120
// Anti-aliasing filter: the pixel and its four diagonal neighbours, in texture coordinates.
uniform float www;
uniform float hhh;

varying vec2 v_rgbNW;
varying vec2 v_rgbNE;
varying vec2 v_rgbSW;
varying vec2 v_rgbSE;
varying vec2 v_rgbM;

void main()
{
    gl_Position = ftransform();
    gl_TexCoord[0] = gl_MultiTexCoord0;
    vec2 resolution = vec2(www, hhh);
    vec2 inverseResolution = 1.0 / resolution;
    vec2 p = gl_MultiTexCoord0.xy * resolution;
    v_rgbNW = (p + vec2(-1.0, -1.0)) * inverseResolution;
    v_rgbNE = (p + vec2(1.0, -1.0)) * inverseResolution;
    v_rgbSW = (p + vec2(-1.0, 1.0)) * inverseResolution;
    v_rgbSE = (p + vec2(1.0, 1.0)) * inverseResolution;
    v_rgbM = p * inverseResolution;
}
