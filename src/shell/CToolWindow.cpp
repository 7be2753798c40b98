#include "CToolWindow.h"

#include "CRenderWindow.h"

#include <QPushButton>

#include <algorithm>

namespace {

constexpr int kMargin = 5;
constexpr int kButtonSpacing = 40;
constexpr int kButtonSize = 30;
constexpr int kIconInset = 4; // the icon is this much smaller than its button
constexpr int kMinimumGap = 2;

} // namespace

CToolWindow::CToolWindow(QWidget* renderWindow) : QFrame(renderWindow)
{
    setObjectName(QStringLiteral("CToolWindow"));
}

void CToolWindow::onColorSelectorChanged()
{
    if (g_renderWindow)
        g_renderWindow->updateSelectedMeshesPensColor();
}

void CToolWindow::addToolButton(QPushButton* button)
{
    button->setParent(this);
    m_buttons << button;
    placeButtons();
}

void CToolWindow::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    placeButtons();
}

// A large interface scale leaves the column shorter than its buttons: they then move closer and
// shrink rather than fall off the bottom out of reach.
void CToolWindow::placeButtons()
{
    if (m_buttons.isEmpty())
        return;
    const int count = int(m_buttons.size());
    const int room = height() - 2 * kMargin; // from the first button's top to the last's bottom
    int spacing =
        count > 1 ? std::min(kButtonSpacing, (room - kButtonSize) / (count - 1)) : kButtonSpacing;
    int size = kButtonSize;
    if (spacing < kButtonSize + kMinimumGap) {
        spacing = std::max(kMinimumGap + 1, (room + kMinimumGap) / count);
        size = spacing - kMinimumGap;
    }
    for (int i = 0; i < m_buttons.size(); ++i) {
        m_buttons[i]->setGeometry(kMargin, kMargin + spacing * i, size, size);
        m_buttons[i]->setIconSize(
            QSize(std::max(1, size - kIconInset), std::max(1, size - kIconInset)));
    }
}
