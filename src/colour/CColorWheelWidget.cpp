/*
 * Draws a hue disc into a cached image and turns presses and drags into a colour by reading that
 * image's pixels. Presses, double clicks included, go through handlePress, which either starts
 * dragging the current colour out or announces a change and calls pickColorAt; left-button moves
 * then continue whichever began. A pick stores m_color, schedules a repaint and emits the colour.
 * Painting takes the marker's angle from the hue and its distance from markerRadius.
 */
#include "colour/CColorWheelWidget.h"

#include "base/ImageHelpers.h"
#include "colour/CLightShadowWidget.h"

#include <QColorDialog>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

// The disc's edge lies 5 pixels in from the widget's, so this inset keeps clamped samples just
// inside the colour: at width 200 the disc's radius is 95 and the sample radius 94.9.
constexpr float kRimInset = 5.1f;
constexpr int kIgnoredBottomRows = 9;

QPoint roundedPos(const QMouseEvent* event)
{
    return QPoint(qRound(event->localPos().x()), qRound(event->localPos().y()));
}

} // namespace

CColorWheelWidget::CColorWheelWidget(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    setToolTip(tr("You can click on corners and drag and drop current color to Color Palette and "
                  "vice-versa"));
}

float CColorWheelWidget::distanceFromCentre(const QPoint& p) const
{
    const float c = centre();
    return std::hypot(float(p.x()) - c, float(p.y()) - c);
}

bool CColorWheelWidget::isInside(const QPoint& p) const
{
    return p.x() >= 0 && p.x() <= width() - 1 && p.y() >= 0 && p.y() <= height() - 1;
}

// The image is a square of the widget's width, matching centre(), so a change of height alone does
// not rebuild it. Picking calls this too, because it reads the pixels.
void CColorWheelWidget::updateWheelImage()
{
    const int w = width();
    if (wheelImageCache.size() == QSize(w, w) || w <= 0)
        return;
    const int r = w / 2;
    wheelImageCache = QImage(w, w, QImage::Format_ARGB32_Premultiplied);
    wheelImageCache.fill(Qt::transparent);
    QPainter painter(&wheelImageCache);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(r, r);
    painter.setPen(Qt::NoPen);
    QConicalGradient hues(0, 0, 0);
    const QColor stops[] = {Qt::red, Qt::yellow, Qt::green, Qt::cyan, Qt::blue, Qt::magenta};
    // Conical gradients run counter-clockwise from three o'clock, so each stop sits at its own HSV
    // hue: yellow at 1/6 is 60 degrees.
    for (int i = 0; i < 6; ++i)
        hues.setColorAt(i / 6.0, stops[i]);
    // Without this stop the last sixth would stay magenta instead of blending back to red.
    hues.setColorAt(1.0, Qt::red);
    painter.setBrush(hues);
    painter.drawEllipse(QRect(QPoint(5 - r, 5 - r), QPoint(r - 6, r - 6)));
}

void CColorWheelWidget::pickColorAt(const QPoint& p)
{
    updateWheelImage();
    const float c = centre();
    const float d = distanceFromCentre(p);
    QPoint sample = p;
    // Past the rim the point is pulled back along its own direction. At width 200, (200, 200) has
    // an acos angle of 45 degrees; it lies below the centre, so theta becomes 315 and the sample
    // is (167, 167).
    if (d > c - kRimInset) {
        markerRadius = c - kRimInset;
        double theta = std::acos((double(p.x()) - c) / d) * 180.0 / M_PI;
        if (p.y() > c)
            theta = 360.0 - theta;
        double cosT = std::cos(theta * M_PI / 180.0), sinT = std::sin(theta * M_PI / 180.0);
        // acos gives NaN for 0/0, or when rounding lifts the ratio above 1; the sample then goes
        // to the right, at hue 0.
        if (std::isnan(theta))
            cosT = 1, sinT = 0;
        sample = QPoint(int(c + cosT * markerRadius), int(c - sinT * markerRadius));
    } else {
        markerRadius = d;
    }
    if (!wheelImageCache.valid(sample))
        return;
    // The pixel supplies no opacity, so the alpha of the previous colour is carried over.
    QColor picked = QColor(wheelImageCache.pixel(sample)).toHsv();
    picked.setAlpha(m_color.isValid() ? m_color.alpha() : 255);
    m_color = picked;
    update();
    emit onWheelColorValueChanged(m_color);
}

void CColorWheelWidget::startDragOut()
{
    draggingOut = true;
    setCursor(Qt::DragMoveCursor);
    repaint();
}

// Order matters: the bottom rows are dropped before the corner test, and both apply just while
// corner dragging is enabled. With it disabled, a left press beyond the rim picks the nearest hue
// instead.
void CColorWheelWidget::handlePress(QMouseEvent* event)
{
    const QPoint p = roundedPos(event);
    draggingOut = false;
    if (cornerDragEnabled) {
        if (p.y() >= height() - kIgnoredBottomRows)
            return;
        if (distanceFromCentre(p) > centre() - kRimInset) {
            startDragOut();
            return;
        }
    }
    if (event->button() == Qt::RightButton) {
        startDragOut();
        return;
    }
    // The snapshot must hold the colour from before this press.
    emit onStartMakingChanges();
    pickColorAt(p);
}

void CColorWheelWidget::mousePressEvent(QMouseEvent* event)
{
    handlePress(event);
}

void CColorWheelWidget::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = roundedPos(event);
    if (event->buttons() & Qt::LeftButton) {
        if (draggingOut) {
            setCursor(Qt::DragMoveCursor);
            if (!isInside(p))
                emit onTryingDragOutTo(mapToGlobal(p), m_color);
        } else {
            pickColorAt(p);
        }
        return;
    }
    // Corners are numbered clockwise from 1 at the top left; paintEvent uses the number minus one
    // as an index.
    const int halfW = width() / 2, halfH = height() / 2;
    if (distanceFromCentre(p) > centre()) {
        if (p.x() < halfW)
            hoveredCorner = p.y() < halfH ? 1 : 4;
        else
            hoveredCorner = p.y() < halfH ? 2 : 3;
    } else {
        hoveredCorner = -1;
    }
    repaint();
}

void CColorWheelWidget::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint p = roundedPos(event);
    setCursor(Qt::ArrowCursor);
    if (!isInside(p))
        emit onDragOut(mapToGlobal(p), m_color);
}

void CColorWheelWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    handlePress(event);
    const QPoint p = roundedPos(event);
    if (p.x() < 0 || p.x() > 20 || p.y() < 0 || p.y() > 15) // the swatch, edges included
        return;
    QColorDialog dialog(this);
    dialog.setOptions(QColorDialog::ShowAlphaChannel | QColorDialog::DontUseNativeDialog);
    dialog.setCurrentColor(m_color);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Announced after acceptance, so cancelling the dialog adds no change of its own.
    emit onStartMakingChanges();
    m_color = dialog.currentColor();
    repaint();
    emit onWheelColorValueChanged(m_color);
}

void CColorWheelWidget::leaveEvent(QEvent*)
{
    hoveredCorner = -1;
    repaint();
}

void CColorWheelWidget::paintEvent(QPaintEvent*)
{
    const int w = width(), h = height();
    if (checkerboardCache.size() != size())
        checkerboardCache =
            makeCheckerboardImage(w, h, 4, 4, QColor(0, 0, 0), QColor(100, 100, 100));
    updateWheelImage();
    QPainter painter(this);
    painter.drawImage(0, 0, wheelImageCache);

    const int r = w / 2;
    painter.setPen(QPen(Qt::white, 3));
    painter.setBrush(Qt::NoBrush);
    painter.translate(r, r);
    // Greys have no hue and report -1; the light/shadow strip's hue then keeps the marker in
    // place.
    float hue = float(m_color.hsvHue());
    if (m_color.hsvHue() == -1 && m_lightShadowWidget)
        hue = float(m_lightShadowWidget->color().hsvHue());
    // Positive rotation is clockwise on screen, so the hue is negated to follow the gradient.
    painter.rotate(-hue);
    // A zero radius, as before the first pick, puts the marker midway: 100 - 5 - 50 = 45 for a 200
    // by 200 widget.
    const float m = markerRadius != 0 ? markerRadius : float(qMin(w, h)) * 0.5f - 5 - float(w / 4);
    painter.drawEllipse(QRectF(m - 5, -5, 10, 10));

    const QPen grey(QColor(120, 120, 120, 120), 1);
    painter.setPen(grey);
    painter.resetTransform();
    if (hoveredCorner > 0) {
        const QPoint corners[] = {{10, 10}, {w - 10, 10}, {w - 10, h - 15}, {10, h - 15}};
        const QPoint at = corners[hoveredCorner - 1];
        painter.setBrush(Qt::yellow);
        painter.drawEllipse(QRect(QPoint(at.x() - 5, at.y() - 5), QPoint(at.x() + 4, at.y() + 4)));
    }

    painter.setRenderHints(QPainter::Antialiasing);
    // Painted last because the clip stays set. The checkerboard shows through a translucent
    // colour, and the 20 by 15 area matches the double-click test.
    QPainterPath swatch;
    swatch.addRoundedRect(QRectF(0, 0, 20, 15), 55, 99, Qt::RelativeSize);
    painter.setClipPath(swatch);
    painter.drawImage(0, 0, checkerboardCache);
    painter.fillRect(QRectF(0, 0, 20, 15), m_color);
}
