#version 120
// Saturation (0 grey, 1 unchanged, above 1 richer), then exposure with a gamma curve.
uniform sampler2D u_texture0;
uniform int saturation;
uniform float saturationValue;
uniform int exposure;
uniform float exposureValue;
uniform float exposureGamma;

const vec3 intensityWeights = vec3(0.2125, 0.7154, 0.0721);

void main()
{
    vec4 colour = texture2D(u_texture0, gl_TexCoord[0].xy);
    vec3 rgb = colour.rgb;
    if (saturation == 1) {
        float intensity = dot(rgb, intensityWeights);
        rgb = mix(vec3(intensity), rgb, saturationValue);
    }
    if (exposure == 1)
        rgb = pow(clamp(exposureValue * rgb, 0.0, 1.0), vec3(1.0 / exposureGamma));
    gl_FragColor = vec4(rgb, colour.a);
}
