#version 120
// Radial blur of the bright pass: 36 directions, 8 distances each, out to `ammount` pixels.
// Nearly transparent samples weigh in as half a sample of nothing.
uniform sampler2D u_texture0;
uniform float ammount;
uniform float www;
uniform float hhh;

const int directions = 36;
const int steps = 8;
const float turn = 6.28318530718;

void main()
{
    vec2 viewport = vec2(www, hhh);
    vec2 centre = gl_FragCoord.xy / viewport;
    vec3 colourSum = vec3(0.0);
    float weightSum = 0.0;
    float alphaSum = 0.0;
    for (int k = 0; k < directions; ++k) {
        float d = float(k) * (turn / float(directions));
        vec2 unit = vec2(cos(d), sin(d)) * ammount / viewport;
        for (int i = 1; i <= steps; ++i) {
            vec4 tap = texture2D(u_texture0, centre + unit * (float(i) / float(steps)));
            if (tap.a > 0.001) {
                colourSum += tap.rgb * tap.a;
                weightSum += tap.a;
            } else {
                weightSum += 0.5;
            }
            alphaSum += tap.a;
        }
    }
    vec4 result = vec4(0.0);
    if (weightSum > 0.0)
        result = vec4(colourSum / weightSum, alphaSum / 273.0);
    gl_FragColor = result;
}
