/*
 * Drives the grid settings dialog, the about box and the product site lookup through their real
 * widgets, found by type, text or object name. The grid tests build the dialog from known values,
 * work its spin boxes, radio buttons and colour button, and read the outcome back through its
 * getters. The about and site tests first write an address to the settings file, because the code
 * under test reads it from there, and remove the file at the end so that no later test finds their
 * address.
 */
#include "services/CAboutBox.h"
#include "services/CGridSettingsDialog.h"
#include "services/ProductSite.h"

#include "model/CLumevoraSettings.h"
#include "widgets/LineBreaks.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QTextDocument>
#include <QTimer>
#include <gtest/gtest.h>

// The built-in pictures live in a static library, which registers them on first use.
static const bool imagesRegistered = [] {
    // Q_INIT_RESOURCE cannot be used inside a namespace, so the lambda stands at file level. As a
    // static initialiser it runs before the tests start.
    Q_INIT_RESOURCE(images);
    return true;
}();

namespace {

// The match is on the exact text and gives null when there is none. Callers use the result at
// once, so the text must be one the dialog offers, such as "1/4".
QRadioButton* snapButton(QWidget* dialog, const QString& text)
{
    for (QRadioButton* radio : dialog->findChildren<QRadioButton*>())
        if (radio->text() == text)
            return radio;
    return nullptr;
}

// The preview is told from the other labels by its style sheet alone, so this depends on the sheet
// beginning with "background-color".
QLabel* colorPreview(QWidget* dialog)
{
    for (QLabel* label : dialog->findChildren<QLabel*>())
        if (label->styleSheet().startsWith("background-color"))
            return label;
    return nullptr;
}

} // namespace

TEST(GridSettingsDialog, HandsBackTheShownValuesWithinTheirRanges)
{
    CGridSettingsDialog dialog(QColor(0, 0, 100, 70), 50, 40, true, 1.234, 4.0f, nullptr);
    EXPECT_EQ(dialog.windowTitle(), QString("Grid Settings"));
    EXPECT_EQ(dialog.gridWidth(), 50);
    EXPECT_EQ(dialog.gridHeight(), 40);
    EXPECT_TRUE(dialog.isGridEnabled());
    // The width is kept to two decimals, so 1.234 reads back as 1.23.
    EXPECT_DOUBLE_EQ(dialog.lineWidth(), 1.23);
    EXPECT_EQ(dialog.snapScale(), 4.0f);
    ASSERT_NE(colorPreview(&dialog), nullptr);
    // The alpha goes in as 0 to 255, not as a fraction.
    EXPECT_EQ(colorPreview(&dialog)->styleSheet(),
              QString("background-color: rgba(0, 0, 100, 70);"));

    // The scale is the number under the fraction: "1/128" reads as 128. Checking it must also
    // release "1/4", which the 4.0f given above had checked.
    snapButton(&dialog, "1/128")->setChecked(true);
    EXPECT_EQ(dialog.snapScale(), 128.0f);
    EXPECT_FALSE(snapButton(&dialog, "1/4")->isChecked());

    // A QDoubleSpinBox is not a QSpinBox, so just width and height are found, in the order they
    // were added to the dialog.
    auto spins = dialog.findChildren<QSpinBox*>();
    ASSERT_EQ(spins.size(), 2);
    // Values beyond a range are pulled to its nearest end, not refused: 0 becomes 1, 20000 becomes
    // 10000 and 80.0 becomes 50.0.
    spins[0]->setValue(0);
    spins[1]->setValue(20000);
    dialog.findChild<QDoubleSpinBox*>()->setValue(80.0);
    EXPECT_EQ(dialog.gridWidth(), 1);
    EXPECT_EQ(dialog.gridHeight(), 10000);
    EXPECT_DOUBLE_EQ(dialog.lineWidth(), 50.0);
}

TEST(GridSettingsDialog, AnUnofferedSnapScaleChecksNothingAndReadsAsOne)
{
    CGridSettingsDialog dialog(Qt::gray, 10, 10, false, 1.0, 3.0f, nullptr);
    for (QRadioButton* radio : dialog.findChildren<QRadioButton*>())
        EXPECT_FALSE(radio->isChecked()) << radio->text().toStdString();
    EXPECT_EQ(dialog.findChildren<QRadioButton*>().size(), 8);
    EXPECT_EQ(dialog.snapScale(), 1.0f);
}

TEST(GridSettingsDialog, OnlyAChosenColourReplacesTheColour)
{
    CGridSettingsDialog dialog(QColor(10, 20, 30, 255), 10, 10, true, 1.0, 1.0f, nullptr);
    QPushButton* button = nullptr;
    for (QPushButton* b : dialog.findChildren<QPushButton*>())
        if (b->text() == "...")
            button = b;
    ASSERT_NE(button, nullptr);

    // Schedules the reply to a colour dialog that is not open yet. The click that opens it returns
    // only after the dialog closes, so the reply must be queued first and is delivered by the
    // dialog's own event loop.
    auto answer = [](bool accept) {
        QTimer::singleShot(200, [accept] {
            auto* colors = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(colors, nullptr);
            EXPECT_EQ(colors->windowTitle(), QString("Choose a color for Grid"));
            EXPECT_TRUE(colors->testOption(QColorDialog::ShowAlphaChannel));
            if (!accept)
                return colors->reject();
            colors->setCurrentColor(QColor(200, 100, 50, 128));
            colors->accept();
        });
    };
    answer(false);
    button->click();
    EXPECT_EQ(dialog.color(), QColor(10, 20, 30, 255));
    answer(true);
    button->click();
    EXPECT_EQ(dialog.color(), QColor(200, 100, 50, 128));
    EXPECT_EQ(colorPreview(&dialog)->styleSheet(),
              QString("background-color: rgba(200, 100, 50, 128);"));
}

TEST(AboutBox, ShowsTheVersionAndTheSiteAndClosesOnItsButton)
{
    QCoreApplication::setApplicationVersion("2.7.2");
    {
        // The inner scope ends the QSettings object, which writes the value to disk before the box
        // is built.
        QSettings file(CLumevoraSettings::settingsFilePath(), QSettings::IniFormat);
        file.setValue(productSiteKey(), "https://example.test/a?b=1&c=2");
    }
    CAboutBox box;
    EXPECT_EQ(box.windowTitle(), QString("About Lumevora"));
    EXPECT_EQ(box.findChild<QLabel*>("versionLabel")->text(), QString("Version 2.7.2"));
    auto* site = box.findChild<QLabel*>("labelSite");
    EXPECT_TRUE(site->openExternalLinks());
    EXPECT_TRUE(site->textInteractionFlags() & Qt::LinksAccessibleByKeyboard);
    // The address is a setting, so it is escaped before it becomes rich text.
    EXPECT_TRUE(site->text().contains("a?b=1&amp;c=2")) << site->text().toStdString();
    EXPECT_FALSE(box.findChild<QLabel*>("logoLabel")->pixmap()->isNull());

    // exec blocks until the box closes, so the click is queued beforehand and arrives from inside
    // its loop.
    QTimer::singleShot(100, [&box] { box.findChild<QPushButton*>("okButton")->click(); });
    box.exec();
    EXPECT_FALSE(box.isVisible());
    QFile::remove(CLumevoraSettings::settingsFilePath());
}

// A long address shows its middle elided on the box's one line; the link and its tool tip keep it
// whole.
TEST(AboutBox, ALongSiteAddressFitsItsLineAndStaysWholeInTheLink)
{
    // The address has 21 + 280 + 4 = 305 characters, far more than one line of the box.
    const QString address = "https://example.test/" + QString("segment").repeated(40) + "/end";
    {
        QSettings file(CLumevoraSettings::settingsFilePath(), QSettings::IniFormat);
        file.setValue(productSiteKey(), address);
    }
    CAboutBox box;
    auto* site = box.findChild<QLabel*>("labelSite");
    EXPECT_LE(site->sizeHint().width(), site->width());
    EXPECT_TRUE(site->text().contains("href=\"" + address + "\""));
    // The tool tip is rich text that may hold line breaks, so it is turned into plain text and
    // freed of them before comparing.
    QTextDocument tip;
    tip.setHtml(site->toolTip());
    EXPECT_EQ(withoutLineBreaks(tip.toPlainText()), address);
    QFile::remove(CLumevoraSettings::settingsFilePath());
}

TEST(ProductSite, FallsBackToAnAddressNoNetworkResolves)
{
    const QString path = CLumevoraSettings::settingsFilePath();
    // "mailto:x@y" parses as an address but has no host. The ".invalid" ending is reserved and
    // never resolves, so the fallback cannot reach a real site.
    for (const char* stored : {"", "not a url", "mailto:x@y"}) {
        {
            QSettings file(path, QSettings::IniFormat);
            file.setValue(productSiteKey(), stored);
        }
        EXPECT_TRUE(productSiteUrl(path).host().endsWith(".invalid")) << stored;
    }
    QFile::remove(path);
}
