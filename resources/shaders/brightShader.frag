#version 120
// Keeps only the pixels brighter than the threshold, as the source of the glare.
uniform sampler2D u_texture0;
uniform float threshold;

const vec3 luminanceWeights = vec3(0.2126, 0.7152, 0.0722);

void main()
{
    vec3 rgb = texture2D(u_texture0, gl_TexCoord[0].xy).rgb;
    if (dot(rgb, luminanceWeights) > threshold)
        gl_FragColor = vec4(rgb, 1.0);
    else
        gl_FragColor = vec4(1.0, 1.0, 1.0, 0.0);
}
