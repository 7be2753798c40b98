/*
 * Shows the drawing's textures as a scrolled grid of thumbnails, where a click picks a texture and
 * context menus view, replace, delete or add one. The list is not held here: it is fetched through
 * the panel's tool at each use, and the widget keeps only an index into it, which is checked again
 * before a texture is looked up by it. Painting, clicking and cell lookup share one walk over the
 * cells, so they agree on where each lies. Replacing and deleting change the drawing between
 * makeCurrent and doneCurrent.
 */
#include "panels/CBrushTextureSelector.h"

#include "base/CDataFolders.h"
#include "base/ImageHelpers.h"
#include "base/PictureReader.h"
#include "canvas/C2DMeshRender.h"
#include "canvas/CRenderArea.h"
#include "model/C2DMesh.h"
#include "model/C2DVertex.h"
#include "model/CDrawn.h"
#include "model/CLumevoraSettings.h"
#include "model/CPen.h"
#include "model/CTexture.h"
#include "panels/CPreviewFileDialog.h"
#include "panels/CRendererSettingsPanel.h"
#include "panels/CTextureViewerDialog.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSet>

#include <algorithm>
#include <cmath>

CBrushTextureSelector::CBrushTextureSelector(QWidget* parent, CRendererSettingsPanel* panel)
    : QWidget(parent), m_panel(panel)
{
    auto* view = new QAction(tr("View"), this);
    connect(view, &QAction::triggered, this, &CBrushTextureSelector::onViewActionTriggered);
    auto* replace = new QAction(tr("Replace"), this);
    connect(replace, &QAction::triggered, this, &CBrushTextureSelector::onReplaceActionTriggered);
    auto* remove = new QAction(tr("Delete"), this);
    connect(remove, &QAction::triggered, this, &CBrushTextureSelector::onDeleteActionTriggered);
    auto* addTexture = new QAction(tr("Add texture"), this);
    connect(addTexture, &QAction::triggered, this,
            &CBrushTextureSelector::onAddTextureActionTriggered);
    m_textureMenu = new QMenu(this);
    m_textureMenu->addAction(view);
    m_textureMenu->addAction(replace);
    m_textureMenu->addAction(remove);
    m_textureMenu->addAction(addTexture);
    m_emptyAreaMenu = new QMenu(this);
    m_emptyAreaMenu->addAction(addTexture);
    m_scrollBar = new QScrollBar(Qt::Vertical, this);
    // Stays at 0 until firstVisibleIndex works out the range from the widget's size and the number
    // of textures.
    m_scrollBar->setMaximum(0);
    connect(m_scrollBar, &QScrollBar::valueChanged, this,
            &CBrushTextureSelector::scrollBarValueChanged);
}

void CBrushTextureSelector::onViewActionTriggered()
{
    viewSelectedTexture();
}

void CBrushTextureSelector::onReplaceActionTriggered()
{
    replaceSelectedTexture();
}

void CBrushTextureSelector::onDeleteActionTriggered()
{
    deleteSelectedTexture();
}

void CBrushTextureSelector::onAddTextureActionTriggered()
{
    emit onAddTextureMenuTriggered(true);
}

void CBrushTextureSelector::scrollBarValueChanged(int)
{
    update();
}

const std::vector<CTexture*>* CBrushTextureSelector::textures() const
{
    // A non-null result also tells the other methods that m_panel, its tool, the canvas and the
    // drawing exist; selectTexture and the replace and delete steps use them without testing
    // again.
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
    // 10 textures in 4 columns with 2 visible rows give 10 / 4 - 2 + 1 = 1, so the bar runs from 0
    // to 1, and at 1 the first cell shown is index 4.
    const int m = count / columns - visibleRows + 1;
    // Changing the maximum can clamp the value and emit valueChanged, which would ask for another
    // repaint from within paintEvent.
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
        // A visitor returns true to end the walk.
        if (visit(i, (*list)[size_t(i)], QRect(c + 2, r + 2, m_cellWidth, m_cellHeight)))
            return;
        // The sum is the right edge of the next cell. With cells 50 wide in a width of 210, c =
        // 150 gives 250 > 209, so the row ends after four cells.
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
    // Stays a null rectangle for an index outside the list or scrolled off above, as the walk
    // starts at the first visible index.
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
    // Cleared first, so a null or unlisted texture leaves nothing selected and the tool's default
    // texture unchanged.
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
        // The selection is set before the menu opens, because the menu's actions work on
        // m_selectedIndex. popup returns at once, so the walk has ended before an action runs.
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
    // A tool that needs a texture keeps the current selection when empty space is clicked.
    if (tool && !tool->canDrawWithoutTexture())
        return;
    m_selectedIndex = -1;
    update();
    m_panel->onTextureSelected(nullptr, -1);
}

void CBrushTextureSelector::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The first press of the double click has already selected the cell under the mouse.
    viewSelectedTexture();
    event->accept();
}

void CBrushTextureSelector::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, m_backgroundImage);
    painter.setPen(QColor(100, 100, 100));
    painter.drawRect(0, 0, width() - 2, height() - 2);
    pruneThumbnails();
    forEachCell([&](int i, CTexture* texture, const QRect& cell) {
        painter.drawImage(cell.topLeft(), thumbnailOf(shownPicture(*texture)));
        if (i == m_selectedIndex) {
            painter.setPen(QPen(Qt::white, 2));
            painter.drawRect(cell);
        }
        // Stops after the first cell that starts below the widget, so the textures further down
        // cost no thumbnail.
        return cell.top() > height();
    });
}

const QImage& CBrushTextureSelector::shownPicture(const CTexture& texture)
{
    // The display image is used only if there is one and the texture is not a colour texture;
    // otherwise the texture itself is the picture.
    if (texture.displayImage.isNull() || texture.isColorTexture())
        return texture;
    return texture.displayImage;
}

const QImage& CBrushTextureSelector::thumbnailOf(const QImage& picture) const
{
    // A photo scaled down at every paint makes the whole panel slow; a picture's key changes
    // whenever its pixels do.
    QImage& thumbnail = m_thumbnails[picture.cacheKey()];
    // Indexing the cache creates an empty entry for a new key, which is filled here on first use.
    // Proportions are ignored so that the thumbnail fills its cell exactly.
    if (thumbnail.isNull() && !picture.isNull())
        thumbnail = picture.scaled(m_cellWidth, m_cellHeight, Qt::IgnoreAspectRatio,
                                   Qt::SmoothTransformation);
    return thumbnail;
}

void CBrushTextureSelector::pruneThumbnails() const
{
    const std::vector<CTexture*>* list = textures();
    // A picture that is replaced leaves its thumbnail under the old key. Such entries are swept
    // only once there are more thumbnails than textures, so an ordinary paint skips the search.
    if (!list || m_thumbnails.size() <= int(list->size()))
        return;
    QSet<qint64> shown;
    for (const CTexture* texture : *list)
        shown.insert(shownPicture(*texture).cacheKey());
    for (auto it = m_thumbnails.begin(); it != m_thumbnails.end();)
        it = shown.contains(it.key()) ? std::next(it) : m_thumbnails.erase(it);
}

void CBrushTextureSelector::resizeEvent(QResizeEvent*)
{
    if (m_backgroundImage.size() != size())
        m_backgroundImage = makeCheckerboardImage(width(), height(), 15, 15, QColor(30, 30, 30),
                                                  QColor(10, 10, 10));
    m_scrollBar->setGeometry(width() - 15, 1, 14, height() - 2);
}

// ---- replace and delete ----------------------------------------------------------------------

namespace {

void refuse(const QString& text)
{
    QMessageBox(QMessageBox::Critical, CBrushTextureSelector::tr("Not this time"), text,
                QMessageBox::Ok)
        .exec();
}

} // namespace

CTexture* CBrushTextureSelector::selectedTexture() const
{
    const std::vector<CTexture*>* list = textures();
    // The index can outlast the list it was taken from, so it is checked against the present
    // length.
    if (!list || m_selectedIndex < 0 || m_selectedIndex >= int(list->size()))
        return nullptr;
    return (*list)[size_t(m_selectedIndex)];
}

void CBrushTextureSelector::viewSelectedTexture()
{
    if (CTexture* texture = selectedTexture()) {
        CTextureViewerDialog viewer(this, texture);
        viewer.exec();
    }
}

void CBrushTextureSelector::replaceSelectedTexture()
{
    CTexture* texture = selectedTexture();
    if (!texture)
        return;
    const QString folder =
        CLumevoraSettings::instance
            ? CDataFolders::nearestExistingFolder(CLumevoraSettings::instance->lastImageFolder())
            : QString();
    CPreviewFileDialog dialog(this, tr("Replace brush texture"), folder);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString file = dialog.selectedFiles().first();
    if (file.isEmpty() || !QFileInfo::exists(file))
        return;
    CRenderArea* canvas = m_panel->tool()->canvas;
    // The canvas sets the largest side to accept. A picture beyond it gets its own message with
    // the size found, apart from the general failure to read.
    const int largest = canvas->largestPictureSide();
    PictureRead read = readPicture(file, largest);
    if (read.status == PictureStatus::TooLarge) {
        refuse(tooLargePictureMessage(file, read.size, largest));
        return;
    }
    if (read.status != PictureStatus::Read) {
        refuse(tr("It was not possible to read the image '%1'.").arg(file));
        return;
    }
    // Undo can't bring the old picture back (no snapshot holds textures), so Replace takes no
    // step; the drawing counts as modified and asks to be saved.
    canvas->makeCurrent();
    canvas->drawn->replaceTextureImage(texture, read.image);
    canvas->doneCurrent();
    update();
    canvas->setCacheSplitIndex(0);
    canvas->refresh(false);
}

QString CBrushTextureSelector::deletionRefusal(const CTexture* texture) const
{
    // An empty result means that the texture may go; otherwise it is the text to show the user.
    switch (m_panel->tool()->canvas->drawn->textureUse(texture)) {
    case CDrawn::TextureUse::Drawing:
        return tr("It seems that your drawing still uses this texture. You can't remove it.");
    case CDrawn::TextureUse::UndoData:
        return tr("It seems that this texture is used inside Undo rollback data. You can't "
                  "remove it.");
    case CDrawn::TextureUse::None:
        break;
    }
    return QString();
}

void CBrushTextureSelector::repointPensAway(const CTexture* texture)
{
    CRenderArea* canvas = m_panel->tool()->canvas;
    const std::vector<CTexture*>& list = canvas->drawn->textures;
    // The first other texture in the list. It stays null when there is none, which
    // deleteSelectedTexture rules out by asking for at least two.
    CTexture* replacement = nullptr;
    for (CTexture* t : list)
        if (t != texture) {
            replacement = t;
            break;
        }
    for (C2DMeshRender* tool : canvas->editListeningTools) {
        // Brush stroke tools are handed the replacement, the others go without a texture. The
        // default and the pen are tested separately, since either may refer to the texture without
        // the other.
        if (tool->defaultBrushTexture == texture)
            tool->defaultBrushTexture = tool->isBrushStrokeTool() ? replacement : nullptr;
        CPen* pen = tool->pen.get();
        if (!pen || pen->texture != texture)
            continue;
        if (tool->isBrushStrokeTool()) {
            pen->texture = replacement;
            pen->textureName = replacement ? replacement->textureName : QString();
        } else {
            pen->texture = nullptr;
            pen->textureName.clear();
        }
    }
    // The clipboard keeps its own pictures by name; its pens only lose the pointer.
    for (C2DMesh* mesh : canvas->clipboardMeshes)
        for (C2DVertex* v : mesh->vertices)
            if (v->pen && v->pen->texture == texture)
                v->pen->texture = nullptr;
}

void CBrushTextureSelector::deleteSelectedTexture()
{
    CTexture* texture = selectedTexture();
    if (!texture)
        return;
    CRenderArea* canvas = m_panel->tool()->canvas;
    CDrawn* drawn = canvas->drawn;
    if (drawn->textures.size() < 2) {
        refuse(tr("You can't delete this texture cause there is tools that need one texture at "
                  "least"));
        return;
    }
    QMessageBox question(QMessageBox::Question, tr("Confirm"),
                         tr("Are you really sure you want remove this texture? This can't be "
                            "undone."),
                         QMessageBox::Yes | QMessageBox::No);
    if (question.exec() != QMessageBox::Yes)
        return;
    // Asked after the question but before any pen is changed, so a refusal leaves the drawing and
    // the tools as they were.
    const QString refusal = deletionRefusal(texture);
    if (!refusal.isEmpty()) {
        refuse(refusal);
        return;
    }
    // Has to come before removeTexture, so that the tools and clipboard pens it covers no longer
    // point to the texture once it leaves the drawing.
    repointPensAway(texture);
    // A brush pen that used the texture now has the first remaining one: from A, B, C, deleting A
    // gives B and deleting C gives A, each at index 0 if the rest keep their order. When the
    // panel's tool has no pen texture, the selection is dropped below.
    m_selectedIndex = 0;
    canvas->makeCurrent();
    drawn->removeTexture(texture);
    canvas->doneCurrent();
    const CPen* ownPen = m_panel->tool()->pen.get();
    if (!ownPen || !ownPen->texture)
        m_selectedIndex = -1;
    update();
    canvas->update();
}
