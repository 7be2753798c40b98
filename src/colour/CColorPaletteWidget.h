// The swatch grid that shows the current palette. Every tool option panel has one; all live
// grids show the same palette and stay in step (they share their cell objects after a sync).
#pragma once

#include "colour/CColorInPalette.h"

#include <QHash>
#include <QVector>
#include <QWidget>
#include <memory>

class QMenu;

class CColorPaletteWidget : public QWidget
{
    Q_OBJECT
public:
    using CellRow = QVector<std::shared_ptr<CColorInPalette>>;
    using CellMap = QHash<int, CellRow>;

    explicit CColorPaletteWidget(QWidget* parent);
    ~CColorPaletteWidget() override;

    void setColumnCount(int count);
    void setRowCount(int count);
    int columnCount() const { return columns; }
    int rowCount() const { return rows; }
    int cellCount() const { return columns * rows; }
    CColorInPalette* cell(int column, int row) const;
    CColorInPalette* cellAt(const QPoint& local) const;
    QVector<QColor> colors() const;
    void clearColors();
    void fillWithNamedColors();
    void fillFromCustomColors();
    void setDropHighlight(CColorInPalette* cell);
    CColorInPalette* dropHighlight() const { return m_dropHighlight; }
    void repaintOtherPalettes(QWidget* changed);
    void syncOtherPalettes();
    CellMap cells() const { return m_cells; }
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color) { m_backgroundColor = color; }

    static const QVector<CColorPaletteWidget*>& livePaletteWidgets();
    // Recolours the drawing (only the selected shapes when shapes are selected) with one of the
    // harmony schemes, as one undo step; false for an unknown scheme.
    static bool applyColorHarmony(int scheme, int colorRule, int lumaVariant);
    // Colours taken from an image, in row-major order, each labelled with its #rrggbb text.
    void fillFromImportedColors(const QVector<QColor>& imported);

signals:
    void onDragOutMove(QPoint globalPos);
    void onDragOut(QPoint globalPos, CColorInPalette* cell);
    void onColorChanged(CColorInPalette* cell);
    void onApplyToContourColor(QColor color);
    void onApplyToBackgroundColor(QColor color);

public slots:
    void onRenameColorAction(bool checked = false);
    void onRemoveColorAction(bool checked = false);
    void onUseAsContourAction(bool checked = false);
    void onUseAsBackgroundAction(bool checked = false);
    void onLoadColorsFromImageAction(bool checked = false);
    void onSelectColorsFromImageAction(bool checked = false);
    void onHarmonizeColorsAction(bool checked = false);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void rebuildGrid();
    void replaceCells(const CellMap& cells);
    void copyCellToOtherGrids(const CColorInPalette& cell);
    void showContextMenu(const QPoint& globalPos);
    void saveToStore();
    template <typename Step>
    void propagate(Step step);

    QMenu* contextMenu = nullptr;
    CellMap m_cells;
    int columns = 10;
    int rows = 4;
    CColorInPalette* dragSource = nullptr;
    CColorInPalette* dragTarget = nullptr;
    CColorInPalette* m_dropHighlight = nullptr;
    CColorInPalette* currentCell = nullptr;
    QColor m_backgroundColor = QColor(48, 48, 48);
};
