// A picture whose every pixel has a colour of its own, up to 4096 pixels a side: no colour of it
// is present more than once.
#pragma once

#include <QImage>

inline QImage distinctColourNoise(int side)
{
    QImage image(side, side, QImage::Format_RGB32);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            image.setPixel(x, y, qRgb(x & 0xff, y & 0xff, ((x >> 8) << 4) | (y >> 8)));
    return image;
}
