/*
 * Collects the settings for a PNG export and announces a checked path through exportRequested; it
 * renders nothing itself. The receiver reads the options through the getters, can show progress
 * with setStatusText and refreshDuringExport, and closes the dialog with finishExport. The colour
 * list and the colour selector update each other, and the selector holds the colour that counts.
 */
#include "animation/CDrawnExporterDialog.h"

#include "base/BlankName.h"
#include "base/CDataFolders.h"
#include "colour/CColorListEditor.h"
#include "colour/CSimpleColorSelector.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>

CDrawnExporterDialog::CDrawnExporterDialog(QWidget* parent, const QString& targetPath,
                                           const QColor& background, bool onlySelection)
    : CBaseWindow(parent)
{
    setModal(true);
    setWindowTitle("Render");

    infoLabel = addLabel(QString(), QRect(10, 395, 300, 20));
    backgroundLabel = addLabel("Background color", QRect(10, 40, 230, 30));
    colorCombo = new CColorListEditor(this);
    colorCombo->setGeometry(100, 70, 260, 30);
    colorCombo->setColor(background);
    colorSelector = new CSimpleColorSelector(background, this);
    colorSelector->setGeometry(361, 70, 130, 30);
    exportToLabel = addLabel("Export to", QRect(10, 120, 100, 30));
    pathEdit = new QLineEdit(targetPath, this);
    pathEdit->setGeometry(100, 150, 360, 30);
    browseButton = new QPushButton("...", this);
    browseButton->setGeometry(460, 150, 30, 30);
    cancelButton = new QPushButton("Cancel", this);
    cancelButton->setGeometry(290, 390, 100, 25);
    exportButton = new QPushButton("Export", this);
    exportButton->setGeometry(390, 390, 100, 25);
    addLabel(tr("Filters:"), QRect(10, 180, 200, 24));
    superSamplingCheckBox = new QCheckBox(tr("Super Sampling Anti-Aliasing"), this);
    superSamplingCheckBox->setGeometry(80, 210, 300, 24);
    superSamplingCheckBox->setChecked(true);
    improveAlphaCheckBox = new QCheckBox(tr("Improve Alpha Anti-Aliasing"), this);
    improveAlphaCheckBox->setGeometry(80, 240, 300, 24);
    addLabel(tr("Content:"), QRect(10, 260, 200, 24));
    allRadio = new QRadioButton(tr("All"), this);
    allRadio->setGeometry(80, 290, 200, 24);
    selectionRadio = new QRadioButton(tr("Selection"), this);
    // Radio buttons with the same parent exclude each other in Qt, so ticking one is enough and
    // isSelectionOnly needs to read only one.
    selectionRadio->setGeometry(80, 320, 200, 24);
    (onlySelection ? selectionRadio : allRadio)->setChecked(true);
    progressBar = new QProgressBar(this);
    progressBar->setGeometry(10, 420, 490, 24);
    progressBar->hide();
    // The hidden progress bar lies outside the automatic size, so the size covers it too.
    setFixedSize(510, 454);
    exportButton->setFocus();
    // Return typed in the path exports; otherwise it would press the "..." button.
    exportButton->setDefault(true);

    // Connected after both colour widgets have their first colour, so setting them up does not run
    // the handlers.
    connect(colorCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CDrawnExporterDialog::onColorComboBoxCurrentIndexChanged);
    connect(colorSelector, &CSimpleColorSelector::onColorChange, this,
            &CDrawnExporterDialog::onSimpleColorSelectorChanged);
    connect(browseButton, &QPushButton::clicked, this,
            &CDrawnExporterDialog::onBrowseButtonClicked);
    connect(exportButton, &QPushButton::clicked, this,
            &CDrawnExporterDialog::onExportButtonClicked);
    connect(cancelButton, &QPushButton::clicked, this,
            &CDrawnExporterDialog::onCancelButtonClicked);
}

QLabel* CDrawnExporterDialog::addLabel(const QString& text, const QRect& geometry)
{
    auto* label = new QLabel(text, this);
    label->setGeometry(geometry);
    return label;
}

bool CDrawnExporterDialog::isSelectionOnly() const
{
    return selectionRadio->isChecked();
}

bool CDrawnExporterDialog::isSuperSamplingEnabled() const
{
    return superSamplingCheckBox->isChecked();
}

bool CDrawnExporterDialog::isImproveAlphaEnabled() const
{
    return improveAlphaCheckBox->isChecked();
}

QColor CDrawnExporterDialog::chosenBackground() const
{
    // Read from the selector, because a choice in the list is passed on to it.
    return colorSelector->color();
}

void CDrawnExporterDialog::setStatusText(const QString& text)
{
    infoLabel->setText(text);
}

void CDrawnExporterDialog::refreshDuringExport()
{
    // repaint() draws at once instead of waiting for the event loop, which a long export keeps
    // from running. User input is held back, so no button can start a second export or close the
    // dialog meanwhile.
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void CDrawnExporterDialog::finishExport()
{
    close();
}

void CDrawnExporterDialog::onBrowseButtonClicked()
{
    QString start = CDataFolders::nearestExistingStart(pathEdit->text());
    // If the typed path yields no starting place, the dialog opens at the Pictures folder or near
    // it.
    if (start.isEmpty())
        start = CDataFolders::nearestExistingFolder(
            QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
    const QString chosen = QFileDialog::getSaveFileName(this, tr("Export project"), start,
                                                        tr("Png image file (*.png)"));
    // A cancelled file dialog returns an empty string, and the typed path then stays.
    if (!chosen.isEmpty())
        pathEdit->setText(chosen);
}

void CDrawnExporterDialog::onExportButtonClicked()
{
    QString path = pathEdit->text();
    // The test ignores case, so "shot.PNG" stays as it is while "shot" becomes "shot.png". The
    // field is updated too, so the user sees the name that will be used.
    if (!path.toLower().endsWith(".png")) {
        path += ".png";
        pathEdit->setText(path);
    }
    // An empty field has become ".png" by now, so the name has to be judged without its suffix.
    if (isBlankFileName(path, QStringLiteral(".png"))) {
        QMessageBox::warning(this, tr("Export File Name"),
                             blankFileNameText(path, QStringLiteral(".png")));
        return;
    }
    // For "out/shot.png" the folder is "out" and must exist. A bare "shot.png" or a file directly
    // under "/" gives an empty folder and skips the test.
    const QString folder = path.contains('/') ? path.left(path.lastIndexOf('/')) : QString();
    if (!folder.trimmed().isEmpty() && !QDir(folder).exists()) {
        QMessageBox::warning(this, tr("Export File Name"), tr("Invalid file path"));
        return;
    }
    // The dialog stays open here, so it can show progress until finishExport.
    emit exportRequested(path);
}

void CDrawnExporterDialog::onCancelButtonClicked()
{
    close();
}

void CDrawnExporterDialog::onColorComboBoxCurrentIndexChanged(int index)
{
    const QVariant data = colorCombo->itemData(index, Qt::DecorationRole);
    // An entry without a colour, or index -1 when nothing is selected, passes on an invalid
    // QColor.
    colorSelector->setColor(data.canConvert<QColor>() ? data.value<QColor>() : QColor());
}

void CDrawnExporterDialog::onSimpleColorSelectorChanged(QColor color)
{
    for (int i = 0; i < colorCombo->count(); ++i) {
        // The colour comes from the entry's text read as a colour name, not from its swatch.
        // "Custom" names no colour, so a valid colour does not match that entry here.
        if (colorCombo->itemData(i, Qt::DisplayRole).value<QColor>() == color) {
            colorCombo->setCurrentIndex(i);
            return;
        }
    }
    // The list keeps at most one "Custom" entry at its end: the first unlisted colour adds it, and
    // later ones recolour it.
    const int last = colorCombo->count() - 1;
    if (last < 0 || colorCombo->itemText(last) != QLatin1String("Custom"))
        colorCombo->addItem("Custom");
    const int custom = colorCombo->count() - 1;
    // The colour must be stored before the entry is selected, because the selection handler reads
    // it from this role and hands it to the selector.
    colorCombo->setItemData(custom, color, Qt::DecorationRole);
    colorCombo->setCurrentIndex(custom);
}
