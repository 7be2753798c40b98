/*
 * Turns an image into a mipmapped GL texture: the upright entry point converts and flips the rows,
 * then hands over to the byte upload, which returns the new texture still bound to GL_TEXTURE_2D.
 */
#include "GLTextureUpload.h"

#include <QGLFunctions>
#include <QImage>

GLuint uploadGLTexture(QGLFunctions* functions, const QImage& image)
{
    return uploadGLTextureBytes(functions,
                                image.convertToFormat(QImage::Format_RGBA8888).mirrored());
}

GLuint uploadGLTextureBytes(QGLFunctions* functions, const QImage& image)
{
    // An image already in RGBA8888 is returned as it is, so nothing is converted twice.
    const QImage bytes = image.convertToFormat(QImage::Format_RGBA8888);
    glEnable(GL_TEXTURE_2D);
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // RGBA8888 rows are whole words, so the default unpack alignment of 4 fits.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, bytes.width(), bytes.height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, bytes.isNull() ? nullptr : bytes.constBits());
    // The minifying filter reads mipmap levels, built here because level 0 must have its pixels
    // first.
    if (functions)
        functions->glGenerateMipmap(GL_TEXTURE_2D);
    return id;
}
