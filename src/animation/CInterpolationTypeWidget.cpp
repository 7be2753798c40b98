/*
 * Shows a row of icon buttons and writes the index of the pressed one into a key frame as its
 * type. The constructor keeps the frame number, not the key: a press looks the key up afresh in
 * the current drawing and does nothing if it is gone. Closing runs closeEvent, which also deletes
 * the widget, so it must be created with new.
 */
#include "CInterpolationTypeWidget.h"

#include "IAnimationCommands.h"

#include "model/CDrawn.h"

#include <QCloseEvent>
#include <QPushButton>

CInterpolationTypeWidget::CInterpolationTypeWidget(QPoint position, qint64 frame, QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_position(position),
      m_frame(frame)
{
    // The order is data: a row's index becomes the stored type, so Linear is 0 and Ease In/Out is
    // 3.
    const struct
    {
        const char* icon;
        const char* tip;
    } kinds[] = {{":images/linearIcon.png", QT_TR_NOOP("Linear")},
                 {":images/easeInIcon.png", QT_TR_NOOP("Ease In")},
                 {":images/easeOutIcon.png", QT_TR_NOOP("Ease Out")},
                 {":images/easeInEaseOutIcon.png", QT_TR_NOOP("Ease In/Out")}};
    for (const auto& kind : kinds) {
        auto* button = new QPushButton(this);
        button->setIcon(QIcon(QString::fromLatin1(kind.icon)));
        button->setToolTip(tr(kind.tip));
        // A button taking the focus would close the chooser before its press arrives.
        button->setFocusPolicy(Qt::NoFocus);
        m_buttons.append(button);
    }
    setGeometry(m_position.x(), m_position.y(), 100, 30);
    const int n = m_buttons.size();
    for (int i = 0; i < n; ++i) {
        m_buttons[i]->setGeometry(i * (100 / n), 1, 100 / n, 30 - 2);
        connect(m_buttons[i], &QPushButton::pressed, this,
                &CInterpolationTypeWidget::onButtonPressed);
    }
}

void CInterpolationTypeWidget::onButtonPressed()
{
    CDrawn* drawn = animationCommands()->animationDrawn();
    QPair<int, int>* key = drawn ? drawn->keyFrame(int(m_frame)) : nullptr;
    if (!key)
        return;
    const int type = m_buttons.indexOf(qobject_cast<QPushButton*>(sender()));
    // A call that no button sent finds no index and leaves the key alone.
    if (type < 0)
        return;
    key->second = type;
    animationCommands()->repaintTimeline();
    close();
}

void CInterpolationTypeWidget::focusOutEvent(QFocusEvent* event)
{
    QDialog::focusOutEvent(event);
    close();
}

void CInterpolationTypeWidget::closeEvent(QCloseEvent* event)
{
    QDialog::closeEvent(event);
    // Deferred, because close() can run inside the pressed signal of a child button.
    deleteLater();
}
