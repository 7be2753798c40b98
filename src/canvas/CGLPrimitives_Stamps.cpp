// Textured stamps. GL_ADD adds the texture's colour to the vertex colour and multiplies the
// opacities, so a brush texture (black, shape in alpha) takes the pen's colour.
#include "CGLPrimitives.h"

#include "model/CTexture.h"

#include <QGLFunctions>

namespace {

void setColour(const QColor& colour)
{
    glColor4f(colour.redF(), colour.greenF(), colour.blueF(), colour.alphaF());
}

void textureEnvironment(GLint mode)
{
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, mode);
}

} // namespace

// The size is remembered because stamp() scales its unit quad by it. The texture, blend and GL_ADD
// mode stay in force for a run of stamps until endStamping().
void CGLPrimitives::beginStampingId(GLuint textureId, int textureWidth, int textureHeight)
{
    glEnable(GL_BLEND);
    setBlend(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, textureId);
    textureEnvironment(GL_ADD);
    stampWidth = textureWidth;
    stampHeight = textureHeight;
}

void CGLPrimitives::beginStamping(CTexture* texture)
{
    // A null texture changes nothing, so the previous texture and stamp size remain in use.
    if (texture)
        beginStampingId(texture->glTextureId, texture->width(), texture->height());
}

void CGLPrimitives::beginStampingTexture(GLuint textureId, int textureWidth, int textureHeight)
{
    beginStampingId(textureId, textureWidth, textureHeight);
}

void CGLPrimitives::beginStampingBlend(CTexture* texture, bool paint)
{
    beginStamping(texture);
    // This must follow beginStamping(), which sets the painting blend. The erasing blend adds no
    // colour and only scales what is there: a stamp opacity of 0.25 leaves 75% of the target's
    // colour and alpha.
    if (!paint)
        setBlend(GL_ZERO, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE_MINUS_SRC_ALPHA);
}

void CGLPrimitives::beginStampingSecondTexture(CTexture* texture)
{
    // The second texture is stamped at the size of the main one.
    if (texture)
        beginStampingId(texture->outlineTextureId, texture->width(), texture->height());
}

void CGLPrimitives::stamp(float x, float y, const QColor& colour, float scale, float angle,
                          bool tinted)
{
    // GL applies the last call first: the unit quad is scaled, then turned about its centre, then
    // moved, so an oblong stamp keeps its proportions at any angle. A 64 by 32 texture at scale
    // 0.5 covers 32 by 16.
    glLoadIdentity();
    glTranslatef(x, y, 0);
    glRotatef(angle, 0, 0, 1);
    glScalef(stampWidth * scale, stampHeight * scale, 1);
    // Under GL_ADD a white vertex colour saturates the sum, so an untinted stamp comes out white
    // and only the opacity of the given colour counts.
    if (tinted)
        setColour(colour);
    else
        glColor4f(1, 1, 1, colour.alphaF());
    // The null pointer is an offset into the bound index buffer, so this path works only between
    // bind() and release(). The display list carries its own vertices.
    if (highProfile)
        glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
    else
        glCallList(lists.quad);
}

void CGLPrimitives::eraseStamp(float x, float y, GLuint textureId, const QColor& colour,
                               float scale, float angle)
{
    glEnable(GL_BLEND);
    setBlend(GL_ZERO, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, textureId);
    textureEnvironment(GL_ADD);
    GLint textureWidth = 0;
    GLint textureHeight = 0;
    // The size is read from the bound texture, so the bind above must come first. stampWidth and
    // stampHeight are left alone.
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &textureWidth);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &textureHeight);
    setColour(colour);
    glLoadIdentity();
    glTranslatef(x, y, 0);
    glScalef(textureWidth * scale, textureHeight * scale, 1);
    glRotatef(angle, 0, 0, 1);
    glCallList(lists.quad);
    // Texturing is switched off again here, so a stamping run needs a new begin call after an
    // erase.
    textureEnvironment(GL_REPLACE);
    glDisable(GL_TEXTURE_2D);
}

void CGLPrimitives::drawStamp(float x, float y, GLuint textureId, int textureWidth,
                              int textureHeight, const QColor& colour, float scale, float angle,
                              bool flipHorizontally, bool flipVertically)
{
    beginStampingId(textureId, textureWidth, textureHeight);
    // This replaces the blend just set by beginStampingId(): alpha is now summed and clamped at 1,
    // so 0.5 over 0.5 gives 1 rather than 0.75.
    setBlend(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE);
    glLoadIdentity();
    glTranslatef(x, y, 0);
    glRotatef(angle, 0, 0, 1);
    glScalef(stampWidth * scale, stampHeight * scale, 1);
    setColour(colour);
    // The flags index the table as 0 or 1, horizontal first, so flipping vertically alone picks
    // quads[0][1].
    const GLuint quads[2][2] = {{lists.quad, lists.quadFlippedV},
                                {lists.quadFlippedH, lists.quadFlippedHV}};
    glCallList(quads[flipHorizontally][flipVertically]);
    textureEnvironment(GL_REPLACE);
}

void CGLPrimitives::drawImageQuad(float x0, float y0, float x1, float y1, float x2, float y2,
                                  float x3, float y3, GLuint textureId, float opacity)
{
    glEnable(GL_BLEND);
    setBlend(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, textureId);
    // A placed picture is drawn once, not tiled: repeating would blend each edge with the
    // opposite one when the picture is enlarged.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    textureEnvironment(GL_ADD);
    glLoadIdentity();
    // Black adds nothing under GL_ADD, so the picture keeps its own colours and only its alpha is
    // multiplied by the opacity.
    glColor4f(0, 0, 0, opacity);
    // Corner 0 takes texture coordinate (0, 1), corner 1 (1, 1), corner 2 (1, 0) and corner 3 (0,
    // 0). The caller must keep that order around the picture for it to appear unmirrored.
    glBegin(GL_QUADS);
    glTexCoord2f(1, 0);
    glVertex2f(x2, y2);
    glTexCoord2f(0, 0);
    glVertex2f(x3, y3);
    glTexCoord2f(0, 1);
    glVertex2f(x0, y0);
    glTexCoord2f(1, 1);
    glVertex2f(x1, y1);
    glEnd();
    textureEnvironment(GL_REPLACE);
}

void CGLPrimitives::endStamping()
{
    // GL_REPLACE is the mode other passes expect, since it shows a texture without mixing in the
    // vertex colour. Blending stays enabled.
    textureEnvironment(GL_REPLACE);
    glDisable(GL_TEXTURE_2D);
}
