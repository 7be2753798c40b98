#version 120
// Lays the blurred glare over the frame; mixfactor 0 returns the frame.
uniform sampler2D u_texture0;
uniform sampler2D u_texture1;
uniform float mixfactor;

void main()
{
    vec4 frame = texture2D(u_texture0, gl_TexCoord[0].xy);
    vec4 glare = texture2D(u_texture1, gl_TexCoord[0].xy);
    float alpha = clamp(frame.a + glare.a * mixfactor, 0.0, 1.0);
    vec3 rgb = frame.rgb * frame.a + glare.rgb * glare.a * mixfactor;
    if (alpha > 0.0)
        rgb /= alpha;
    gl_FragColor = vec4(rgb, alpha);
}
