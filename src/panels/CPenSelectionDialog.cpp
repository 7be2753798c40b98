/*
 * Fills a one-column table with a sample widget per preset as the window is built. A double click
 * stores the clicked widget and closes the window, which ends the modal loop in choosePreset();
 * that then reads the name from the stored widget.
 */
#include "panels/CPenSelectionDialog.h"

#include "canvas/C2DMeshRender.h"
#include "canvas/CRenderArea.h"
#include "canvas/ICanvasHost.h"
#include "model/CPen.h"
#include "panels/CPenSampleWidget.h"
#include "widgets/CScreenFit.h"

#include <QHeaderView>
#include <QTableWidget>

CPenSelectionDialog::CPenSelectionDialog(C2DMeshRender* tool, QWidget* parent)
    : CBaseWindow(parent), m_tool(tool)
{
    setWindowTitle(tr("Brush library"));
    resize(450, 500);
    // On a small screen the column of samples gets shorter, and scrolls.
    setMinimumSize(450, 27 + 150);
    CScreenFit::givesWay(*this);
    m_table = new QTableWidget(this);
    m_table->setGeometry(2, 27, width() - 4, height() - 27);
    m_table->horizontalHeader()->hide();
    m_table->verticalHeader()->hide();
    m_table->setColumnCount(1);
    m_table->setColumnWidth(0, width() - 20);
    m_table->setShowGrid(false);
    connect(m_table, &QTableWidget::cellDoubleClicked, this,
            &CPenSelectionDialog::onCellDoubleClicked);
    if (!m_tool)
        return;
    const QStringList names = m_tool->brushPresetNames();
    for (int i = 0; i < names.size(); ++i) {
        bool readable = false;
        const QImage sample = loadBrushSampleImage(m_tool->brushFilePath(names[i]), &readable);
        m_table->insertRow(i);
        auto* cell = new CPenSampleWidget(width() - 30, 150, names[i], sample, nullptr, readable);
        m_table->setCellWidget(i, 0, cell);
        // The cell decides its own height from the sample and the name line, so the row follows it
        // and not the 150 passed in.
        m_table->setRowHeight(i, cell->sampleHeight());
    }
}

void CPenSelectionDialog::resizeEvent(QResizeEvent* event)
{
    CBaseWindow::resizeEvent(event);
    // Before the constructor has made the table there is nothing to place.
    if (m_table)
        m_table->setGeometry(2, 27, width() - 4, height() - 27);
}

void CPenSelectionDialog::onCellDoubleClicked(int row, int column)
{
    // The widget belongs to the table, so this pointer is good only while the dialog lives.
    m_selectedSample = qobject_cast<CPenSampleWidget*>(m_table->cellWidget(row, column));
    close();
}

QString CPenSelectionDialog::choosePreset(C2DMeshRender* tool, const QPoint& fallbackCorner)
{
    QPoint corner = fallbackCorner;
    if (tool && tool->canvas && tool->canvas->mainWindow) {
        const QRect panel = tool->canvas->mainWindow->groupsPanelGeometry();
        if (panel.isValid())
            corner = panel.topLeft();
    }
    CPenSelectionDialog dialog(tool, nullptr);
    dialog.setModal(true);
    // Puts the dialog's right edge on the corner: a panel starting at x 1200 and a width of 450
    // give x 750.
    dialog.move(corner.x() - dialog.width(), corner.y());
    dialog.exec();
    const CPenSampleWidget* sample = dialog.selectedSample();
    // The name is returned as a string of its own, because the sample goes away with the local
    // dialog.
    return sample ? sample->fileName() : QString();
}
