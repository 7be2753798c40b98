/*
 * Tests the import of a palette from a picture, from the worker thread that counts colours,
 * through the dialog that starts it, to the grid that takes the result. The worker hands its
 * colours over by signal, so each test runs the event loop until they arrive or a time limit
 * passes. Small pictures with known shares check the choice of colours, and noise with many
 * colours checks failing and cancelled runs.
 */
#include "colour/CColorPaletteWidget.h"
#include "colour/CImageProcessorThread.h"
#include "colour/CPaletteImporterDialog.h"

#include "support/NoisePicture.h"

#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// 60% red, 30% green (in two shades two apart), 10% blue, in 10 x 10 pixels.
QImage threeColourPicture()
{
    QImage image(10, 10, QImage::Format_ARGB32);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            QColor c = y < 6 ? QColor(255, 0, 0) : y < 9 ? QColor(0, 200, 0) : QColor(0, 0, 255);
            // Five of the row's ten pixels get the second shade, so the counts are 60 red, 25 and
            // 5 green, and 10 blue.
            if (y == 8 && x % 2 == 0)
                c = QColor(0, 202, 0);
            image.setPixelColor(x, y, c);
        }
    return image;
}

// Runs the worker and returns its colours, or an empty list after a failed expectation if it does
// not finish within ten seconds.
QVector<QColor> runWorker(CImageProcessorThread& worker)
{
    QVector<QColor> result;
    bool done = false;
    // Delivered on this thread, as the dialog receives it: never touched by the worker.
    QObject receiver;
    QObject::connect(
        &worker, &CImageProcessorThread::finished, &receiver,
        [&](QVector<QColor> colours) {
            result = colours;
            done = true;
        },
        Qt::QueuedConnection);
    worker.start();
    // The wait runs the event loop, without which the queued signal would not be delivered.
    EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 10000));
    return result;
}

} // namespace

TEST(ImageColours, ChoosesDistinctOrMostPresentColours)
{
    // In the second case the shares are 60, 25, 10 and 5, so a limit of three leaves out the
    // second green. In the third the greens, two apart, fall within the threshold of 5 and merge,
    // so three colours come back although 60 were asked for.
    const struct
    {
        bool raw;
        bool merge;
        int count;
        QVector<QColor> expected;
    } cases[] = {
        {true, false, 2, {QColor(255, 0, 0), QColor(0, 200, 0)}},
        {false, false, 3, {QColor(255, 0, 0), QColor(0, 200, 0), QColor(0, 0, 255)}},
        {false, true, 60, {QColor(255, 0, 0), QColor(0, 200, 0), QColor(0, 0, 255)}},
    };
    for (const auto& c : cases) {
        CImageProcessorThread worker;
        worker.image = threeColourPicture();
        worker.colorCount = c.count;
        worker.rawColors = c.raw;
        worker.ignoreSimilarColors = c.merge;
        worker.similarityThreshold = 5;
        worker.presenceThreshold = 0.05;
        EXPECT_EQ(runWorker(worker), c.expected) << c.raw << c.merge;
    }
}

TEST(ImageColours, AnEmptyImageGivesNoColourAndCancelStops)
{
    // The image is left null; the worker must still report that it finished.
    CImageProcessorThread empty;
    empty.colorCount = 10;
    EXPECT_TRUE(runWorker(empty).isEmpty());

    CImageProcessorThread cancelled;
    cancelled.image = threeColourPicture();
    cancelled.colorCount = 10;
    cancelled.rawColors = true;
    // Set before the start, so the outcome does not depend on timing. A cancelled worker also
    // emits finished, with no colours.
    cancelled.cancelRequested = true;
    EXPECT_TRUE(runWorker(cancelled).isEmpty());
}

TEST(PaletteImporter, ShowsTheOptionsOfTheChosenMethodAndDeliversColours)
{
    QImage picture = threeColourPicture();
    CPaletteImporterDialog dialog(&picture, 60, nullptr);
    // isVisible() is true only inside a shown window, so the dialog is shown before its options
    // are checked.
    dialog.show();
    auto* presence = dialog.findChild<QFrame*>("colorPresenceFrame");
    auto* slider = dialog.findChild<QSlider*>("similarityThresholdSlider");
    EXPECT_TRUE(presence->isVisible());
    EXPECT_FALSE(slider->isVisible());
    dialog.findChild<QCheckBox*>("ignoreSimilarColorsCheckbox")->setChecked(true);
    EXPECT_TRUE(slider->isVisible());
    dialog.findChild<QRadioButton*>("rawRadio")->setChecked(true);
    EXPECT_FALSE(presence->isVisible());
    // Back to the method by presence, with similar colours still ignored: the two greens count as
    // one and three colours are delivered.
    dialog.findChild<QRadioButton*>("presenceRadio")->setChecked(true);

    QSignalSpy accepted(&dialog, &QDialog::accepted);
    dialog.findChild<QPushButton*>("importButton")->click();
    // The import runs on the worker thread, so the dialog is accepted some time after the click.
    ASSERT_TRUE(QTest::qWaitFor([&] { return accepted.count() == 1; }, 10000));
    EXPECT_EQ(dialog.colors().size(), 3);
}

// Returns the text of the first message box on screen, or an empty string if there is none.
QString visibleBoxText()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
            return box->text();
    return QString();
}

TEST(PaletteImporter, ARunThatFindsNoColourSaysSoAndKeepsTheOptionsOpen)
{
    // No colour in the noise is frequent enough for the presence method, which the dialog starts
    // with.
    QImage picture = distinctColourNoise(200);
    CPaletteImporterDialog dialog(&picture, 60, nullptr);
    dialog.show();
    QSignalSpy finished(&dialog, &QDialog::finished);
    // The box runs its own loop: it is read and answered from a timer.
    QString told;
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) {
                told = box->text();
                // Closing the box ends its loop, so the code that opened it can go on.
                box->accept();
            }
    });
    answerer.start(20);
    dialog.findChild<QPushButton*>("importButton")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !told.isEmpty(); }, 10000));
    // Stopped here so that no later box would be answered unseen.
    answerer.stop();
    EXPECT_TRUE(told.contains("No colour was found")) << qPrintable(told);
    EXPECT_TRUE(finished.isEmpty()) << "the dialog stays open";
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.findChild<QProgressBar*>("progressBar")->isVisible());

    // Another try with the raw colours delivers them.
    dialog.findChild<QRadioButton*>("rawRadio")->setChecked(true);
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    dialog.findChild<QPushButton*>("importButton")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return accepted.count() == 1; }, 10000));
    // The raw method ignores how often a colour occurs, so the noise fills all 60 places.
    EXPECT_EQ(dialog.colors().size(), 60);
}

// Cancel on a picture whose colour tables are large: the dialog closes as Rejected at once and
// may be destroyed while the worker is still stopping; nothing from it arrives afterwards.
TEST(PaletteImporter, CancelDuringARunClosesAtOnceAndDeliversNothing)
{
    // Outlives every dialog below, as each is given a pointer to it.
    QImage picture = distinctColourNoise(2000);
    for (const char* method : {"presenceRadio", "rawRadio"}) {
        // Held by pointer so that the test can destroy it in the middle of a run.
        auto dialog = std::make_unique<CPaletteImporterDialog>(&picture, 60, nullptr);
        dialog->findChild<QRadioButton*>(method)->setChecked(true);
        dialog->findChild<QCheckBox*>("ignoreSimilarColorsCheckbox")->setChecked(false);
        dialog->show();
        QSignalSpy rejected(dialog.get(), &QDialog::rejected);
        QSignalSpy accepted(dialog.get(), &QDialog::accepted);
        dialog->findChild<QPushButton*>("importButton")->click();
        dialog->findChild<QPushButton*>("cancelButton")->click();
        // Checked before any events are processed: the click itself must close the dialog, without
        // waiting for the worker.
        EXPECT_EQ(rejected.count(), 1) << method;
        dialog.reset();
        // Time for a late result or message to arrive, if one were still on its way to the
        // destroyed dialog.
        QTest::qWait(50);
        QCoreApplication::processEvents();
        EXPECT_TRUE(visibleBoxText().isEmpty()) << method;
    }
}

// Scaled to the label's height alone, an 8000 x 1 picture made a preview about a million pixels
// wide, and maximising the dialog took gigabytes.
TEST(PaletteImporter, ThePreviewFitsItsLabelBothWaysAtAnyDialogSize)
{
    // Each extreme shape comes lying and standing, since a limit on one side alone passes for one
    // and fails for the other. The two dialog sizes check that the preview is scaled again after a
    // resize.
    const QSize pictures[] = {{8000, 1}, {1, 8000}, {16384, 1}, {1, 16384}, {10, 10}};
    const QSize dialogSizes[] = {{596, 517}, {640, 1040}};
    for (const QSize& size : pictures) {
        QImage picture(size, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        CPaletteImporterDialog dialog(&picture, 60, nullptr);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        auto* label = dialog.findChild<QLabel*>("previewLabel");
        ASSERT_NE(label, nullptr);
        for (const QSize& dialogSize : dialogSizes) {
            dialog.resize(dialogSize);
            QApplication::processEvents();
            const QSize preview = label->pixmap(Qt::ReturnByValue).size();
            // Scaled to fit, a 16384 x 1 picture is less than a pixel high, so the thin side must
            // be held to at least one.
            EXPECT_FALSE(preview.isEmpty());
            EXPECT_LE(preview.width(), label->width()) << size.width() << "x" << size.height();
            EXPECT_LE(preview.height(), label->height()) << size.width() << "x" << size.height();
            // It fills the label one way.
            EXPECT_TRUE(preview.width() == label->width() || preview.height() == label->height());
        }
    }
}

TEST(PaletteGrid, ImportedColoursFillTheGridButNoColourChangesNothing)
{
    CColorPaletteWidget grid(nullptr);
    grid.setRowCount(4);
    grid.setColumnCount(15);
    // A colour beyond the two imported below shows whether the rest of the grid is left alone or
    // cleared.
    grid.cell(5, 0)->color = Qt::yellow;
    grid.fillFromImportedColors({});
    EXPECT_EQ(grid.cell(5, 0)->color, QColor(Qt::yellow));
    // Cells are filled along the row, so the second colour lands in column 1 of row 0 and is named
    // by its hexadecimal value. The cells after the last colour are cleared.
    grid.fillFromImportedColors({QColor(1, 2, 3), QColor(4, 5, 6)});
    EXPECT_EQ(grid.cell(1, 0)->color, QColor(4, 5, 6));
    EXPECT_EQ(grid.cell(1, 0)->name, QString("#040506"));
    EXPECT_FALSE(grid.cell(5, 0)->color.isValid());
}
