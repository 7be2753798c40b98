#version 120
// Anti-aliasing filter: edges found from the luma of five taps are smoothed along their
// direction; blurFactor then softens the result towards the four direct neighbours.
uniform sampler2D u_texture0;
uniform float www;
uniform float hhh;
uniform float blurFactor;

varying vec2 v_rgbNW;
varying vec2 v_rgbNE;
varying vec2 v_rgbSW;
varying vec2 v_rgbSE;
varying vec2 v_rgbM;

const float reduceMultiplier = 1.0 / 8.0;
const float reduceMinimum = 1.0 / 128.0;
const float spanMaximum = 8.0;
const vec3 lumaWeights = vec3(0.299, 0.587, 0.114);

void main()
{
    vec2 texel = vec2(1.0 / www, 1.0 / hhh);
    vec4 centre = texture2D(u_texture0, v_rgbM);
    vec3 rgbNW = texture2D(u_texture0, v_rgbNW).rgb;
    vec3 rgbNE = texture2D(u_texture0, v_rgbNE).rgb;
    vec3 rgbSW = texture2D(u_texture0, v_rgbSW).rgb;
    vec3 rgbSE = texture2D(u_texture0, v_rgbSE).rgb;
    float lumaNW = dot(rgbNW, lumaWeights);
    float lumaNE = dot(rgbNE, lumaWeights);
    float lumaSW = dot(rgbSW, lumaWeights);
    float lumaSE = dot(rgbSE, lumaWeights);
    float lumaM = dot(centre.rgb, lumaWeights);
    float lumaMin = min(lumaM, min(min(lumaNW, lumaNE), min(lumaSW, lumaSE)));
    float lumaMax = max(lumaM, max(max(lumaNW, lumaNE), max(lumaSW, lumaSE)));

    vec2 direction = vec2(-((lumaNW + lumaNE) - (lumaSW + lumaSE)),
                          (lumaNW + lumaSW) - (lumaNE + lumaSE));
    float reduce = max((lumaNW + lumaNE + lumaSW + lumaSE) * 0.25 * reduceMultiplier,
                       reduceMinimum);
    float scale = 1.0 / (min(abs(direction.x), abs(direction.y)) + reduce);
    direction = clamp(direction * scale, vec2(-spanMaximum), vec2(spanMaximum)) * texel;

    vec3 twoTap = 0.5 * (texture2D(u_texture0, v_rgbM + direction * (1.0 / 3.0 - 0.5)).rgb +
                         texture2D(u_texture0, v_rgbM + direction * (2.0 / 3.0 - 0.5)).rgb);
    vec3 fourTap = twoTap * 0.5 + 0.25 * (texture2D(u_texture0, v_rgbM - direction * 0.5).rgb +
                                          texture2D(u_texture0, v_rgbM + direction * 0.5).rgb);
    float lumaFour = dot(fourTap, lumaWeights);
    vec3 result = (lumaFour < lumaMin || lumaFour > lumaMax) ? twoTap : fourTap;

    if (blurFactor > 0.0) {
        result += blurFactor * (texture2D(u_texture0, v_rgbM + vec2(texel.x, 0.0)).rgb - result);
        result += blurFactor * (texture2D(u_texture0, v_rgbM - vec2(texel.x, 0.0)).rgb - result);
        result += blurFactor * (texture2D(u_texture0, v_rgbM + vec2(0.0, texel.y)).rgb - result);
        result += blurFactor * (texture2D(u_texture0, v_rgbM - vec2(0.0, texel.y)).rgb - result);
    }
    gl_FragColor = vec4(result, centre.a);
}
