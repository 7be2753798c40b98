// The shape importer's panel: a single "Shapes" page with a two-column table of thumbnails, one
// per shape of the shape library folder. Clicking a card makes the importer current; the table's
// context menu deletes the current shape.
#pragma once

#include "panels/CRendererSettingsPanel.h"
#include "tools/importer/IShapeLibraryPanel.h"

class QTableWidget;

class CRendererSettingsPanelForImporter : public CRendererSettingsPanel, public IShapeLibraryPanel
{
    Q_OBJECT
public:
    CRendererSettingsPanelForImporter(C2DMeshRender* tool, QWidget* parent);

    QTableWidget* shapesTable() const { return m_shapesTable; }
    // Refills the table from the shapes folder.
    void reloadShapes();

    void updateFromPen() override;
    QString currentShapeFile() const override;

public slots:
    void onItemSelected(QString name, QString fileName);
    void onTableCustomContextMenuRequested(QPoint pos);
    void onDeleteItem(bool checked = false);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fitShapesTable();

    ToolItem* m_shapesItem = nullptr;
    QTableWidget* m_shapesTable = nullptr;
    QWidget* m_shapesPage = nullptr;
};
