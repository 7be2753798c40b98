#version 120
// Shared by the colour effects and the three glare passes: a textured quad in fixed-function
// coordinates.
void main()
{
    gl_Position = ftransform();
    gl_TexCoord[0] = gl_MultiTexCoord0;
}
