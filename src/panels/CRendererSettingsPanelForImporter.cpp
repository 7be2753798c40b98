/*
 * Shows the .lmv files of the shapes folder as thumbnail cards in a two-column table. The
 * constructor hides the inherited sections, builds the page and ends in reloadShapes, which makes
 * the cards anew and lets fitShapesTable size the table to its rows; a delete goes through the
 * same reload. The table's current cell is the shared state: currentShapeFile and onDeleteItem
 * both take their file from the card there. The fitting code uses the page and the table
 * unchecked, so both must exist before a resize or a refill can reach it.
 */
#include "panels/CRendererSettingsPanelForImporter.h"

#include "canvas/C2DMeshRender.h"
#include "canvas/CRenderArea.h"
#include "colour/CHSVColorWidget.h"
#include "model/CLumevoraSettings.h"
#include "panels/CShapeThumbWidgetItem.h"
#include "widgets/CToolBox.h"
#include "widgets/ToolItem.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QHeaderView>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>

namespace {

constexpr int kCellSize = 150;
constexpr int kColumns = 2;
constexpr int kExtensionLength = 4; // ".lmv"
constexpr QPoint kTableCorner(2, 5);

} // namespace

CRendererSettingsPanelForImporter::CRendererSettingsPanelForImporter(C2DMeshRender* tool,
                                                                     QWidget* parent)
    : CRendererSettingsPanel(tool, parent)
{
    for (ToolItem* item : {m_texturesItem, m_adjustmentsItem, m_dynamicsItem, m_colorsItem})
        if (item)
            item->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{m_contourColorWidget, m_contourDialogButton,
                                                      m_contourDropperButton, m_addTextureButton})
        if (w)
            w->hide();

    m_shapesPage = createSectionPage(500);
    m_shapesTable = new QTableWidget(m_shapesPage);
    m_shapesTable->move(kTableCorner);
    // Installed once the table exists, because a resize of the page leads straight to
    // fitShapesTable, which uses the table.
    m_shapesPage->installEventFilter(this);
    m_shapesTable->horizontalHeader()->hide();
    m_shapesTable->verticalHeader()->hide();
    m_shapesTable->setIconSize(QSize(20, 20));
    m_shapesTable->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_shapesTable->setSelectionMode(QAbstractItemView::SingleSelection);
    m_shapesTable->setShowGrid(false);
    m_shapesTable->setContextMenuPolicy(Qt::CustomContextMenu);
    m_shapesTable->setObjectName(QStringLiteral("CNewProjecDialogTable"));
    connect(m_shapesTable, &QWidget::customContextMenuRequested, this,
            &CRendererSettingsPanelForImporter::onTableCustomContextMenuRequested);

    m_shapesItem = m_toolBox->addItem(
        new ToolItem(tr("Shapes"), m_shapesPage, QStringLiteral(":images/penSettings.png")));
    reloadShapes();
}

void CRendererSettingsPanelForImporter::updateFromPen() {}

QString CRendererSettingsPanelForImporter::currentShapeFile() const
{
    // cellWidget gives null when there is no current cell or the cell holds no card; the cast
    // passes that on and the caller gets an empty string.
    const auto* item = qobject_cast<CShapeThumbWidgetItem*>(
        m_shapesTable->cellWidget(m_shapesTable->currentRow(), m_shapesTable->currentColumn()));
    return item ? item->fileName() : QString();
}

void CRendererSettingsPanelForImporter::reloadShapes()
{
    m_shapesTable->clear();
    const QString folder = CLumevoraSettings::instance->shapesFolder();
    const QStringList names = QDir(folder).entryList({QStringLiteral("*.lmv")});
    // paths and names stay parallel, so one index serves both below.
    QStringList paths;
    for (const QString& name : names)
        paths << folder + QStringLiteral("/") + name;

    // The extra row holds an odd last shape: 3 files give 3 / 2 + 1 = 2 rows, 4 files give 3 rows
    // with the last one blank, and an empty folder still gives one row.
    m_shapesTable->setRowCount(paths.size() / kColumns + 1);
    m_shapesTable->setColumnCount(kColumns);
    m_shapesTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    int next = 0;
    for (int row = 0; row < m_shapesTable->rowCount(); ++row) {
        m_shapesTable->setRowHeight(row, kCellSize);
        for (int column = 0; column < kColumns; ++column) {
            m_shapesTable->setColumnWidth(column, kCellSize);
            // Goes on instead of leaving the loop, so that cells without a shape still get their
            // row height and column width.
            if (next >= paths.size())
                continue;
            const QString& path = paths[next];
            const QString fileName = names[next];
            auto* item = new CShapeThumbWidgetItem(
                fileName.left(fileName.size() - kExtensionLength), path, nullptr);
            // The table owns the card from here on, which is why it is created without a parent.
            m_shapesTable->setCellWidget(row, column, item);
            connect(item, &CShapeThumbWidgetItem::onSelected, this,
                    &CRendererSettingsPanelForImporter::onItemSelected);
            // The first card becomes current, so a filled table has a shape to import or delete
            // before the user clicks.
            if (next == 0)
                m_shapesTable->setCurrentCell(0, 0);
            ++next;
        }
    }
    fitShapesTable();
}

void CRendererSettingsPanelForImporter::fitShapesTable()
{
    // The rows and the table's frame in height, the page's width less a margin on each side: the
    // table lies whole on its page, which grows to hold it, and shows every row without
    // scrolling. The page is laid out after the panel, so it is followed on its own resizes.
    const int height = m_shapesTable->rowCount() * kCellSize + 2 * m_shapesTable->frameWidth();
    // With 2 rows and a frame of 1 the height is 2 * 150 + 2 = 302 and the page's minimum 307.
    // This may resize the page and come back here through the event filter; the second pass sets
    // the same values, so it ends there.
    m_shapesPage->setMinimumHeight(kTableCorner.y() + height);
    m_shapesTable->setGeometry(kTableCorner.x(), kTableCorner.y(),
                               std::max(0, m_shapesPage->width() - 2 * kTableCorner.x()), height);
}

bool CRendererSettingsPanelForImporter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_shapesPage && event->type() == QEvent::Resize)
        fitShapesTable();
    return CRendererSettingsPanel::eventFilter(watched, event);
}

void CRendererSettingsPanelForImporter::resizeEvent(QResizeEvent* event)
{
    CRendererSettingsPanel::resizeEvent(event);
    fitShapesTable();
}

void CRendererSettingsPanelForImporter::onItemSelected(QString name, QString fileName)
{
    // The click only makes the tool current; the file is available through currentShapeFile.
    Q_UNUSED(name)
    Q_UNUSED(fileName)
    if (tool() && tool()->canvas)
        tool()->canvas->setCurrentTool(tool());
}

void CRendererSettingsPanelForImporter::onTableCustomContextMenuRequested(QPoint pos)
{
    // popup returns at once, so the menu lives on the heap and deletes itself when it closes. Its
    // Delete entry acts on the table's current cell, not on the cell under pos.
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* remove = menu->addAction(tr("Delete"));
    connect(remove, &QAction::triggered, this, &CRendererSettingsPanelForImporter::onDeleteItem);
    menu->popup(m_shapesTable->mapToGlobal(pos));
}

void CRendererSettingsPanelForImporter::onDeleteItem(bool checked)
{
    Q_UNUSED(checked)
    const auto answer = QMessageBox::question(
        this, tr("Delete shape"), tr("Are you really sure you want to delete this shape?"),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton);
    if (answer != QMessageBox::Yes)
        return;
    const auto* item = qobject_cast<CShapeThumbWidgetItem*>(
        m_shapesTable->cellWidget(m_shapesTable->currentRow(), m_shapesTable->currentColumn()));
    // The suffix test keeps other files from being removed and makes the cut of four characters
    // below valid. It ignores case, so cube.LMV passes as well.
    if (item && item->fileName().toLower().endsWith(QStringLiteral(".lmv"))) {
        // The picture beside the shape goes with it: for cube.lmv, cube.png is removed too.
        const QString file = item->fileName();
        // A file that cannot be removed stays; the table shows what is left either way.
        (void)QFile::remove(file);
        (void)QFile::remove(file.left(file.size() - kExtensionLength) + QStringLiteral(".png"));
    }
    reloadShapes();
}
