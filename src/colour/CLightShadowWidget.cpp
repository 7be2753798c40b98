/*
 * Paints a colour strip and turns presses and drags on it into picked colours. Painting and
 * picking both go through renderGradient, so the emitted colour comes from the same gradient that
 * is drawn. A pick moves only the mark and leaves baseColor alone, so the strip stays unchanged
 * during a drag; setColor replaces the base.
 */
#include "colour/CLightShadowWidget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

CLightShadowWidget::CLightShadowWidget(QWidget* parent)
    : QWidget(parent), arrowPixmap(":images/littleArrowUp.png")
{}

void CLightShadowWidget::setColor(const QColor& c)
{
    baseColor = c;
    baseColor.setAlpha(255);
    markPosition = int(width() * 0.5);
    update();
}

void CLightShadowWidget::renderGradient()
{
    const int w = width(), h = height();
    // At least 1 by 1, as a QImage of zero size is null and cannot be painted on.
    if (gradientImage.width() != w || gradientImage.height() != h)
        gradientImage = QImage(qMax(w, 1), qMax(h, 1), QImage::Format_ARGB32_Premultiplied);
    gradientImage.fill(Qt::white);
    const float half = float(w) * 0.5f;
    if (half <= 0)
        return;
    const float r = float(baseColor.red()), g = float(baseColor.green()),
                b = float(baseColor.blue());
    QPainter painter(&gradientImage);
    auto column = [&](float x, int red, int green, int blue) {
        painter.fillRect(QRect(int(x), 0, 1, h),
                         QColor(qBound(0, red, 255), qBound(0, green, 255), qBound(0, blue, 255)));
    };
    // From the base in the middle, each channel rises towards 255 on the right and falls to 0 on
    // the left. With width 200 and red 100, x = 150 gives 177 and x = 50 gives 50.
    for (float x = half; x <= float(w); x += 1.0f)
        column(x, int(r + (x - half) * (255 - r) / half), int(g + (x - half) * (255 - g) / half),
               int(b + (x - half) * (255 - b) / half));
    for (float x = half; x >= 0; x -= 1.0f)
        column(x, int(r + (x - half) * r / half), int(g + (x - half) * g / half),
               int(b + (x - half) * b / half));
}

void CLightShadowWidget::pickAt(int x)
{
    const int w = width();
    if (w <= 0)
        return;
    renderGradient();
    // A drag can report positions outside the widget. Reading row 0 is enough, since a column has
    // one colour.
    x = qBound(0, x, w - 1);
    const QColor picked = QColor(gradientImage.pixel(x, 0)).toHsv();
    markPosition = x;
    repaint();
    emit onLightShadowValueChanged(picked);
}

void CLightShadowWidget::paintEvent(QPaintEvent*)
{
    renderGradient();
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing);
    QPainterPath band;
    band.addRoundedRect(QRectF(0, 0, width(), 8), 5, 50, Qt::RelativeSize);
    // Limits the gradient and the mark line to the top 8 pixels; the arrow is drawn after clipping
    // ends.
    painter.setClipPath(band);
    painter.drawImage(0, 0, gradientImage);
    painter.setPen(QPen(Qt::black, 2));
    painter.drawLine(markPosition, 0, markPosition, height());
    painter.setClipping(false);
    painter.drawPixmap(markPosition - arrowPixmap.width() / 2, height() - arrowPixmap.height() - 3,
                       arrowPixmap);
}

void CLightShadowWidget::mousePressEvent(QMouseEvent* event)
{
    emit onStartMakingChanges();
    pickAt(qRound(event->localPos().x()));
}

void CLightShadowWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        pickAt(qRound(event->localPos().x()));
}
