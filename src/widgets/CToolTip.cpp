/*
 * Shows short texts in one shared frameless window that is created on demand and reused. Each
 * showText call updates the text and restarts a timer, whose timeout hides the window.
 */
#include "CToolTip.h"

#include <QFontMetrics>
#include <QLabel>

CToolTip* CToolTip::s_instance = nullptr;

CToolTip::CToolTip(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                          Qt::WindowDoesNotAcceptFocus),
      m_label(new QLabel(this))
{
    setObjectName(QStringLiteral("CToolTip"));
    m_label->setObjectName(QStringLiteral("CToolTipText"));
    m_label->setGeometry(5, 5, 140, 20);
    connect(&m_timer, &QTimer::timeout, this, &CToolTip::onTimerTimeout);
    // The first instance becomes the shared one; showText relies on this when it creates a tip
    // without keeping the result.
    if (!s_instance)
        s_instance = this;
}

// A tool tip that goes with its parent takes the shared pointer along; the next call makes one.
CToolTip::~CToolTip()
{
    if (s_instance == this)
        s_instance = nullptr;
}

QString CToolTip::text() const
{
    return m_label->text();
}

void CToolTip::showText(QPoint pos, const QString& text)
{
    if (!s_instance)
        new CToolTip(nullptr); // lives until the process ends
    CToolTip* tip = s_instance;
    tip->m_label->setText(text);
    const int w = tip->fontMetrics().horizontalAdvance(text);
    if (tip->isHidden() || pos != tip->m_lastPos) {
        tip->setGeometry(pos.x(), pos.y(), w + 30, 30);
        tip->m_label->setGeometry(5, 5, w + 20, 20);
    }
    if (tip->isHidden()) {
        tip->show();
        tip->m_timer.stop();
    }
    tip->m_lastPos = pos;
    // Starting a running timer begins its delay anew: calls at 0 and 500 ms hide the tip at 1200
    // ms.
    tip->m_timer.start(kHideDelayMs);
}

void CToolTip::onTimerTimeout()
{
    if (!s_instance)
        return;
    // The timer repeats unless stopped, and would go on firing with the tip hidden.
    s_instance->m_timer.stop();
    s_instance->hide();
}
