/*
 * Turns RGB images into raw NV12 or YVYU bytes. Both converters first repack the image into tight
 * three-byte rows, then walk it in blocks of two pixels (YVYU) or two by two (NV12), keeping luma
 * per pixel and averaging chroma over the block. Reads past the last column or row are clamped,
 * which is how odd sizes are filled up to even ones.
 */
#include "animation/VideoFrameConversion.h"

#include <algorithm>

namespace {

struct Rgb
{
    float r, g, b;
};

// Clamps only the upper side, so x and y must not be negative; in a 5 pixel wide image x = 5 reads
// column 4 again.
Rgb pixelAt(const uchar* rgb, int width, int height, int x, int y)
{
    const uchar* p =
        rgb +
        (size_t(std::min(y, height - 1)) * size_t(width) + size_t(std::min(x, width - 1))) * 3;
    return {float(p[0]), float(p[1]), float(p[2])};
}

// The weights sum to 0.859, so white gives 219.045 + 16.5, cut to 235, and black gives 16; the
// added 0.5 makes the cut round to nearest.
uchar luma(const Rgb& c)
{
    return uchar(int(0.504f * c.g + 0.257f * c.r + 0.098f * c.b + 16.0f + 0.5f));
}

// The weights sum to zero, so any grey lands on 128. The result stays a float so that averaging
// several pixels rounds only once.
float chromaU(const Rgb& c)
{
    return -0.148f * c.r - 0.291f * c.g + 0.439f * c.b + 128.0f;
}

float chromaV(const Rgb& c)
{
    return 0.439f * c.r - 0.368f * c.g - 0.071f * c.b + 128.0f;
}

// The image's rows packed without padding.
QByteArray packedRgb(const QImage& image)
{
    // QImage aligns its scan lines to 4 bytes: a row 5 pixels wide has 15 bytes of colour but
    // occupies 16, so rows are copied one at a time.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    const int rowBytes = rgb.width() * 3;
    QByteArray packed(rowBytes * rgb.height(), '\0');
    for (int y = 0; y < rgb.height(); ++y)
        std::copy_n(rgb.constScanLine(y), rowBytes, packed.data() + y * rowBytes);
    return packed;
}

int even(int value)
{
    return (value + 1) & ~1;
}

} // namespace

QSize nv12FrameSize(const QSize& size)
{
    return {even(size.width()), even(size.height())};
}

QSize yvyuFrameSize(const QSize& size)
{
    return {even(size.width()), size.height()};
}

void rgb888ToNv12(const uchar* rgb, int width, int height, char* out)
{
    const int w = even(width);
    const int h = even(height);
    uchar* yPlane = reinterpret_cast<uchar*>(out);
    uchar* uvPlane = yPlane + size_t(w) * size_t(h);
    for (int y = 0; y < h; y += 2) {
        for (int x = 0; x < w; x += 2) {
            const Rgb block[4] = {
                pixelAt(rgb, width, height, x, y), pixelAt(rgb, width, height, x + 1, y),
                pixelAt(rgb, width, height, x, y + 1), pixelAt(rgb, width, height, x + 1, y + 1)};
            yPlane[size_t(y) * w + x] = luma(block[0]);
            yPlane[size_t(y) * w + x + 1] = luma(block[1]);
            yPlane[size_t(y + 1) * w + x] = luma(block[2]);
            yPlane[size_t(y + 1) * w + x + 1] = luma(block[3]);
            float u = 0;
            float v = 0;
            for (const Rgb& c : block) {
                u += chromaU(c);
                v += chromaV(c);
            }
            // One row of U and V pairs serves two luma rows, and x is even, so it is also the byte
            // offset of the pair. With w = 6 and h = 4 the block at (2, 2) writes bytes 24 + 6 + 2
            // = 32 and 33.
            uchar* uv = uvPlane + size_t(w) * size_t(y / 2) + size_t(x);
            uv[0] = uchar(int(u * 0.25f + 0.5f));
            uv[1] = uchar(int(v * 0.25f + 0.5f));
        }
    }
}

QByteArray imageToNv12(const QImage& image)
{
    if (image.isNull())
        return {};
    const QSize size = nv12FrameSize(image.size());
    QByteArray out(size.width() * size.height() * 3 / 2, '\0');
    const QByteArray rgb = packedRgb(image);
    rgb888ToNv12(reinterpret_cast<const uchar*>(rgb.constData()), image.width(), image.height(),
                 out.data());
    return out;
}

QByteArray imageToYvyu(const QImage& image)
{
    if (image.isNull())
        return {};
    const QSize size = yvyuFrameSize(image.size());
    const QByteArray packed = packedRgb(image);
    const uchar* rgb = reinterpret_cast<const uchar*>(packed.constData());
    // Two pixels share four bytes, written as Y, V, Y, U, which averages two bytes per pixel; the
    // height may stay odd because chroma is shared only along a row.
    QByteArray out(size.width() * size.height() * 2, '\0');
    uchar* o = reinterpret_cast<uchar*>(out.data());
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); x += 2) {
            const Rgb first = pixelAt(rgb, image.width(), image.height(), x, y);
            const Rgb second = pixelAt(rgb, image.width(), image.height(), x + 1, y);
            *o++ = luma(first);
            *o++ = uchar(int((chromaV(first) + chromaV(second)) * 0.5f + 0.5f));
            *o++ = luma(second);
            *o++ = uchar(int((chromaU(first) + chromaU(second)) * 0.5f + 0.5f));
        }
    }
    return out;
}
