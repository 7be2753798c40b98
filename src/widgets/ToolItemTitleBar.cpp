/*
 * Paints a section's title strip and hides or shows the section's content on a click. The look
 * depends on the tool box that holds the section, and the bar looks for that box on construction
 * and, if the section had no parent yet, again while painting.
 */
#include "ToolItemTitleBar.h"

#include "CToolBox.h"
#include "ToolItem.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

const char* const kLabelStyle = "color : white; Background : transparent;";

} // namespace

ToolItemTitleBar::ToolItemTitleBar(QWidget* item, const QString& title, const QPixmap& icon)
    : QWidget(item), m_item(item)
{
    setMinimumHeight(25);
    m_toolBox = item ? qobject_cast<CToolBox*>(item->parentWidget()) : nullptr;

    auto* titleLabel = new QLabel(this);
    QFont font = titleLabel->font();
    font.setWeight(75);
    font.setStyleStrategy(QFont::PreferAntialias);
    titleLabel->setFont(font);
    titleLabel->setText(title);
    titleLabel->setStyleSheet(kLabelStyle);
    titleLabel->setGeometry(icon.isNull() ? 10 : 26, 0, 200, 25);

    if (!icon.isNull()) {
        m_iconLabel = new QLabel(this);
        m_iconLabel->setPixmap(icon);
        m_iconLabel->setStyleSheet(kLabelStyle);
        m_iconLabel->setGeometry(4, 2, 25, 25);
    }
}

void ToolItemTitleBar::mousePressEvent(QMouseEvent*)
{
    auto* item = dynamic_cast<ToolItem*>(m_item);
    // Only the content is toggled, so the bar stays in place and can be clicked to open the
    // section again.
    if (item && item->content())
        item->content()->setVisible(!item->content()->isVisible());
    if (m_item)
        m_item->update();
}

void ToolItemTitleBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!m_toolBox || m_toolBox->roundedTitleBars()) {
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        // The rectangle runs past the bottom edge so that only the upper corners show as rounded:
        // at height 25 it ends at 35 and its lower curves start at 27.
        path.addRoundedRect(QRectF(1, 2, 150, height() + 8), 8, 8);
        painter.fillPath(path, QColor(48, 48, 48));
    } else {
        QLinearGradient gradient(0, 0, 0, height());
        gradient.setColorAt(0, QColor(37, 37, 37));
        gradient.setColorAt(1, QColor(17, 17, 17));
        painter.fillRect(QRect(0, 0, width(), 25), gradient);
    }
    if (m_item && m_item->parentWidget() && !m_toolBox)
        m_toolBox = qobject_cast<CToolBox*>(m_item->parentWidget());
}
