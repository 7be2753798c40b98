/*
 * Settles the sample's size, the row's height and the tool tip once, at construction; painting
 * then draws the stored image with the name right-aligned over it.
 */
#include "panels/CPenSampleWidget.h"

#include "base/ImageHelpers.h"
#include "canvas/C2DMeshRender.h"
#include "widgets/LineBreaks.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int kNameBaseline = 20;
constexpr int kNamePixelSize = 16;

} // namespace

CPenSampleWidget::CPenSampleWidget(int width, int height, const QString& presetName,
                                   const QImage& sample, QWidget* parent, bool readable)
    : QWidget(parent), m_width(width), m_height(height), m_presetName(presetName), m_sample(sample),
      m_readable(readable)
{
    // A preset file is the user's: a sample larger than the row is shown fitted into it.
    const QSize box(std::max(1, width), kBrushSampleSide);
    if (m_sample.width() > box.width() || m_sample.height() > box.height())
        m_sample = scaledToFit(m_sample, box);
    // Room for the text down to its descenders: with a descent of 4 this is 20 + 4 + 2 = 26, the
    // row's height when the sample is empty.
    const int nameLine = kNameBaseline + QFontMetrics(nameFont()).descent() + 2;
    m_height = std::max(m_sample.height(), nameLine);
    if (drawnText() != shownText())
        setToolTip(wholeToolTip(shownText()));
}

QString CPenSampleWidget::shownText() const
{
    return m_readable ? m_presetName : m_presetName + tr(" (this brush could not be read)");
}

QString CPenSampleWidget::drawnText() const
{
    return QFontMetrics(nameFont()).elidedText(shownText(), Qt::ElideMiddle, m_width);
}

// Used for measuring, eliding and painting alike, so the three agree. The size is in pixels
// because the baseline is.
QFont CPenSampleWidget::nameFont() const
{
    QFont font = this->font();
    font.setWeight(50);
    font.setPixelSize(kNamePixelSize);
    return font;
}

void CPenSampleWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, m_sample);
    painter.setPen(Qt::white);
    const QFont font = nameFont();
    painter.setFont(font);
    const QString text = drawnText();
    const int textWidth = QFontMetrics(font).horizontalAdvance(text);
    // The elided text is fitted to m_width, so the start stays inside the row: width 420 and text
    // 100 start at 320.
    painter.drawText(m_width - textWidth, kNameBaseline, text);
}
