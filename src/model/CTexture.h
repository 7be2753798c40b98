// A named image that is also a GPU texture: brush shapes, imported pictures and the canvas's own
// overlays. The pixels are the image itself; the GPU copies are made through ITextureGpu.
#pragma once

#include <QImage>
#include <QString>

class CTexture : public QImage
{
public:
    explicit CTexture(const QString& name);
    CTexture(const QString& name, int width, int height, QImage::Format format);
    CTexture(const CTexture&) = delete;
    CTexture& operator=(const CTexture&) = delete;
    virtual ~CTexture();

    QString textureName;
    QImage displayImage; // RGB-inverted copy shown by the brush texture selector
    unsigned int glTextureId = 0;
    unsigned int outlineTextureId = 0;
    bool m_isColorTexture = false; // drawn in its own colours rather than tinted by the pen
    // The stored text of a picture that could not be read: while the texture stays blank, it is
    // written back as it was, so that saving the drawing does not put a blank over the data.
    QString undecodedPngHex;

    void deleteGLTextures();
    void uploadTexture();
    void buildOutlineTexture();
    void buildInvertedImage();
    bool hasColoredPixels() const;
    bool isSquare() const { return width() == height(); }
    bool isColorTexture() const { return m_isColorTexture; }
    void setColorTexture(bool on) { m_isColorTexture = on; }
    void loadFromPngHex(const QString& hex);

    // The outline of the opaque area: per column the topmost pixel with alpha above 4, left to
    // right, then the bottommost with alpha above 5, right to left.
    QPolygon outlinePolygon() const;

    static QString imageToPngHex(const QImage& image);
    // The text a document file stores for this texture: its picture, or while it is blank the
    // text it was read from.
    QString pngHexForFile() const;
    // Decodes into image, or into a new image when image is null; null image on failure.
    static QImage* imageFromPngHex(const QString& hex, QImage* image);
    // The image as the GPU takes it: RGBA8888, first row at the bottom.
    static QImage toUploadFormat(const QImage& image);
    // Uploads through the installed ITextureGpu; 0 when none is installed.
    static unsigned int createTexture(const QImage& image);
};
