/*
 * Lays out a modal dialog at fixed pixel positions and turns the chosen tile into m_width and
 * m_height. The constructor's steps build on one another: the buttons are measured from the table,
 * the size fields from the buttons, and the templates come last because they write into both table
 * and fields. A change of the current cell copies that tile's size into the fields, and accepting
 * reads the size back from the fields. Both members stay -1 until the dialog is accepted with a
 * tile as its current cell.
 */
#include "CNewProjectDialog.h"

#include "CResolutionWidgetItem.h"
#include "CScreenFit.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

// Shared by all dialogs of this class and empty until assigned; closeEvent tests it first, since
// calling an empty std::function throws.
std::function<void()> CNewProjectDialog::s_versionCheckHook;

namespace {

constexpr int kColumns = 3;
constexpr int kRowHeight = 160;
// Three columns take 720 of the table's 746 pixels at the opening width, which leaves 26 for a
// vertical scroll bar.
constexpr int kColumnWidth = 240;
constexpr int kMinSize = 16;
constexpr int kMaxSize = 160000;

} // namespace

CNewProjectDialog::CNewProjectDialog(QWidget* parent, bool checkVersionOnClose)
    : CBaseWindow(parent), m_checkVersionOnClose(checkVersionOnClose)
{
    resize(750, 580);
    // On a small screen the table gives up rows, and scrolls, before the buttons leave it.
    setMinimumSize(750, 30 + kRowHeight + 100);
    // The mark makes CScreenFit judge by the minimum size set above: the window shrinks as long as
    // 750 by 290 fits the room, and goes onto a scrolling page only when it does not.
    CScreenFit::givesWay(*this);
    setWindowTitle(tr("Select a project template"));
    setModal(true);
    connect(this, &QDialog::accepted, this, &CNewProjectDialog::onAccepted);
    connect(this, &QDialog::rejected, this, &CNewProjectDialog::onRejected);
    createTemplateTable();
    createButtons();
    createSizeFields();
    fillTemplates();
}

void CNewProjectDialog::createTemplateTable()
{
    m_table = new QTableWidget(this);
    m_table->setGeometry(2, 30, width() - 4, height() - 100);
    m_table->horizontalHeader()->hide();
    m_table->verticalHeader()->hide();
    m_table->setIconSize(QSize(20, 20));
    m_table->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setShowGrid(false);
    m_table->setObjectName(QStringLiteral("CNewProjecDialogTable"));
    connect(m_table, &QTableWidget::currentCellChanged, this,
            &CNewProjectDialog::onCurrentCellChanged);
}

void CNewProjectDialog::createButtons()
{
    // Measured from the table's last column and last row.
    const QRect t = m_table->geometry();
    m_okButton = new QPushButton(tr("Ok"), this);
    // At 750 by 580 the table ends at x 747 and y 509, so Ok stands at 537, Cancel at 642, both at
    // y 529. placeWidgets uses the same offsets, and the two must agree.
    m_okButton->setGeometry(t.right() - 210, t.bottom() + 20, 100, 25);
    m_cancelButton = new QPushButton(tr("Cancel"), this);
    m_cancelButton->setGeometry(t.right() - 105, t.bottom() + 20, 100, 25);
    connect(m_okButton, &QPushButton::clicked, this, &CNewProjectDialog::onOkButtonClick);
    connect(m_cancelButton, &QPushButton::clicked, this, &CNewProjectDialog::onCancelButtonClick);
}

void CNewProjectDialog::createSizeFields()
{
    const int y = m_okButton->y();
    auto addField = [this, y](const QString& label, int labelX, int boxX) {
        auto* name = new QLabel(label, this);
        name->setGeometry(labelX, y + 4, 100, 15);
        auto* box = new QSpinBox(this);
        box->setGeometry(boxX, y, 100, 25);
        // Needed before fillTemplates sets the sizes: with a spin box's default range of 0 to 99,
        // a width of 1920 would become 99.
        box->setRange(kMinSize, kMaxSize);
        auto* unit = new QLabel(tr("px"), this);
        unit->setGeometry(boxX + 100 + 5, y + 4, 100, 15);
        m_sizeRow.push_back({name, labelX, 4});
        m_sizeRow.push_back({box, boxX, 0});
        m_sizeRow.push_back({unit, boxX + 100 + 5, 4});
        return box;
    };
    m_widthSpinBox = addField(tr("Width:"), 10, 70);
    m_heightSpinBox = addField(tr("Height:"), 220, 290);
}

void CNewProjectDialog::resizeEvent(QResizeEvent* event)
{
    CBaseWindow::resizeEvent(event);
    placeWidgets();
}

// The table takes the room the buttons and size fields below it leave.
void CNewProjectDialog::placeWidgets()
{
    if (!m_okButton || m_sizeRow.empty())
        return; // still being built
    // The table is resized first because the row below is read from its new bottom edge: at a
    // height of 400 it ends at 329 and the buttons move to 349.
    m_table->setGeometry(2, 30, width() - 4, height() - 100);
    const QRect t = m_table->geometry();
    const int y = t.bottom() + 20;
    m_okButton->move(t.right() - 210, y);
    m_cancelButton->move(t.right() - 105, y);
    for (const SizeRowWidget& placed : m_sizeRow)
        placed.widget->move(placed.x, y + placed.down);
}

void CNewProjectDialog::fillTemplates()
{
    m_templates.clear();
    for (const CResolution& r : g_resolutions)
        m_templates.emplace_back(r.name, r.width, r.height, 0);
    if (!m_templates.empty()) {
        m_widthSpinBox->setValue(int(m_templates.front().width));
        m_heightSpinBox->setValue(int(m_templates.front().height));
    }
    // Rounding down keeps r * kColumns + c inside m_templates: 12 entries give 4 rows, and the
    // last index is 3 * 3 + 2 = 11.
    const int rows = int(m_templates.size()) / kColumns;
    m_table->setRowCount(rows);
    m_table->setColumnCount(kColumns);
    for (int r = 0; r < rows; ++r) {
        m_table->setRowHeight(r, kRowHeight);
        for (int c = 0; c < kColumns; ++c) {
            m_table->setColumnWidth(c, kColumnWidth);
            const CResolution& entry = m_templates[size_t(r * kColumns + c)];
            auto* tile =
                new CResolutionWidgetItem(int(entry.width), int(entry.height), entry.name, nullptr);
            // The table takes ownership of its cell widgets, so the tile needs no parent of its
            // own.
            m_table->setCellWidget(r, c, tile);
            connect(tile, &CResolutionWidgetItem::onSelected, this,
                    &CNewProjectDialog::onItemSelected);
        }
    }
}

// Making the tile current updates the fields through onCurrentCellChanged before accept() leads to
// reading them. If it is current already, no change is signalled, so a size typed for the first
// tile survives the double click.
void CNewProjectDialog::onItemSelected(int, int)
{
    // The double-clicked tile is the current cell by the time the double click arrives.
    if (auto* tile = qobject_cast<CResolutionWidgetItem*>(sender())) {
        for (int r = 0; r < m_table->rowCount(); ++r)
            for (int c = 0; c < m_table->columnCount(); ++c)
                if (m_table->cellWidget(r, c) == tile)
                    m_table->setCurrentCell(r, c);
    }
    accept();
}

void CNewProjectDialog::onOkButtonClick(bool)
{
    accept();
}

void CNewProjectDialog::onCancelButtonClick(bool)
{
    reject();
}

void CNewProjectDialog::onCurrentCellChanged(int currentRow, int currentColumn, int, int)
{
    const bool userDefined = currentRow == 0 && currentColumn == 0;
    m_widthSpinBox->setEnabled(userDefined);
    m_heightSpinBox->setEnabled(userDefined);
    if (auto* tile =
            qobject_cast<CResolutionWidgetItem*>(m_table->cellWidget(currentRow, currentColumn))) {
        // Returning to the first tile restores the size it was built with, not one typed earlier.
        m_widthSpinBox->setValue(tile->pageWidth());
        m_heightSpinBox->setValue(tile->pageHeight());
    }
}

void CNewProjectDialog::onAccepted()
{
    const int row = m_table->currentRow(), column = m_table->currentColumn();
    // With no current cell, row and column are -1 and no tile is found, so hasChosenSize() stays
    // false.
    if (qobject_cast<CResolutionWidgetItem*>(m_table->cellWidget(row, column))) {
        if (row == 0 && column == 0)
            setUserDefinedResolution(float(m_widthSpinBox->value()),
                                     float(m_heightSpinBox->value()));
        m_width = m_widthSpinBox->value();
        m_height = m_heightSpinBox->value();
    } else {
        m_width = m_height = -1;
    }
    close();
}

void CNewProjectDialog::onRejected()
{
    m_width = m_height = -1;
    close();
}

// QDialog's own handler, which would call reject(), is not run: closing by the title bar leaves
// m_width and m_height as they are.
void CNewProjectDialog::closeEvent(QCloseEvent* event)
{
    if (m_checkVersionOnClose && s_versionCheckHook)
        s_versionCheckHook();
    event->accept();
}
