/*
 * Shows a grid of colour cells that can be selected, dragged, edited and filled from an image, and
 * keeps the live grids alike. A change in one grid reaches the others through propagate(), whose
 * guard stops them from passing it on again. syncOtherPalettes() hands over the whole cell map,
 * while copyCellToOtherGrids() copies one cell's values. Mouse handling finds cells by the squares
 * that paintEvent() last stored in them. A user's change goes to the other grids first and is then
 * announced by onColorChanged or saved directly, because the store saves from its reference grid,
 * which may be another one.
 */
#include "colour/CColorPaletteWidget.h"

#include "base/BlankName.h"
#include "base/CDataFolders.h"
#include "base/PictureReader.h"
#include "canvas/CRenderArea.h"
#include "colour/CColorHarmonizerDialog.h"
#include "colour/CColorPaletteUIManager.h"
#include "colour/CImageColorPickerDialog.h"
#include "colour/CPaletteImporterDialog.h"
#include "model/CLumevoraSettings.h"
#include "widgets/LineBreaks.h"
#include "widgets/UiHelpers.h"

#include <QColorDialog>
#include <QDragEnterEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>

namespace {

// Entered by the constructor and left by the destructor; the grids are not owned here.
QVector<CColorPaletteWidget*> s_liveWidgets;
// The grid whose change is being passed on; while it is set, propagate() returns at once.
CColorPaletteWidget* s_propagatingWidget = nullptr;

QPoint roundedPos(const QMouseEvent* event)
{
    return QPoint(qRound(event->localPos().x()), qRound(event->localPos().y()));
}

// A cell #87ceeb named Sky gives "Sky (#87ceeb)" and an unnamed one "#87ceeb"; an empty or missing
// cell gives the drag hint.
QString cellToolTip(const CColorInPalette* cell)
{
    if (!cell || !cell->color.isValid())
        return CColorPaletteWidget::tr(
            "You can drag and drop colors from Color Wheel to this palette and vice-versa");
    if (cell->name.isEmpty())
        return cell->color.name();
    return cell->name + " (" + cell->color.name() + ")";
}

} // namespace

const QVector<CColorPaletteWidget*>& CColorPaletteWidget::livePaletteWidgets()
{
    return s_liveWidgets;
}

CColorPaletteWidget::CColorPaletteWidget(QWidget* parent) : QWidget(parent)
{
    s_liveWidgets.append(this);
    setMouseTracking(true);
    // This propagates, so creating a grid also blanks the ones already alive; colours have to be
    // loaded after the last grid is made.
    rebuildGrid();
    setAcceptDrops(true);
}

CColorPaletteWidget::~CColorPaletteWidget()
{
    s_liveWidgets.removeAll(this);
    if (s_propagatingWidget == this)
        s_propagatingWidget = nullptr;
}

// Runs step on the other live grids. A step may call the method that started it, as clearColors()
// and rebuildGrid() do; the guard ends that inner propagation, without which two grids would call
// each other endlessly. A step must not create or destroy a grid, since the loop walks
// s_liveWidgets itself.
template <typename Step>
void CColorPaletteWidget::propagate(Step step)
{
    if (s_propagatingWidget)
        return;
    s_propagatingWidget = this;
    for (CColorPaletteWidget* other : s_liveWidgets)
        if (other != this)
            step(other);
    s_propagatingWidget = nullptr;
}

// Copies the map but not the cells, which are held by shared pointers: the grid that handed over
// its map and this one then show and change the same objects.
void CColorPaletteWidget::replaceCells(const CellMap& cells)
{
    m_cells = cells;
    // The grid's own pointers may name cells that just went away.
    dragSource = dragTarget = m_dropHighlight = currentCell = nullptr;
}

// Gives this grid and the others new empty cells, each by its own row and column counts. The shown
// colours are lost, even when a setter passes the count that was already set.
void CColorPaletteWidget::rebuildGrid()
{
    CellMap fresh;
    for (int r = 0; r < rows; ++r) {
        CellRow row;
        for (int c = 0; c < columns; ++c)
            row.append(std::make_shared<CColorInPalette>(c, r));
        fresh.insert(r, row);
    }
    replaceCells(fresh);
    repaint();
    propagate([](CColorPaletteWidget* other) { other->rebuildGrid(); });
}

void CColorPaletteWidget::setColumnCount(int count)
{
    columns = qMax(0, count);
    rebuildGrid();
}

void CColorPaletteWidget::setRowCount(int count)
{
    rows = qMax(0, count);
    rebuildGrid();
}

CColorInPalette* CColorPaletteWidget::cell(int column, int row) const
{
    const auto found = m_cells.constFind(row);
    if (found == m_cells.constEnd() || column < 0 || column >= found->size())
        return nullptr;
    return (*found)[column].get();
}

// Relies on the squares from the last paintEvent(). Before the first paint they are null and
// contain no point; the gaps between squares give null as well.
CColorInPalette* CColorPaletteWidget::cellAt(const QPoint& local) const
{
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            if (CColorInPalette* candidate = cell(c, r))
                if (candidate->rect.contains(local))
                    return candidate;
    return nullptr;
}

// Empty cells are included as invalid colours, so entry i belongs to column i % columns and row i
// / columns.
QVector<QColor> CColorPaletteWidget::colors() const
{
    QVector<QColor> result;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            if (const CColorInPalette* each = cell(c, r))
                result.append(each->color);
    return result;
}

void CColorPaletteWidget::clearColors()
{
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            if (CColorInPalette* each = cell(c, r))
                each->color = QColor();
    repaint();
    propagate([](CColorPaletteWidget* other) { other->clearColors(); });
}

void CColorPaletteWidget::fillWithNamedColors()
{
    const QStringList names = QColor::colorNames();
    int i = 0;
    // Ends when either names or cells run out; cells beyond the last name keep their colour.
    for (int r = 0; r < rows && i < names.size(); ++r)
        for (int c = 0; c < columns && i < names.size(); ++c, ++i)
            if (CColorInPalette* each = cell(c, r))
                each->color = QColor(names[i]);
    syncOtherPalettes();
}

void CColorPaletteWidget::fillFromCustomColors()
{
    // The columns test guards the division; custom colours past the last row find no cell and are
    // dropped.
    for (int i = 0; i < QColorDialog::customCount() && columns > 0; ++i)
        if (CColorInPalette* each = cell(i % columns, i / columns))
            each->color = QColorDialog::customColor(i);
    syncOtherPalettes();
}

void CColorPaletteWidget::setDropHighlight(CColorInPalette* highlighted)
{
    m_dropHighlight = highlighted;
    repaint();
}

// Repaints without copying colours. The argument may be null or another kind of widget; the live
// grids are then all repainted. While a change is being passed on, only the given widget is.
void CColorPaletteWidget::repaintOtherPalettes(QWidget* changed)
{
    if (!s_propagatingWidget) {
        s_propagatingWidget = qobject_cast<CColorPaletteWidget*>(changed);
        for (CColorPaletteWidget* other : s_liveWidgets)
            if (other != changed)
                other->repaint();
        s_propagatingWidget = nullptr;
    }
    if (changed)
        changed->repaint();
}

// The other grids lose their selection and drag state, as replaceCells() resets both; this grid
// keeps its own.
void CColorPaletteWidget::syncOtherPalettes()
{
    propagate([this](CColorPaletteWidget* other) {
        other->replaceCells(m_cells);
        other->repaint();
    });
    repaint();
}

// Matches cells by position, so a grid without that position is skipped. Unlike
// syncOtherPalettes(), it leaves the other grids' cells, selection and drags in place.
void CColorPaletteWidget::copyCellToOtherGrids(const CColorInPalette& changed)
{
    propagate([&changed](CColorPaletteWidget* other) {
        if (CColorInPalette* twin = other->cell(changed.column, changed.row)) {
            twin->color = changed.color;
            twin->name = changed.name;
            other->repaint();
        }
    });
}

void CColorPaletteWidget::saveToStore()
{
    if (g_colorPaletteUIManager)
        (void)g_colorPaletteUIManager->saveColorPalettes();
}

void CColorPaletteWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_backgroundColor);
    const float pitch = columns > 0 ? float(width()) / float(columns) : 0.0f;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            CColorInPalette* each = cell(c, r);
            if (!each)
                continue;
            // The pitch comes from the width alone and serves both directions: 240 pixels for 12
            // columns give 20, so column 3 of row 1 gets left 61, top 20 and side 18, which leaves
            // gaps of 2 pixels.
            const int left = int(float(c) * pitch + 1), top = int(float(r) * pitch);
            const int side = int(pitch - 2);
            each->rect = QRect(left, top, side, side);
            if (each->color.isValid()) {
                painter.fillRect(each->rect, each->color);
            } else {
                painter.fillRect(each->rect, QColor(30, 30, 30));
                painter.setPen(QColor(50, 50, 50));
                painter.drawLine(each->rect.topLeft(), each->rect.bottomRight());
                painter.drawLine(each->rect.bottomLeft(), each->rect.topRight());
            }
        }
    }
    if (currentCell) {
        painter.setPen(Qt::white);
        painter.setBrush(Qt::NoBrush);
        // A one-pixel outline covers one pixel more than the rectangle's width and height; the -1
        // keeps it within the cell's square.
        painter.drawRect(currentCell->rect.adjusted(0, 0, -1, -1));
    }
    if (m_dropHighlight) {
        painter.setPen(QPen(Qt::white, 1.0, Qt::DashDotLine, Qt::SquareCap, Qt::BevelJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(m_dropHighlight->rect.adjusted(0, 0, -1, -1));
    }
    event->accept();
}

void CColorPaletteWidget::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = roundedPos(event);
    dragSource = dragTarget = m_dropHighlight = nullptr;
    // Equality means that this button alone is held; with a second one down neither branch runs
    // and no drag starts. A press beside the cells clears the selection.
    if (event->buttons() == Qt::LeftButton) {
        CColorInPalette* hit = cellAt(p);
        dragSource = hit;
        currentCell = hit;
        repaint();
    } else if (event->buttons() == Qt::RightButton) {
        currentCell = cellAt(p);
        repaint();
        showContextMenu(mapToGlobal(p));
    }
}

void CColorPaletteWidget::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = roundedPos(event);
    // Mouse tracking also delivers moves without a button; those just refresh the tooltip for the
    // cell under the pointer.
    if (event->buttons() != Qt::LeftButton) {
        setToolTip(wholeToolTip(cellToolTip(cellAt(p))));
        return;
    }
    m_dropHighlight = nullptr;
    if (CColorInPalette* hit = cellAt(p)) {
        dragTarget = hit;
        if (hit == dragSource) {
            setCursor(Qt::ArrowCursor);
            return;
        }
        setCursor(Qt::DragMoveCursor);
        m_dropHighlight = hit;
    } else {
        setCursor(Qt::DragMoveCursor);
    }
    repaint();
    // Qt keeps sending moves to the pressed widget beyond its edges, so a listener can follow the
    // drag by global position.
    if (!rect().contains(p))
        emit onDragOutMove(mapToGlobal(p));
}

void CColorPaletteWidget::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint p = roundedPos(event);
    if (dragSource) {
        CColorInPalette* hit = cellAt(p);
        // A drop on another cell copies rather than moves: the source keeps its colour, and an
        // empty source empties the target. Grids and drag state are settled before the signal, so
        // a listener that saves finds the finished cells.
        if (hit && hit != dragSource) {
            dragTarget = hit;
            setCursor(Qt::ArrowCursor);
            currentCell = hit;
            hit->color = dragSource->color;
            hit->name = dragSource->name;
            copyCellToOtherGrids(*hit);
            dragSource = dragTarget = m_dropHighlight = nullptr;
            repaint();
            // A copied cell is saved like any other changed cell.
            emit onColorChanged(hit);
            return;
        }
        setCursor(Qt::ArrowCursor);
        if (hit) {
            dragTarget = hit;
        } else if (!rect().contains(p) && dragSource->color.isValid()) {
            // An empty cell carries no colour anywhere.
            emit onDragOut(mapToGlobal(p), dragSource);
        }
    }
    dragSource = dragTarget = nullptr;
    if (m_dropHighlight) {
        m_dropHighlight = nullptr;
        repaint();
    }
}

void CColorPaletteWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    CColorInPalette* hit = cellAt(roundedPos(event));
    if (!hit)
        return;
    QColorDialog dialog(this);
    dialog.setWindowTitle(tr("Select color"));
    dialog.setOptions(QColorDialog::ShowAlphaChannel | QColorDialog::DontUseNativeDialog);
    // QColorDialog's custom colours are shared by the whole application; the first cells are put
    // there, row by row, so that the palette is at hand in the dialog.
    for (int i = 0; i < QColorDialog::customCount() && columns > 0; ++i)
        if (const CColorInPalette* each = cell(i % columns, i / columns))
            QColorDialog::setCustomColor(i, each->color);
    // An empty cell has no colour to start from, so the dialog opens on opaque black.
    dialog.setCurrentColor(hit->color.isValid() ? hit->color : QColor(0, 0, 0, 255));
    if (dialog.exec() != QDialog::Accepted)
        return;
    hit->color = dialog.currentColor();
    copyCellToOtherGrids(*hit);
    currentCell = hit;
    dragSource = dragTarget = m_dropHighlight = nullptr;
    repaint();
    emit onColorChanged(hit);
}

void CColorPaletteWidget::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasText())
        event->acceptProposedAction();
    else
        event->ignore();
}

void CColorPaletteWidget::dropEvent(QDropEvent* event)
{
    CColorInPalette* hit = cellAt(event->pos());
    if (!hit)
        return;
    QColor dropped;
    // Accepts text that QColor can parse, such as "#ff8800" or "red"; other text leaves the cell
    // unchanged.
    dropped.setNamedColor(event->mimeData()->text());
    if (!dropped.isValid())
        return;
    hit->color = dropped;
    // Has to precede the save, which reads the store's reference grid and not necessarily this
    // one.
    syncOtherPalettes();
    saveToStore();
    repaint();
}

void CColorPaletteWidget::showContextMenu(const QPoint& globalPos)
{
    // Built on first use and then reused. popup() returns at once, so the actions run later and
    // read the currentCell set by the right press; after a press on a gap it is null and the
    // rename, remove and apply actions do nothing.
    if (!contextMenu) {
        contextMenu = new QMenu(this);
        const struct
        {
            const char* text;
            void (CColorPaletteWidget::*slot)(bool);
        } entries[] = {
            {QT_TR_NOOP("R&ename Color"), &CColorPaletteWidget::onRenameColorAction},
            {QT_TR_NOOP("&Remove Color"), &CColorPaletteWidget::onRemoveColorAction},
            {QT_TR_NOOP("Apply To &Contour Color"), &CColorPaletteWidget::onUseAsContourAction},
            {QT_TR_NOOP("Apply To &Fill Color"), &CColorPaletteWidget::onUseAsBackgroundAction},
            {QT_TR_NOOP("Load Colors From Image"),
             &CColorPaletteWidget::onLoadColorsFromImageAction},
            {QT_TR_NOOP("Select Colors From Image"),
             &CColorPaletteWidget::onSelectColorsFromImageAction},
        };
        for (const auto& entry : entries) {
            auto* action = new QAction(tr(entry.text), this);
            connect(action, &QAction::triggered, this, entry.slot);
            contextMenu->addAction(action);
        }
    }
    contextMenu->popup(globalPos);
}

void CColorPaletteWidget::onRenameColorAction(bool)
{
    if (!currentCell)
        return;
    CColorInPalette* renamed = currentCell;
    const QString proposed = renamed->name.isEmpty() ? renamed->color.name() : renamed->name;
    bool ok = false;
    // The question stands over the canvas, as the other palette questions do.
    QWidget* parent = g_renderArea ? static_cast<QWidget*>(g_renderArea) : window();
    const QString text = QInputDialog::getText(parent, tr("Rename this color"), tr("New name:"),
                                               QLineEdit::Normal, proposed, &ok);
    // Cancelling and entering a blank name both leave the cell as it was; the blank name is also
    // reported.
    if (!ok)
        return;
    if (isBlankName(text)) {
        tellBlankName(parent, blankNameText(text));
        return;
    }
    renamed->name = keptName(text);
    syncOtherPalettes();
    emit onColorChanged(renamed);
}

void CColorPaletteWidget::onRemoveColorAction(bool)
{
    if (!currentCell)
        return;
    CColorInPalette* removed = currentCell;
    // An invalid colour is what marks a cell as empty for painting, tooltips and saving.
    removed->color = QColor();
    syncOtherPalettes();
    emit onColorChanged(removed);
}

void CColorPaletteWidget::onUseAsContourAction(bool)
{
    if (currentCell && currentCell->color.isValid())
        emit onApplyToContourColor(currentCell->color);
}

void CColorPaletteWidget::onUseAsBackgroundAction(bool)
{
    if (currentCell && currentCell->color.isValid())
        emit onApplyToBackgroundColor(currentCell->color);
}

void CColorPaletteWidget::onLoadColorsFromImageAction(bool)
{
    CLumevoraSettings* settings = CLumevoraSettings::instance;
    const QString start =
        settings ? CDataFolders::nearestExistingFolder(settings->lastImageFolder()) : QString();
    const QString file = QFileDialog::getOpenFileName(window(), tr("Select an Image"), start,
                                                      "Images (*.png *.jpg *.bmp *.gif)");
    if (file.isEmpty())
        return;
    PictureRead read = readPicture(file);
    if (read.status == PictureStatus::TooLarge)
        QMessageBox(QMessageBox::Warning, tr("Select an Image"),
                    tooLargePictureMessage(file, read.size, kLargestPictureSide), QMessageBox::Ok,
                    window())
            .exec();
    if (read.status != PictureStatus::Read)
        return; // an unreadable picture ends silently
    QImage image = std::move(read.image);
    // The folder is remembered as soon as a picture was read, even if the import is cancelled
    // afterwards.
    if (settings) {
        settings->setLastImageFolder(QFileInfo(file).absolutePath());
        settings->save();
    }
    // The importer is given a pointer to the local image, which has to outlive it, and the number
    // of cells.
    CPaletteImporterDialog importer(&image, columns * rows, this);
    if (importer.exec() != QDialog::Accepted)
        return;
    fillFromImportedColors(importer.colors());
}

void CColorPaletteWidget::fillFromImportedColors(const QVector<QColor>& imported)
{
    // An image that gave no colour leaves the palette as it was.
    if (imported.isEmpty())
        return;
    clearColors();
    // In a 12-column grid colour 14 goes to column 2 of row 1, and colours beyond the last cell
    // are dropped. Without columns the product is 0, so the division is not reached.
    for (int i = 0; i < imported.size() && i < columns * rows; ++i) {
        if (CColorInPalette* each = cell(i % columns, i / columns)) {
            each->color = imported[i];
            each->name = imported[i].name();
        }
    }
    syncOtherPalettes();
    saveToStore();
    repaint();
}

void CColorPaletteWidget::onSelectColorsFromImageAction(bool)
{
    // A child of the main window, closed by the user and gone with the window.
    auto* picker = new CImageColorPickerDialog(window());
    picker->setAttribute(Qt::WA_DeleteOnClose);
    picker->choosePicture();
}

void CColorPaletteWidget::onHarmonizeColorsAction(bool)
{
    CColorHarmonizerDialog dialog(window());
    // The dialog is still alive here, so its choices can be read after it closed; cancelling
    // changes nothing.
    if (dialog.exec() == QDialog::Accepted)
        applyColorHarmony(dialog.scheme(), dialog.colorRule(), dialog.lumaVariant());
}
