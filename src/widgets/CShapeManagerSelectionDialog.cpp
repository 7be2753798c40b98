#include "widgets/CShapeManagerSelectionDialog.h"

#include <QGuiApplication>
#include <QToolButton>
#include <QVBoxLayout>

CShapeManagerSelectionDialog::CShapeManagerSelectionDialog(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                          Qt::WindowDoesNotAcceptFocus)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(5, 5, 5, 5);
    m_layout->setSpacing(10);
    // The popup stays on top of every window: left shown, it would lie over the dialogs and
    // other windows that take the focus from the main window.
    connect(qApp, &QGuiApplication::focusWindowChanged, this,
            &CShapeManagerSelectionDialog::followFocusWindow);
}

void CShapeManagerSelectionDialog::setVisible(bool visible)
{
    if (!m_steppingAside)
        m_steppedAside = false;
    QDialog::setVisible(visible);
}

void CShapeManagerSelectionDialog::followFocusWindow(QWindow* focus)
{
    const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    if (focus && owner && focus == owner->windowHandle()) {
        if (m_steppedAside)
            showPopup();
        return;
    }
    if (!isVisible() || (focus && focus == windowHandle()))
        return;
    m_steppingAside = true;
    hide();
    m_steppingAside = false;
    m_steppedAside = true;
}

void CShapeManagerSelectionDialog::addManagerButton(const QString& text, const QPixmap& icon,
                                                    const QString& toolTip)
{
    auto* button = new QToolButton(this);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setIcon(QIcon(icon));
    button->setIconSize(icon.size());
    button->setText(text);
    button->setToolTip(toolTip);
    button->setFocusPolicy(Qt::NoFocus);
    button->setStyleSheet(QStringLiteral("QPushButton { background-color: transparent; border: "
                                         "none; }"));
    m_buttons.append(button);
    connect(button, &QToolButton::clicked, this,
            &CShapeManagerSelectionDialog::handleButtonClicked);
    m_layout->addWidget(button);
}

void CShapeManagerSelectionDialog::handleButtonClicked()
{
    auto* button = qobject_cast<QToolButton*>(sender());
    const int index = button ? m_buttons.indexOf(button) : -1;
    if (index >= 0)
        emit shapeManagerSelected(index);
}

void CShapeManagerSelectionDialog::showPopup()
{
    QPoint anchor;
    if (m_anchor) {
        // The anchor's geometry is in its parent's coordinates; its right edge and top, read as
        // a point of the anchor itself, keep the popup at the same place whatever the window size.
        const QRect area = m_anchor->geometry();
        anchor = m_anchor->mapToGlobal(QPoint(area.right(), area.top()));
    }
    move(anchor);
    showNormal();
    move(anchor.x() - width() - kRightInset, anchor.y() - kRaise);
}
