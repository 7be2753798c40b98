#include "CWaitingWidget.h"

#include <QPainter>

namespace {

constexpr int kIntervalMs = 200;
constexpr int kDotSize = 10;
constexpr int kDotSpacing = 15;

} // namespace

CWaitingWidget::CWaitingWidget(QWidget* parent) : QWidget(parent)
{
    connect(&m_timer, &QTimer::timeout, this, &CWaitingWidget::onTimer);
    m_timer.start(kIntervalMs);
}

void CWaitingWidget::start()
{
    m_timer.start(kIntervalMs);
    m_step = 0;
    update();
}

void CWaitingWidget::stop()
{
    m_timer.stop();
    m_step = 0;
    update();
}

void CWaitingWidget::onTimer()
{
    if (++m_step > m_dotCount)
        m_step = 0;
    update();
}

int CWaitingWidget::dotAlpha(int index, int step)
{
    const float fraction = float(index) / float(step);
    return int((double(fraction) + 0.1) * 255.0);
}

void CWaitingWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    int x = width() / 2 - (5 * m_dotCount) / 2;
    const int y = height() / 2 - 2;
    for (int i = 0; i < m_step; ++i) {
        QColor dot = m_color;
        dot.setAlpha(dotAlpha(i, m_step));
        painter.setBrush(dot);
        painter.drawEllipse(QRect(x - kDotSize / 2, y - kDotSize / 2, kDotSize, kDotSize));
        x += kDotSpacing;
    }
}
