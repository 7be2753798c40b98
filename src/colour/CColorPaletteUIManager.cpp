/*
 * Loads, edits and saves the list of palettes as one JSON file and mirrors the current one in the
 * registered selectors and grids. The first selector's index says which palette is current, and
 * the reference grid holds its live colours. Selecting copies a palette into the grid; saving
 * copies the grid back into the current palette and then writes the whole list. Index and grid
 * therefore have to belong to the same palette when saveColorPalettes() runs, which is why adding
 * a palette, or removing one of several, selects before it saves. Selectors and grids have to be
 * registered before loading.
 */
#include "colour/CColorPaletteUIManager.h"

#include "base/CAtomicFile.h"
#include "base/WholeFileReader.h"
#include "base/WriteFailure.h"
#include "colour/CColorPalette.h"
#include "colour/CColorPaletteWidget.h"
#include "model/CLumevoraSettings.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QSignalBlocker>
#include <QTimer>

#include <algorithm>

CColorPaletteUIManager* g_colorPaletteUIManager = nullptr;

namespace {

// Thousands of palettes take a few megabytes; more is no palettes file.
constexpr qint64 kLargestPalettesFileBytes = 64 * kMebibyte;

// Keys are palette positions; they are read in numeric order so that eleven or more palettes
// keep their order (text order would put "10" before "2").
QStringList keysInNumericOrder(const QJsonObject& root)
{
    QStringList keys = root.keys();
    std::stable_sort(keys.begin(), keys.end(), [](const QString& a, const QString& b) {
        bool aIsNumber = false, bIsNumber = false;
        const int an = a.toInt(&aIsNumber), bn = b.toInt(&bIsNumber);
        // Numbers come before other keys, which follow in text order: "10", "x", "2" becomes "2",
        // "10", "x". Settling the mixed case first keeps the ordering consistent, as
        // std::stable_sort requires.
        if (aIsNumber != bIsNumber)
            return aIsNumber;
        return aIsNumber ? an < bn : a < b;
    });
    return keys;
}

// Numbers the cells row by row: with 12 columns, column 3 of row 1 gets key "15" and its name, if
// any, "15_name". Cells without a colour are written too, so the member count, the loop limit in
// loadColorPalettes(), does not fall below the cell count.
QJsonObject paletteToJson(const CColorPalette& palette)
{
    QJsonObject object;
    object.insert("name", palette.name);
    int j = 0;
    for (int r = 0; r < palette.rows; ++r) {
        for (int c = 0; c < palette.columns; ++c, ++j) {
            const CColorInPalette* cell = palette.cell(c, r);
            const bool hasColor = cell && cell->color.isValid();
            object.insert(QString::number(j), hasColor ? cell->color.name() : QString(""));
            if (hasColor && !cell->name.isEmpty())
                object.insert(QString::number(j) + "_name", cell->name);
        }
    }
    return object;
}

// Shows a box that blocks nothing once no modal window is open. The palettes are read while the
// start screen is up: a box shown under it could neither be closed, the start screen blocking
// it, nor always be seen, and it would sit where the window was before it was maximised.
void showWhenNothingIsModal(QMessageBox* box)
{
    if (QApplication::activeModalWidget()) {
        // The box is the timer's context object, so the retry lapses if the box is destroyed
        // first.
        QTimer::singleShot(100, box, [box] { showWhenNothingIsModal(box); });
        return;
    }
    box->show();
    box->raise();
    box->activateWindow();
}

} // namespace

CColorPaletteUIManager::CColorPaletteUIManager(QString legacyFilePath, QObject* parent)
    : QObject(parent)
{
    const QString settingsPath = CLumevoraSettings::palettesFilePath();
    if (QFile::exists(settingsPath)) {
        qDebug("Color palette file was ok! [%s]", settingsPath.toLatin1().constData());
    } else {
        qDebug("Color palette file will be corrected [%s]", settingsPath.toLatin1().constData());
        if (QFile::exists(legacyFilePath)) {
            // The legacy file is removed only after a successful copy, so a failed one leaves it
            // in place.
            if (QFile::copy(legacyFilePath, settingsPath)) {
                qDebug("Color palette file is ok now!");
                QFile::remove(legacyFilePath);
            } else {
                qDebug("Color palette file is blank and ok now");
            }
        }
    }
    filePath = settingsPath;
}

CColorPaletteUIManager::~CColorPaletteUIManager()
{
    if (g_colorPaletteUIManager == this)
        g_colorPaletteUIManager = nullptr;
}

const CColorPalette* CColorPaletteUIManager::palette(int index) const
{
    return index >= 0 && index < paletteCount() ? palettes[size_t(index)].get() : nullptr;
}

void CColorPaletteUIManager::clearPalettes()
{
    palettes.clear();
}

void CColorPaletteUIManager::addSelectorEntry(const QString& name)
{
    for (QComboBox* selector : comboBoxes) {
        const QSignalBlocker blocker(selector);
        selector->addItem(QIcon(), name);
    }
}

void CColorPaletteUIManager::addNamedColorsPalette()
{
    referenceGrid()->fillWithNamedColors();
    addSelectorEntry(tr("Default Palette"));
    auto palette = std::make_unique<CColorPalette>(tr("Default Palette"));
    palette->copyFromWidget(referenceGrid());
    palettes.push_back(std::move(palette));
}

void CColorPaletteUIManager::createDefaultPalette()
{
    // With empty selectors the new entry has become current by itself and the grid shows the named
    // colours, so index and grid already match for this save.
    addNamedColorsPalette();
    (void)saveColorPalettes();
}

// Returns false when the file could not be used, even though the default palette is then shown; a
// missing file counts as success. The selectors are not emptied here, so a caller that reloads has
// to remove their entries first, as removeColorPalette() does.
bool CColorPaletteUIManager::loadColorPalettes()
{
    if (paletteWidgets.isEmpty())
        return false;
    clearPalettes();
    if (!QFile::exists(filePath)) {
        createDefaultPalette();
        return true;
    }
    const WholeFileRead read = readWholeFile(filePath, kLargestPalettesFileBytes);
    if (read.status == WholeFileStatus::TooLarge) {
        showDefaultInsteadOfFile(tr("Your palettes file could not be read: %1").arg(read.failure));
        return false;
    }
    if (read.status != WholeFileStatus::Read) {
        showDefaultInsteadOfFile(tr("Your palettes file %1 could not be opened: %2.")
                                     .arg(QDir::toNativeSeparators(filePath), read.reason));
        return false;
    }
    // Members of unexpected kinds read as empty values: only a text that is no JSON object
    // (damaged, cut short or nested too deep) is refused.
    const QJsonDocument document = QJsonDocument::fromJson(read.bytes);
    if (document.isNull() || document.isEmpty() || !document.isObject()) {
        qDebug("CRendererSettingsPanel::loadColorPalettes()() Error while loading document "
               "[isEmpty]");
        showDefaultInsteadOfFile(tr("Your palettes file %1 is damaged and could not be read.")
                                     .arg(QDir::toNativeSeparators(filePath)));
        return false;
    }
    m_loadFailed = false;
    const QJsonObject root = document.object();
    const CColorPaletteWidget* grid = referenceGrid();
    for (const QString& key : keysInNumericOrder(root)) {
        // Each palette is stored as a one-element array around its object. A value of another
        // shape gives an unnamed palette of empty cells.
        const QJsonArray wrapper = root.value(key).toArray();
        const QJsonObject p = wrapper.isEmpty() ? QJsonObject() : wrapper.first().toObject();
        auto palette = std::make_unique<CColorPalette>(p.value("name").toString());
        palette->setGridSize(grid->columnCount(), grid->rowCount());
        int column = 0, row = 0;
        const int members = p.size();
        // The member count includes "name" and the "_name" keys, so the row test usually ends the
        // loop: a 3 by 2 grid with one named cell has 1 + 6 + 1 = 8 members, but row reaches 2
        // after i = 5. Without columns cell() would return null, hence the last test. Cells flow
        // by the grid's present width, so a file saved with another column count lands in
        // different positions.
        for (int i = 0; i < members && row < palette->rows && palette->columns > 0; ++i) {
            CColorInPalette* cell = palette->cell(column, row);
            cell->color = QColor(p.value(QString::number(i)).toString());
            cell->name = p.value(QString::number(i) + "_name").toString();
            if (++column >= palette->columns) {
                column = 0;
                ++row;
            }
        }
        addSelectorEntry(palette->name);
        palettes.push_back(std::move(palette));
    }
    if (!palettes.empty())
        selectColorPalette(0);
    return true;
}

// The default palette is shown but not written: the file stays as it is until a change is
// saved, which keeps it aside first.
void CColorPaletteUIManager::showDefaultInsteadOfFile(const QString& problem)
{
    // Makes the next save keep a backup first. The caller has cleared the palettes, so the default
    // palette added below is index 0.
    m_loadFailed = true;
    addNamedColorsPalette();
    selectColorPalette(0);
    if (m_loadFailureShown)
        return;
    m_loadFailureShown = true;
    const QString text =
        problem + QLatin1Char(' ') +
        tr("The default palette is shown instead. The file stays as it is until you change a "
           "palette; a copy of it is then kept as %1.")
            .arg(QDir::toNativeSeparators(filePath + ".bak"));
    auto* box = new QMessageBox(QMessageBox::Warning, tr("Palettes"), text, QMessageBox::Ok,
                                referenceGrid()->window());
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Blocks nothing, and comes once the window is up: the frameless main window, raised as it
    // is shown, would otherwise hide it.
    box->setWindowModality(Qt::NonModal);
    QTimer::singleShot(0, box, [box] { showWhenNothingIsModal(box); });
}

void CColorPaletteUIManager::keepUnreadableFile()
{
    // The user's file could not be read: keep it aside rather than replace it unseen.
    if (!m_loadFailed || !QFile::exists(filePath))
        return;
    const QString backup = filePath + ".bak";
    // QFile::copy() refuses an existing target, so the old backup goes first. Clearing the flag
    // after a successful copy keeps later saves from replacing the backup with a file written
    // here.
    QFile::remove(backup);
    if (QFile::copy(filePath, backup))
        m_loadFailed = false;
}

bool CColorPaletteUIManager::saveColorPalettes()
{
    if (!hasWidgets())
        return false;
    // The grid may hold edits the stored palette has not seen, so they are taken over first. An
    // index of -1, as with emptied selectors, leaves the stored palettes as they are.
    const int current = comboBoxes.front()->currentIndex();
    if (current >= 0 && current < paletteCount())
        palettes[size_t(current)]->copyFromWidget(referenceGrid());

    QJsonObject root;
    for (size_t i = 0; i < palettes.size(); ++i)
        root.insert(QString::number(i), QJsonArray{paletteToJson(*palettes[i])});

    // Has to precede the write, which replaces the file that the backup is made from.
    keepUnreadableFile();
    QString reason;
    const bool saved =
        CAtomicFile::write(filePath, QJsonDocument(root).toJson(QJsonDocument::Indented), &reason);
    if (!saved)
        reportSaveFailure(reason);
    // Success clears the flag and failure leaves it: two failed saves in a row show one box, and a
    // failure after the next good save shows a new one.
    m_saveFailureShown = !saved && m_saveFailureShown;
    return saved;
}

void CColorPaletteUIManager::reportSaveFailure(const QString& reason)
{
    // Every colour change saves: one box for a run of failures, not one for each drop.
    if (m_saveFailureShown)
        return;
    // Set before the box opens, because its event loop can run another save that fails too.
    m_saveFailureShown = true;
    QMessageBox::warning(referenceGrid()->window(), tr("Palettes"),
                         writeFailureText(filePath, reason) + QLatin1Char(' ') +
                             tr("Your earlier palettes file is kept."));
}

bool CColorPaletteUIManager::addColorPalette(const QString& name, bool newFresh)
{
    if (!hasWidgets())
        return false;
    auto palette = std::make_unique<CColorPalette>(name);
    palette->setGridSize(referenceGrid()->columnCount(), referenceGrid()->rowCount());
    if (newFresh)
        referenceGrid()->clearColors();
    palette->copyFromWidget(referenceGrid());
    palettes.push_back(std::move(palette));
    addSelectorEntry(name);
    // Selecting has to come before saving: the save writes the grid into the current palette,
    // which would still be the former one, and a freshly cleared grid would wipe it.
    selectColorPalette(paletteCount() - 1);
    (void)saveColorPalettes();
    return true;
}

// Copies a stored palette into the reference grid without repainting; syncOtherPalettes() at the
// end makes it visible and passes it to the other grids. An index out of range leaves cells and
// selectors alone, yet still syncs and returns true.
bool CColorPaletteUIManager::selectColorPalette(int index)
{
    if (!hasWidgets())
        return false;
    if (const CColorPalette* shown = palette(index)) {
        CColorPaletteWidget* grid = referenceGrid();
        const int rows = qMin(shown->rows, grid->rowCount());
        const int columns = qMin(shown->columns, grid->columnCount());
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                CColorInPalette* target = grid->cell(c, r);
                const CColorInPalette* source = shown->cell(c, r);
                if (target && source) {
                    target->color = source->color;
                    target->name = source->name;
                }
            }
        }
        for (QComboBox* selector : comboBoxes) {
            if (selector->currentIndex() != index) {
                const QSignalBlocker blocker(selector);
                selector->setCurrentIndex(index);
            }
        }
    }
    referenceGrid()->syncOtherPalettes();
    return true;
}

bool CColorPaletteUIManager::removeColorPalette()
{
    if (!hasWidgets())
        return false;
    // The last palette is emptied and renamed rather than removed. Its selector entries go first:
    // without a current index the save does not read the grid, hence the explicit
    // copyFromWidget(), and the reload can add the entry again without a duplicate.
    if (palettes.size() == 1) {
        for (QComboBox* selector : comboBoxes) {
            const QSignalBlocker blocker(selector);
            selector->removeItem(0);
        }
        referenceGrid()->clearColors();
        palettes.front()->name = tr("Default Palette");
        palettes.front()->copyFromWidget(referenceGrid());
        (void)saveColorPalettes();
        loadColorPalettes();
        selectColorPalette(0);
        return true;
    }
    if (palettes.empty())
        return false;
    const int index = comboBoxes.front()->currentIndex();
    if (index < 0)
        return true;
    for (QComboBox* selector : comboBoxes) {
        const QSignalBlocker blocker(selector);
        selector->removeItem(index);
    }
    palettes.erase(palettes.begin() + index);
    // The selectors have moved on by themselves: of entries 0 to 2, removing 2 leaves 1 current,
    // and removing 1 makes the former 2 current as 1. That palette has to reach the grid before
    // the save, or the removed palette's colours would overwrite it.
    selectColorPalette(comboBoxes.front()->currentIndex());
    (void)saveColorPalettes();
    return true;
}
