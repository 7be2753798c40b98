#pragma once
// The images an animation export renders its frames into, reused from frame to frame. An
// encoder may still hold a frame handed to it; the ring gives out only images that nothing else
// holds, so their pages stay mapped and no frame costs a fresh allocation. It keeps at most
// `capacity` images: as many as the encoders hold at once, and the one being rendered.

#include <QImage>

#include <vector>

class ExportImageRing
{
public:
    explicit ExportImageRing(int capacity) : m_capacity(capacity) {}

    // An image of this size and format that nobody else holds, to be written through its own
    // pixel pointers (which keeps it unshared); its old pixels are left in it. Null when it cannot
    // be allocated.
    QImage& next(const QSize& size, QImage::Format format);

private:
    int m_capacity;
    std::vector<QImage> m_images;
    QImage m_spare; // given out when every kept image is still held elsewhere
};
