#include "panels/CBrushTextureSelector.h"

#include "base/ImageHelpers.h"
#include "canvas/C2DMeshRender.h"
#include "canvas/CRenderArea.h"
#include "model/CDrawn.h"
#include "model/CTexture.h"
#include "panels/CRendererSettingsPanel.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

CBrushTextureSelector::CBrushTextureSelector(QWidget* parent, CRendererSettingsPanel* panel)
    : QWidget(parent), m_panel(panel)
{
    auto* addTexture = new QAction(tr("Add texture"), this);
    connect(addTexture, &QAction::triggered, this,
            [this]() { emit onAddTextureMenuTriggered(true); });
    // TODO: "View", "Replace" and "Delete" of a texture are not built yet; the menu of a cell
    // offers adding only.
    m_textureMenu = new QMenu(this);
    m_textureMenu->addAction(addTexture);
    m_emptyAreaMenu = new QMenu(this);
    m_emptyAreaMenu->addAction(addTexture);
    m_scrollBar = new QScrollBar(Qt::Vertical, this);
    m_scrollBar->setMaximum(0);
    connect(m_scrollBar, &QScrollBar::valueChanged, this, [this](int) { update(); });
}

const std::vector<CTexture*>* CBrushTextureSelector::textures() const
{
    C2DMeshRender* tool = m_panel ? m_panel->tool() : nullptr;
    if (!tool || !tool->canvas || !tool->canvas->drawn)
        return nullptr;
    return &tool->canvas->drawn->textures;
}

int CBrushTextureSelector::firstVisibleIndex() const
{
    const std::vector<CTexture*>* list = textures();
    const int count = list ? int(list->size()) : 0;
    const int columns = std::max(1, width() / m_cellWidth);
    const int visibleRows = height() / m_cellHeight;
    const int m = count / columns - visibleRows + 1;
    QSignalBlocker blocker(m_scrollBar);
    if (m <= 0) {
        m_scrollBar->setMaximum(0);
        return 0;
    }
    m_scrollBar->setMaximum(m);
    return m_scrollBar->value() * columns;
}

template <typename Visit>
void CBrushTextureSelector::forEachCell(Visit visit) const
{
    const std::vector<CTexture*>* list = textures();
    if (!list)
        return;
    int c = 0;
    int r = 0;
    for (int i = firstVisibleIndex(); i < int(list->size()); ++i) {
        if (visit(i, (*list)[size_t(i)], QRect(c + 2, r + 2, m_cellWidth, m_cellHeight)))
            return;
        if (c + 2 * m_cellWidth > width() - 1) {
            c = 0;
            r += m_cellHeight;
        } else {
            c += m_cellWidth;
        }
    }
}

QRect CBrushTextureSelector::cellRect(int index) const
{
    QRect found;
    forEachCell([&](int i, CTexture*, const QRect& cell) {
        if (i != index)
            return false;
        found = cell;
        return true;
    });
    return found;
}

void CBrushTextureSelector::selectTexture(CTexture* texture)
{
    m_selectedIndex = -1;
    if (const std::vector<CTexture*>* list = textures()) {
        auto it = std::find(list->begin(), list->end(), texture);
        if (texture && it != list->end()) {
            m_selectedIndex = int(it - list->begin());
            m_panel->tool()->defaultBrushTexture = texture;
        }
    }
    update();
}

void CBrushTextureSelector::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos(int(std::lround(event->localPos().x())),
                     int(std::lround(event->localPos().y())));
    bool hit = false;
    forEachCell([&](int i, CTexture* texture, const QRect& cell) {
        if (!cell.contains(pos))
            return false;
        hit = true;
        m_selectedIndex = i;
        m_panel->onTextureSelected(texture, i);
        update();
        if (event->button() == Qt::RightButton)
            m_textureMenu->popup(mapToGlobal(pos));
        return true;
    });
    if (hit)
        return;
    if (event->button() == Qt::RightButton) {
        m_emptyAreaMenu->popup(mapToGlobal(pos));
        return;
    }
    C2DMeshRender* tool = m_panel ? m_panel->tool() : nullptr;
    if (tool && !tool->canDrawWithoutTexture())
        return;
    m_selectedIndex = -1;
    update();
    m_panel->onTextureSelected(nullptr, -1);
}

void CBrushTextureSelector::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, m_backgroundImage);
    painter.setPen(QColor(100, 100, 100));
    painter.drawRect(0, 0, width() - 2, height() - 2);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    forEachCell([&](int i, CTexture* texture, const QRect& cell) {
        const bool own = texture->displayImage.isNull() || texture->isColorTexture();
        painter.drawImage(cell, own ? static_cast<const QImage&>(*texture) : texture->displayImage);
        if (i == m_selectedIndex) {
            painter.setPen(QPen(Qt::white, 2));
            painter.drawRect(cell);
        }
        return cell.top() > height();
    });
}

void CBrushTextureSelector::resizeEvent(QResizeEvent*)
{
    if (m_backgroundImage.size() != size())
        m_backgroundImage = makeCheckerboardImage(width(), height(), 15, 15, QColor(30, 30, 30),
                                                  QColor(10, 10, 10));
    m_scrollBar->setGeometry(width() - 15, 1, 14, height() - 2);
}
