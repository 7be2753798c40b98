/*
 * Drives the export dialog through its own widgets and checks which paths it refuses, how it
 * completes a path, and what its colour and option controls hold. Each test builds a dialog, acts
 * on it by a click, a key press or a direct slot call, then reads the child widgets or the path
 * carried by exportRequested. Expected warnings are registered with a DialogWatcher before the
 * click that raises them.
 */
#include "animation/CDrawnExporterDialog.h"
#include "colour/CColorListEditor.h"
#include "colour/CSimpleColorSelector.h"

#include "DialogWatcher.h"

#include "support/ButtonNamed.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

TEST(DrawnExporterDialog, RefusesPathsWithoutANameOrAnExistingFolder)
{
    QTemporaryDir folder;
    // The blank names sit in a folder that exists, so only the name can be at fault there; the
    // last row has a good name and only its folder is wrong.
    const struct
    {
        QString typed;
        const char* warning;
    } cases[] = {
        {"", "name is missing"},
        {".png", "name is missing"},
        {folder.filePath("   .png"), "names nothing"},
        {folder.filePath("   "), "names nothing"},
        {folder.filePath("no/such/folder/picture"), "Invalid file path"},
    };
    for (const auto& c : cases) {
        CDrawnExporterDialog dialog(nullptr, c.typed, Qt::white, false);
        DialogWatcher watcher;
        watcher.expect(c.warning, DialogWatcher::press("OK"));
        buttonNamed(dialog, "Export")->click();
        EXPECT_TRUE(watcher.allAnswered()) << c.warning;
        EXPECT_TRUE(watcher.unexpected().isEmpty());
    }
}

TEST(DrawnExporterDialog, AddsThePngSuffixOnlyWhenMissing)
{
    // The second name is upper case because a case-sensitive suffix test would turn it into
    // PICTURE.PNG.png, which the last check catches after lower-casing.
    for (const QString& typed : {QString("picture"), QString("PICTURE.PNG")}) {
        CDrawnExporterDialog dialog(nullptr, typed, Qt::white, true);
        EXPECT_TRUE(dialog.isSelectionOnly());
        QString requested;
        QObject::connect(&dialog, &CDrawnExporterDialog::exportRequested,
                         [&](const QString& path) { requested = path; });
        buttonNamed(dialog, "Export")->click();
        const QString path = dialog.findChild<QLineEdit*>()->text();
        EXPECT_EQ(requested, path);
        EXPECT_TRUE(path.toLower().endsWith(".png"));
        EXPECT_FALSE(path.toLower().endsWith(".png.png"));
    }
}

TEST(DrawnExporterDialog, UnnamedColoursShareOneCustomEntry)
{
    CDrawnExporterDialog dialog(nullptr, "x", Qt::white, false);
    auto* combo = dialog.findChild<CColorListEditor*>();
    const int named = combo->count();
    dialog.onSimpleColorSelectorChanged(QColor(1, 2, 3));
    dialog.onSimpleColorSelectorChanged(QColor(4, 5, 6));
    EXPECT_EQ(combo->count(), named + 1);
    EXPECT_EQ(combo->currentText(), QString("Custom"));
    EXPECT_EQ(combo->currentData(Qt::DecorationRole).value<QColor>(), QColor(4, 5, 6));
    // The slot is called directly, so the selector need not match its argument: it is expected to
    // keep the first colour while the combo entry has moved on to the second.
    EXPECT_EQ(dialog.findChild<CSimpleColorSelector*>()->color(), QColor(1, 2, 3));
    EXPECT_TRUE(dialog.isSuperSamplingEnabled());
    EXPECT_FALSE(dialog.isImproveAlphaEnabled());
}

TEST(DrawnExporterDialog, ReturnInThePathExportsInsteadOfOpeningTheChooser)
{
    QTemporaryDir folder;
    CDrawnExporterDialog dialog(nullptr, folder.filePath("picture"), Qt::white, false);
    QString requested;
    QObject::connect(&dialog, &CDrawnExporterDialog::exportRequested,
                     [&](const QString& path) { requested = path; });
    dialog.show();
    dialog.activateWindow();
    // Key events and focus need an active window, so nothing below is meaningful without it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto* path = dialog.findChild<QLineEdit*>();
    path->setFocus(); // as a click into the field does, away from the focused Export
    DialogWatcher watcher;
    QTest::keyClick(path, Qt::Key_Return);
    EXPECT_TRUE(watcher.unexpected().isEmpty()) << watcher.unexpected().join(", ").toStdString();
    EXPECT_EQ(requested.toStdString(), folder.filePath("picture.png").toStdString());
}
