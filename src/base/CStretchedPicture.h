// A picture stretched smoothly over a widget and kept between paints. A large picture painted
// straight into a small widget is sampled at a few of its pixels, and fine detail turns into
// stripes; a smooth scaling averages them, and its copy costs only the widget's own pixels.
#pragma once

#include <QImage>
#include <QSize>

class CStretchedPicture
{
public:
    // The picture scaled smoothly to the size, its proportions ignored. It is scaled again only
    // when the picture's pixels or the size changed. Null for a null picture or an empty size.
    const QImage& of(const QImage& picture, const QSize& size);

private:
    QImage m_stretched;
    qint64 m_pictureKey = 0;
};
