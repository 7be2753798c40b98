/*
 * Turns a horizontal mouse position into the alpha of the held colour and draws a strip with a
 * marker at that alpha. A press announces the change and then picks; a drag with the left button
 * held only picks. Each pick repaints before it reports the new colour.
 */
#include "colour/CColorAlphaWidget.h"

#include "base/ImageHelpers.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

CColorAlphaWidget::CColorAlphaWidget(QWidget* parent)
    : QWidget(parent), arrowPixmap(":images/littleArrowUp.png")
{}

void CColorAlphaWidget::pickAt(int x)
{
    const int w = width();
    double alpha;
    // A drag can go on outside the widget, so both ends are clamped. At a width of 200, x = 50
    // gives 0.25.
    if (x <= 0)
        alpha = 0.0;
    else if (x > w - 1)
        alpha = 1.0;
    else
        alpha = double(float(x) / float(w));
    m_color.setAlphaF(alpha);
    repaint();
    emit onAlphaColorValueChanged(m_color);
}

void CColorAlphaWidget::paintEvent(QPaintEvent*)
{
    const int w = width(), h = height();
    // The checkerboard depends only on the size, so it is kept between repaints.
    if (checkerboardCache.size() != size())
        checkerboardCache =
            makeCheckerboardImage(w, h, 5, 5, QColor(0, 0, 0), QColor(100, 100, 100));
    QPainter painter(this);
    QPainterPath band;
    band.addRoundedRect(QRectF(0, 0, w, 8), 5, 50, Qt::RelativeSize);
    painter.setClipPath(band);
    painter.drawImage(0, 0, checkerboardCache);
    QLinearGradient gradient(0, 0, w - 1, 0);
    QColor transparent = m_color;
    transparent.setAlpha(0);
    gradient.setColorAt(0, m_color);
    gradient.setColorAt(1, transparent);
    painter.fillRect(rect(), gradient);
    const int m = int(float(w) * float(m_color.alphaF()));
    painter.setPen(QPen(Qt::white, 3));
    painter.drawLine(m - 1, 0, m - 1, h);
    painter.setClipping(false);
    painter.drawPixmap(m - arrowPixmap.width() / 2, 6, arrowPixmap);
}

void CColorAlphaWidget::mousePressEvent(QMouseEvent* event)
{
    emit onStartMakingChanges();
    pickAt(qRound(event->localPos().x()));
}

void CColorAlphaWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        pickAt(qRound(event->localPos().x()));
}
