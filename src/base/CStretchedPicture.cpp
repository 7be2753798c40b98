/*
 * Caches one scaled copy, recognised by the source's cacheKey() and the requested size. The
 * returned reference is to that cache, so the next call may change it.
 */
#include "CStretchedPicture.h"

const QImage& CStretchedPicture::of(const QImage& picture, const QSize& size)
{
    if (picture.isNull() || size.isEmpty()) {
        m_stretched = QImage();
        m_pictureKey = 0;
    } else if (picture.cacheKey() != m_pictureKey || m_stretched.size() != size) {
        m_stretched = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        m_pictureKey = picture.cacheKey();
    }
    return m_stretched;
}
