/*
 * Moves pictures between the PNG hex text of a document, the image itself and the GPU. Loading
 * decodes into the image and then uploads it; every upload goes through createTexture, which fixes
 * the pixel layout. Uploading the picture drops the outline texture too, so buildOutlineTexture
 * has to run after uploadTexture.
 */
#include "model/CTexture.h"

#include "base/PictureReader.h"
#include "model/ITextureGpu.h"

#include <QBuffer>
#include <QPainter>

CTexture::CTexture(const QString& name) : textureName(name) {}

CTexture::CTexture(const QString& name, int width, int height, QImage::Format format)
    : QImage(width, height, format), textureName(name)
{}

CTexture::~CTexture()
{
    deleteGLTextures();
}

// Ids are zeroed even when no GPU hook is installed, so a second call, or the destructor after it,
// releases nothing twice.
void CTexture::deleteGLTextures()
{
    ITextureGpu* gpu = ITextureGpu::installed();
    for (unsigned int* id : {&glTextureId, &outlineTextureId}) {
        if (*id != 0 && gpu)
            gpu->release(*id);
        *id = 0;
    }
}

QImage CTexture::toUploadFormat(const QImage& image)
{
    return image.convertToFormat(QImage::Format_RGBA8888).mirrored();
}

unsigned int CTexture::createTexture(const QImage& image)
{
    ITextureGpu* gpu = ITextureGpu::installed();
    return gpu ? gpu->upload(toUploadFormat(image)) : 0u;
}

void CTexture::uploadTexture()
{
    deleteGLTextures();
    glTextureId = createTexture(*this);
}

// The two passes run in opposite directions so the points form one closed loop. A fully opaque 2x2
// image gives (0,0), (1,0), (1,1), (0,1); columns without a pixel above the threshold add no
// point.
QPolygon CTexture::outlinePolygon() const
{
    QPolygon polygon;
    if (isNull())
        return polygon;
    const QImage image = convertToFormat(QImage::Format_ARGB32);
    const int w = image.width();
    const int h = image.height();
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
            if (qAlpha(image.pixel(x, y)) > 4) {
                polygon << QPoint(x, y);
                break;
            }
        }
    }
    for (int x = w - 1; x >= 0; --x) {
        for (int y = h - 1; y >= 0; --y) {
            if (qAlpha(image.pixel(x, y)) > 5) {
                polygon << QPoint(x, y);
                break;
            }
        }
    }
    return polygon;
}

void CTexture::buildOutlineTexture()
{
    ITextureGpu* gpu = ITextureGpu::installed();
    if (outlineTextureId != 0) {
        if (gpu)
            gpu->release(outlineTextureId);
        // Only the outline's id is released here; the picture's own texture stays valid.
        outlineTextureId = 0;
    }
    QImage outline = convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (!outline.isNull()) {
        // Filling detaches this copy, so the texture's own pixels survive and outlinePolygon still
        // reads them.
        outline.fill(Qt::transparent);
        QPainter painter(&outline);
        painter.setPen(QPen(QBrush(Qt::blue), 1, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin));
        painter.drawPolygon(outlinePolygon(), Qt::OddEvenFill);
    }
    outlineTextureId = createTexture(outline);
}

void CTexture::buildInvertedImage()
{
    displayImage = convertToFormat(QImage::Format_ARGB32);
    // InvertRgb leaves alpha alone: white at alpha 128 becomes black at alpha 128.
    displayImage.invertPixels(QImage::InvertRgb);
}

bool CTexture::hasColoredPixels() const
{
    if (isNull())
        return false;
    const QImage image = convertToFormat(QImage::Format_ARGB32);
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            const QRgb p = image.pixel(x, y);
            // Grey means all three channels are equal, which two comparisons prove; alpha plays no
            // part.
            if (qRed(p) != qGreen(p) || qGreen(p) != qBlue(p))
                return true;
        }
    }
    return false;
}

void CTexture::loadFromPngHex(const QString& hex)
{
    imageFromPngHex(hex, this);
    // A null image after decoding means failure, so the text is kept for pngHexForFile; success
    // clears any text kept earlier.
    undecodedPngHex = isNull() ? hex : QString();
    uploadTexture();
}

QString CTexture::imageToPngHex(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG", -1);
    return QString::fromLatin1(bytes.toHex());
}

QString CTexture::pngHexForFile() const
{
    return isNull() && !undecodedPngHex.isEmpty() ? undecodedPngHex : imageToPngHex(*this);
}

QImage* CTexture::imageFromPngHex(const QString& hex, QImage* image)
{
    // When a new image is made here, the caller owns it.
    QImage* target = image ? image : new QImage();
    QByteArray bytes = QByteArray::fromHex(hex.toLatin1());
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // A damaged file may declare a picture whose pixels alone would take gigabytes.
    PictureRead read = readPicture(&buffer, "PNG");
    if (read.status == PictureStatus::TooLarge)
        qWarning("CTexture::imageFromPngHex() a %dx%d picture is too large to be read",
                 read.size.width(), read.size.height());
    *target = std::move(read.image);
    return target;
}
