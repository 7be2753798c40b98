#include "canvas/ExportImageRing.h"

#include <atomic>

QImage& ExportImageRing::next(const QSize& size, QImage::Format format)
{
    for (QImage& image : m_images) {
        if (image.size() == size && image.format() == format && image.isDetached()) {
            // The other holder dropped its reference on its own thread: its reads of the pixels
            // come before what is written into them here.
            std::atomic_thread_fence(std::memory_order_acquire);
            return image;
        }
    }
    if (int(m_images.size()) < m_capacity) {
        m_images.emplace_back(size, format);
        return m_images.back();
    }
    m_spare = QImage(size, format);
    return m_spare;
}
