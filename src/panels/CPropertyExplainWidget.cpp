/*
 * Draws a small picture of one brush property and opens a slider popup when pressed. Setters store
 * a value and ask for a repaint; paintEvent() lays down the checkerboard kept from the last
 * resize, then a cross when inactive or the picture chosen by m_explainType, and the frame last.
 * The paint helpers may leave the painter moved or rotated, which paintEvent() undoes before
 * drawing the frame.
 */
#include "panels/CPropertyExplainWidget.h"

#include "canvas/C2DMeshRender.h"
#include "canvas/CRenderArea.h"
#include "panels/CRendererSettingsPanel.h"
#include "panels/CSliderPopupDIalog.h"
#include "widgets/CSlider.h"

#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>
#include <random>

namespace {

// The values shown come from typed entries and drawings and may be far beyond what an int holds;
// a picture a few widgets wide already shows them.
constexpr double kDrawLimit = 10000.0;

// Rounds to an int without overflow: 2.5 gives 3 and 1e12 gives 10000. NaN is caught first because
// clamp would let it through and lround has no defined result for it.
int nearest(double v)
{
    if (std::isnan(v))
        return 0;
    return int(std::lround(std::clamp(v, -kDrawLimit, kDrawLimit)));
}

QPen strokePen(const QColor& colour)
{
    return QPen(QBrush(colour), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

// Replaces the colour's own alpha with a percentage: 40 gives 0.4, 250 is held at 1 and -10 at 0.
QColor withAlpha(QColor c, float percent)
{
    c.setAlphaF(std::clamp(double(percent) / 100.0, 0.0, 1.0));
    return c;
}

} // namespace

CPropertyExplainWidget::CPropertyExplainWidget(QWidget* parent)
    : QWidget(parent), m_inactiveToolTipText(tr("No texture selected")),
      m_linePen(strokePen(QColor(QStringLiteral("#6089c2"))))
{
    setCursor(Qt::PointingHandCursor);
}

// The field is taken by reference and should be one of this widget's own, as only this widget is
// repainted.
void CPropertyExplainWidget::setAndRepaint(float& field, float value)
{
    field = value;
    update();
}

void CPropertyExplainWidget::setToolTipText(const QString& text)
{
    m_toolTipText = text;
    setToolTip(text);
}

void CPropertyExplainWidget::setActive(bool active)
{
    m_active = active;
    setToolTip(active ? m_toolTipText : m_inactiveToolTipText);
    update();
}

void CPropertyExplainWidget::setFillColor(const QColor& c)
{
    m_fillColor = c;
    update();
}

void CPropertyExplainWidget::setCheckerColor(const QColor& c)
{
    m_checkerColor = c;
    update();
}

void CPropertyExplainWidget::setLineColor(const QColor& c)
{
    m_linePen.setColor(c);
    update();
}

void CPropertyExplainWidget::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    if (!m_slider)
        return;
    auto* popup = new CSliderPopupDIalog(m_slider, canvas());
    popup->show();
}

// Climbs the parents at the time of the press, so it follows any reparenting. The nearest settings
// panel decides: if it has no tool the result is null, and the search goes no higher.
QWidget* CPropertyExplainWidget::canvas() const
{
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* panel = qobject_cast<CRendererSettingsPanel*>(w))
            return panel->tool() ? panel->tool()->canvas : nullptr;
    return nullptr;
}

// Deliberately empty: QWidget's default passes a double click on to mousePressEvent(), which would
// open a second popup.
void CPropertyExplainWidget::mouseDoubleClickEvent(QMouseEvent*) {}

void CPropertyExplainWidget::resizeEvent(QResizeEvent*)
{
    m_checkerImage = QImage(size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels; clearing it leaves the gaps between the squares
    // transparent.
    m_checkerImage.fill(0);
    QPainter p(&m_checkerImage);
    int x0 = 0;
    for (int y = 0; y <= height() - 1; y += 10) {
        for (int x = x0; x <= width() - 1; x += 20)
            p.fillRect(x, y, 10, 10, m_checkerColor);
        // Every other row starts 10 further right: squares at x 0, 20, 40 in the first row and at
        // 10, 30, 50 in the second.
        x0 = x0 == 0 ? 10 : 0;
    }
}

void CPropertyExplainWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath frame;
    frame.addRoundedRect(QRectF(0, 0, width(), height()), 5.0, 5.0);
    // Set before any content, so that squares and bars that overreach are cut at the rounded
    // corners.
    p.setClipPath(frame);
    p.drawImage(0, 0, m_checkerImage);
    if (!m_active) {
        const int cx = width() / 2;
        const int cy = height() / 2;
        p.setPen(strokePen(Qt::white));
        p.drawLine(cx - 3, cy - 3, cx + 3, cy + 3);
        p.drawLine(cx + 3, cy - 3, cx - 3, cy + 3);
    } else {
        switch (m_explainType) {
        case Size:
            paintSize(p);
            break;
        case Rotation:
            paintSquareAtCentre(p, m_fillColor, m_rotation);
            break;
        case Transparency:
            // The value acts as opacity: 100 paints the full colour and 0 paints nothing visible.
            paintSquareAtCentre(p, withAlpha(m_fillColor, m_transparency), 0.0f);
            break;
        case RotationNoise:
            paintNoise(p, true);
            break;
        case PositionNoise:
            paintNoise(p, false);
            break;
        case Spacing:
            paintSpacing(p);
            break;
        case SizeDynamics:
            paintDynamics(p, m_minSize, m_sizeStep, m_maxSize, true);
            break;
        case TransparencyDynamics:
            paintDynamics(p, m_minTransparency, m_transparencyStep, m_maxTransparency, false);
            break;
        }
    }
    // The rotation and noise pictures leave their transform on the painter, and the frame would be
    // drawn displaced. The clip stays in force, so only the inner half of the frame's 2 pixel line
    // shows.
    p.resetTransform();
    p.setPen(strokePen(QColor(0, 128, 128)));
    p.drawPath(frame);
}

void CPropertyExplainWidget::paintSize(QPainter& p)
{
    const int w = width();
    const int h = height();
    // The side is the value's share of the limit, scaled to the height: 25 of 100 in a widget 40
    // high gives 10. A side that rounds to 0 draws nothing.
    const int s = nearest(double(m_sizeValue / m_sizeLimit) * h);
    if (s > 0) {
        p.fillRect(int(w / 2 - s / 2.0), int(h / 2 - s / 2.0), s, s, m_fillColor);
    } else if (s < 0) {
        QFont font = p.font();
        font.setPixelSize(10);
        p.setFont(font);
        p.setPen(palette().color(QPalette::Text));
        p.drawText(rect(), Qt::AlignCenter, QString::asprintf("%3.2f px", double(m_sizeValue)));
    }
}

// The origin moves to the centre first, so the rotation turns the square about its own middle. At
// height 40 the side is 36 and runs from -18 to 18; turned by 45 degrees its corners pass the edge
// and are clipped. The caller has to reset the transform.
void CPropertyExplainWidget::paintSquareAtCentre(QPainter& p, const QColor& colour, float degrees)
{
    p.translate(width() / 2, height() / 2);
    p.rotate(double(degrees));
    const int a = int(-(height() - 4) / 2.0);
    p.fillRect(a, a, height() - 4, height() - 4, colour);
}

void CPropertyExplainWidget::paintNoise(QPainter& p, bool rotationNoise)
{
    // A private generator with a fixed seed: the same picture at every paint, and the strokes'
    // own noise is not disturbed.
    std::minstd_rand random(120);
    const float length = float(height() - 12);
    const int n = int(width() / 3.0);
    if (n <= 3)
        return;
    const int y0 = int(-length / 2);
    // Positions count in units of 3 pixels: rotation bars stand at x 9, 33, 57, position bars
    // closer together at 9, 21, 33.
    for (int i = 3; i < n; i += rotationNoise ? 8 : 4) {
        // Each bar starts from the plain coordinates; otherwise the shifts and turns of the
        // earlier bars would add up.
        p.resetTransform();
        p.translate(3 * i, height() / 2);
        if (rotationNoise) {
            const int noise = nearest(std::trunc(double(m_rotationNoise)));
            // The test also keeps the modulo from dividing by zero, since a noise below 1 is
            // truncated to 0. A noise of 30 turns the bar by 0 to 59 degrees.
            if (noise > 0)
                p.rotate(double(random() % unsigned(2 * noise)));
            p.fillRect(-1, y0, 3, int(length), m_fillColor);
            continue;
        }
        // This draw is discarded but still advances the generator, so removing it would change the
        // picture.
        random();
        const int noise = nearest(std::trunc(double(m_positionNoise)));
        int x = -1;
        int y = y0;
        if (noise > 0) {
            // Centres the random range on zero, and the division by 5 tones it down: a noise of 41
            // gives -20 to 20, so a shift of -4 to 4 pixels on each axis.
            const float centre = float(noise - 1) / 2;
            x = int((float(random() % unsigned(noise)) - centre) / 5 - 1);
            y = int((float(random() % unsigned(noise)) - centre) / 5 + y0);
        }
        p.fillRect(x, y, 3, int(length), m_fillColor);
    }
}

void CPropertyExplainWidget::paintSpacing(QPainter& p)
{
    const float gap = std::max(0.0f, m_spacing - 5);
    const float length = float(height() - 12);
    const int n = int(width() / 3.0);
    if (n <= 7)
        return;
    float x = 9;
    // Bars are 3 wide: a spacing of 12 leaves a gap of 7 and puts them at x 9, 19, 29, while 5 or
    // less makes them touch. The check against the width also ends the loop before a huge x is
    // converted to int.
    for (int bar = 0; bar < n - 7 && x <= float(width()); ++bar) {
        p.fillRect(int(x), int((length + 3) / 2), 3, int(length), m_fillColor);
        x = std::floor(x + gap + 3);
    }
}

// Sets three squares side by side: start at the left, step in the middle, end at the right.
void CPropertyExplainWidget::paintDynamics(QPainter& p, float start, float step, float end,
                                           bool sizes)
{
    const int w = width();
    const int h = height();
    if (sizes) {
        // A value at the limit fills 80 percent of the height: at height 40 and limit 100 the unit
        // is 0.32, so 50 becomes a side of 16.
        const double unit = 0.8 * h / double(m_sizeLimit);
        const int a = nearest(double(start) * unit);
        const int b = nearest(double(step) * unit);
        const int c = nearest(double(end) * unit);
        p.fillRect(2, int(h / 2 - a / 2.0), a, a, m_fillColor);
        p.fillRect(int(w / 2 - b / 2.0), int(h / 2 - b / 2.0), b, b, m_fillColor);
        p.fillRect(int(w - c) - 2, int(h / 2 - c / 2.0), c, c, m_fillColor);
    } else {
        // Here the three squares are equally large, half the height, and differ only in their
        // alpha.
        const float d = h * 0.5f;
        const float q = d * 0.5f;
        const int top = int(h / 2 - q);
        p.fillRect(2, top, int(d), int(d), withAlpha(m_fillColor, start));
        p.fillRect(int(w / 2 - q), top, int(d), int(d), withAlpha(m_fillColor, step));
        p.fillRect(int(w - d) - 2, top, int(d), int(d), withAlpha(m_fillColor, end));
    }
    QPainterPath bracket;
    bracket.moveTo(5, 10);
    bracket.lineTo(5, 5);
    bracket.lineTo(w - 5, 5);
    bracket.lineTo(w - 5, 10);
    p.setPen(m_linePen);
    p.setBrush(Qt::NoBrush);
    p.drawPath(bracket);
    // Compares only the two ends, not the step: 10 to 50 shows a plus, 50 to 10 a minus, and equal
    // ends show no sign.
    const QString sign = start > end   ? QStringLiteral(" -")
                         : start < end ? QStringLiteral("+")
                                       : QString();
    if (!sign.isEmpty())
        p.drawText(QPoint(w / 2 - 4, h / 2), sign);
}
