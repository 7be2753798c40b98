#include "panels/CPenSampleWidget.h"

#include <QFontMetrics>
#include <QPainter>

CPenSampleWidget::CPenSampleWidget(int width, int height, const QString& presetName,
                                   const QImage& sample, QWidget* parent)
    : QWidget(parent), m_width(width), m_height(height), m_presetName(presetName), m_sample(sample)
{
    m_height = m_sample.height();
}

void CPenSampleWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, m_sample);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setWeight(50);
    font.setPixelSize(16);
    painter.setFont(font);
    const int nameWidth = QFontMetrics(font).horizontalAdvance(m_presetName);
    painter.drawText(m_width - nameWidth, 20, m_presetName);
}
