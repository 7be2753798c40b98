/*
 * Checks the preferences dialog and its pages against the settings store and the settings file
 * behind it, and at the end number fields of other dialogs too. A test seeds the file, has a store
 * built from it, opens a page or the dialog, changes fields found by object name and applies them.
 * Results are read from the store and from the file separately, because some pages change only the
 * store and leave the saving to others. The store is reached through a global pointer, so the
 * fixture sets it before a page is built. Questions that would block are answered from a timer,
 * and audio output can be replaced by hooks.
 */
#include "services/CAudioSettingsPanel.h"
#include "services/CGPUSettingsPanel.h"
#include "services/CGeneralSettingsPanel.h"
#include "services/CPreferencesDialog.h"
#include "services/CTabletPenSettingsPanel.h"

#include "base/CResolution.h"
#include "model/CLumevoraSettings.h"
#include "services/CGridSettingsDialog.h"
#include "widgets/CNewProjectDialog.h"
#include "widgets/CResizeDialog.h"
#include "widgets/CTypedNumberHold.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

// The built-in pictures live in a static library, which registers them on first use.
static const bool imagesRegistered = [] {
    // Q_INIT_RESOURCE cannot be used inside a namespace, so this lambda stands at global scope,
    // ahead of the unnamed namespace. The bool exists only to have it run during static
    // initialisation.
    Q_INIT_RESOURCE(images);
    return true;
}();

namespace {

// A fresh store over a settings file that holds exactly the given keys.
class Preferences : public ::testing::Test
{
protected:
    // With no keys the store starts from its defaults; tests that need other values seed again.
    void SetUp() override { seed({}); }
    // Runs before the fixture and its store are destroyed, so the global pointer does not outlive
    // the store it points to.
    void TearDown() override { CLumevoraSettings::instance = nullptr; }

    // Can be called several times in one test. Pages built before the call belong to the old store
    // and must not be used after it.
    void seed(const QVariantMap& keys)
    {
        // QSettings adds to what a file already holds, so the old file goes first; otherwise keys
        // of an earlier case would remain.
        QFile::remove(CLumevoraSettings::settingsFilePath());
        {
            // The inner block destroys this object, which writes its keys out, before reload()
            // reads the file.
            QSettings file(CLumevoraSettings::settingsFilePath(), QSettings::IniFormat);
            for (auto it = keys.cbegin(); it != keys.cend(); ++it)
                file.setValue(it.key(), it.value());
        }
        reload();
    }

    // A new store over the settings file as it is, as the next start reads it.
    void reload()
    {
        // Cleared first, so the pointer is never left on a destroyed store.
        CLumevoraSettings::instance = nullptr;
        // Destroys the old store before the new one is built. Assignment alone would construct the
        // new one while the old one still lived.
        m_store.reset();
        m_store = std::make_unique<CLumevoraSettings>();
        CLumevoraSettings::instance = m_store.get();
        // As the main window does: the next start keeps this run's profile until changed.
        m_store->setNextHighProfileRendering(m_store->useHighProfileRendering());
    }

    CLumevoraSettings* store() const { return m_store.get(); }

    // A file that cannot be opened gives an empty array, so a comparison before and after also
    // works when no file exists yet.
    static QByteArray fileBytes()
    {
        QFile file(CLumevoraSettings::settingsFilePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Reads through an object of its own, independent of the store. A missing key gives an invalid
    // QVariant, which turns into false or 0.
    static QVariant fileValue(const QString& key)
    {
        return QSettings(CLumevoraSettings::settingsFilePath(), QSettings::IniFormat).value(key);
    }

    // Finds a field at any depth below the parent. ASSERT macros need a function returning void,
    // so a wrong name is only recorded here, with the name, and null is still returned.
    template <typename T>
    static T* child(QWidget* parent, const char* name)
    {
        T* widget = parent->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

private:
    // Owns the store; CLumevoraSettings::instance only borrows it.
    std::unique_ptr<CLumevoraSettings> m_store;
};

// Answers the next modal message box and tells its title ("" when none came).
class MessageBoxCatcher
{
public:
    // A message box runs its own event loop, and the timer fires inside it, which lets the blocked
    // apply() return. The timer keeps running after a hit, so a second box would be answered too
    // and would replace the title and text. Create the catcher before the call that may ask.
    MessageBoxCatcher()
    {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            // Other modal widgets, such as the preferences dialog itself, fail the cast and are
            // left open.
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                // Title and text are copied before accept(), as the box may be gone afterwards.
                m_title = box->windowTitle();
                m_text = box->text();
                box->accept();
            }
        });
        m_timer.start();
    }
    QString title() const { return m_title; }
    QString text() const { return m_text; }

private:
    QTimer m_timer;
    QString m_title;
    QString m_text;
};

} // namespace

// Nothing is seeded, so the two values expected to be true after the cancel are defaults. Both
// boxes are switched to false to make anything stored by mistake visible.
TEST_F(Preferences, CancelStoresNothingAndOkAppliesAndSavesEveryPage)
{
    const QByteArray before = fileBytes();
    {
        CPreferencesDialog dialog(nullptr);
        child<QCheckBox>(&dialog, "drawPageDottedContoursCheckBox")->setChecked(false);
        child<QCheckBox>(&dialog, "enableCheckBox")->setChecked(false);
        dialog.reject();
    }
    EXPECT_TRUE(store()->drawPageDottedContour());
    EXPECT_TRUE(store()->enableTabletPen());
    EXPECT_EQ(fileBytes(), before);

    int opened = 0;
    AudioOutputHooks hooks;
    hooks.deviceList = [] {
        return QHash<int, QString>{{0, "Speakers"}};
    };
    // Only counts the calls, so no real output is opened by the OK below.
    hooks.openAudioDevice = [&opened](const QString&, unsigned) {
        ++opened;
    };
    CPreferencesDialog dialog(nullptr, hooks);
    child<QCheckBox>(&dialog, "drawPageDottedContoursCheckBox")->setChecked(false);
    child<QRadioButton>(&dialog, "initWithFreeHandPenRadio")->setChecked(true);
    child<QCheckBox>(&dialog, "enableCheckBox")->setChecked(false);
    child<QDialogButtonBox>(&dialog, "buttonBox")->button(QDialogButtonBox::Ok)->click();

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(store()->drawPageDottedContour());
    // The output is reopened once by OK although no audio field was touched.
    EXPECT_EQ(opened, 1);
    // The general page saves the store, which carries the tablet page's value stored before it.
    EXPECT_EQ(fileValue("drawPageDottedContour").toBool(), false);
    EXPECT_EQ(fileValue("initialRenderTool").toInt(), CGeneralSettingsPanel::FreeHandPen);
    EXPECT_EQ(fileValue("enableTabletPen").toBool(), false);
}

TEST_F(Preferences, ListRowsSelectTheirPagesWithinTheSizeLimits)
{
    CPreferencesDialog dialog(nullptr);
    EXPECT_EQ(dialog.windowTitle(), QString("Preferences"));
    auto* list = child<QListWidget>(&dialog, "contentsWidget");
    auto* pages = child<QStackedWidget>(&dialog, "pagesWidget");
    ASSERT_EQ(list->count(), 4);
    const char* names[] = {"CGeneralSettingsPanel", "CGPUSettingsPanel", "CAudioSettingsPanel",
                           "CTabletPenSettingsPanel"};
    const char* texts[] = {"General", "GPU", "Audio", "Table/Pen"};
    EXPECT_EQ(pages->currentWidget()->objectName(), QString(names[0]));
    // Starts away from row 0, because that row is already current and choosing it again would
    // signal no change. It ends there, so the way back is tested too.
    for (int row : {1, 3, 2, 0}) {
        EXPECT_EQ(list->item(row)->text(), QString(texts[row]));
        list->setCurrentRow(row);
        EXPECT_EQ(pages->currentWidget()->objectName(), QString(names[row]));
    }
    EXPECT_EQ(pages->count(), 4);

    dialog.show();
    dialog.resize(100, 100);
    // A size outside the limits is held to the nearer one: 100 x 100 grows to 682 x 504, and 5000
    // x 5000 shrinks to 1681 x 1111.
    EXPECT_EQ(dialog.size(), QSize(682, 504));
    dialog.resize(5000, 5000);
    EXPECT_EQ(dialog.size(), QSize(1681, 1111));
}

TEST_F(Preferences, GeneralPageClampsOddStoredValuesAndKeepsAnUnknownPen)
{
    seed({{"initialRenderTool", 55},
          {"minSpacementWhileDrawing", 12.7},
          {"simplifyFactorCount", 15},
          {"undoHistorySize", 5000},
          {"simplificationMethod", 99},
          {"zoomMethod", 7}});
    CGeneralSettingsPanel page;
    // A pen that neither button stands for leaves both unchecked. apply() then has no choice to
    // store and leaves the 55 as it was.
    EXPECT_FALSE(child<QRadioButton>(&page, "initWithPointClickPenRadio")->isChecked());
    EXPECT_FALSE(child<QRadioButton>(&page, "initWithFreeHandPenRadio")->isChecked());
    // The fraction is cut off, not rounded: 12.7 shows as 12, and apply() stores that 12.
    EXPECT_EQ(child<QSpinBox>(&page, "minSpacementSpinBox")->value(), 12);
    EXPECT_EQ(child<QSpinBox>(&page, "simplifyFactorCountSpinEdit")->minimum(), 0);

    page.apply();
    EXPECT_EQ(store()->initialRenderTool(), 55);
    EXPECT_EQ(store()->minSpacementWhileDrawing(), 12.0f);
    // Numbers beyond a field's range are stored as its maximum: 15 becomes 10, and the undo
    // history of 5000 becomes 2000.
    EXPECT_EQ(store()->simplifyFactorCount(), 10);
    EXPECT_EQ(store()->undoHistorySize(), 2000);
    // This page's apply() saves the file itself; no separate save is needed before reading it.
    EXPECT_EQ(fileValue("undoHistorySize").toInt(), 2000);
    // They work as the first item, and are kept as it rather than as -1.
    EXPECT_EQ(store()->simplificationMethod(), 0);
    EXPECT_EQ(store()->zoomMethod(), 0);
}

TEST_F(Preferences, GeneralPageRoundTripsEveryChoice)
{
    seed({{"simplificationMethod", 2},
          {"zoomMethod", 1},
          {"initialRenderTool", 3847},
          {"clearDrawnKeyFramesAfterTimelineOperations", true},
          {"useAutoCloseWhileDrawing", false}});
    CGeneralSettingsPanel page;
    EXPECT_TRUE(child<QRadioButton>(&page, "initWithFreeHandPenRadio")->isChecked());
    EXPECT_EQ(child<QComboBox>(&page, "simplificationMethodComboBox")->currentIndex(), 2);
    EXPECT_EQ(child<QComboBox>(&page, "zoomComboBox")->currentIndex(), 1);
    EXPECT_TRUE(child<QCheckBox>(&page, "clearKeyframesCheckBox")->isChecked());
    // This field is a check box in spite of its name, so the lookup has to ask for QCheckBox.
    EXPECT_FALSE(child<QCheckBox>(&page, "initWithAutoCloseRadio")->isChecked());

    child<QRadioButton>(&page, "initWithPointClickPenRadio")->setChecked(true);
    child<QComboBox>(&page, "zoomComboBox")->setCurrentIndex(0);
    child<QCheckBox>(&page, "alsoMoveCheckBox")->setChecked(false);
    page.apply();
    EXPECT_EQ(fileValue("initialRenderTool").toInt(), CGeneralSettingsPanel::PointClickPen);
    EXPECT_EQ(fileValue("zoomMethod").toInt(), 0);
    // Not touched on the page, and still 2 in the file: applying must not replace untouched
    // choices with defaults.
    EXPECT_EQ(fileValue("simplificationMethod").toInt(), 2);
    EXPECT_EQ(fileValue("alsoMoveDrawnKeyFramesWhenMoveFrames").toBool(), false);
    EXPECT_EQ(fileValue("clearDrawnKeyFramesAfterTimelineOperations").toBool(), true);
}

namespace {

// What every field of the dialog shows, by object name.
QMap<QString, QString> shownValues(const QWidget& dialog)
{
    // The map is keyed by object name, so fields sharing a name would share one entry, the last
    // one inserted. Lists are recorded by index, where a blank list is -1, and buttons that cannot
    // be checked are skipped.
    QMap<QString, QString> shown;
    for (const QSpinBox* field : dialog.findChildren<QSpinBox*>())
        shown.insert(field->objectName(), field->text());
    for (const QComboBox* list : dialog.findChildren<QComboBox*>())
        shown.insert(list->objectName(), QString::number(list->currentIndex()));
    for (const QAbstractButton* box : dialog.findChildren<QAbstractButton*>())
        if (box->isCheckable())
            shown.insert(box->objectName(), box->isChecked() ? "on" : "off");
    return shown;
}

} // namespace

// A hand-edited settings file: OK on an untouched dialog writes back what the pages showed, so
// that the dialog opened again shows the same, and asks for no restart. A scale of 3 was shown
// as 200% and saved as automatic, with a restart asked for; a method of 99 was shown as a blank
// list and saved as -1.
TEST_F(Preferences, OkOnAnUntouchedDialogKeepsWhatEveryPageShowed)
{
    // Each set mixes values no field can show as they stand. A scale of 3 or 1.1 has no item,
    // "big" is no number, 1e39 is larger than a float can hold, and an undo history of 5 or 99999
    // lies outside 15 to 2000.
    const QVariantMap handEdited[] = {
        {{"uiScale", 3},
         {"simplificationMethod", 99},
         {"zoomMethod", 7},
         {"viewPortQuality", 5},
         {"viewPortBrushOtimization", -2},
         {"audioSampleRate", 96000},
         {"minSpacementWhileDrawing", 0.4},
         {"undoHistorySize", 5},
         {"simplifyFactorCount", 25}},
        {{"uiScale", 1.1}, {"simplificationMethod", -1}, {"zoomMethod", 2}},
        {{"uiScale", "big"}, {"minSpacementWhileDrawing", 1e39}, {"undoHistorySize", 99999}},
    };
    AudioOutputHooks hooks;
    hooks.deviceList = [] {
        return QHash<int, QString>{{0, "Speakers"}};
    };
    hooks.openAudioDevice = [](const QString&, unsigned) {
    };
    for (const QVariantMap& file : handEdited) {
        // QMap sorts its keys, so the trace names the alphabetically first one: "audioSampleRate
        // 96000" for the first set.
        SCOPED_TRACE(file.firstKey().toStdString() + " " + file.first().toString().toStdString());
        seed(file);
        QMap<QString, QString> before;
        // Set up before OK is clicked: a restart question would otherwise block the click, and the
        // check on the empty title could not be reached.
        MessageBoxCatcher catcher;
        {
            CPreferencesDialog dialog(nullptr, hooks);
            // Taken before OK, since the claim is about what the user saw when the dialog opened.
            before = shownValues(dialog);
            for (const QComboBox* list : dialog.findChildren<QComboBox*>()) {
                // The device list may rightly be blank, when the stored name matches no present
                // device.
                if (list->objectName() != "deviceComboBox") {
                    EXPECT_NE(list->currentIndex(), -1) << qPrintable(list->objectName());
                }
            }
            child<QDialogButtonBox>(&dialog, "buttonBox")->button(QDialogButtonBox::Ok)->click();
        }
        EXPECT_EQ(catcher.title(), QString());
        // What the next start reads is what was shown.
        EXPECT_NE(fileValue("simplificationMethod").toInt(), -1);
        // Without a new store the reopened dialog would show the values still in memory and prove
        // nothing about the file.
        reload();
        CPreferencesDialog reopened(nullptr, hooks);
        EXPECT_EQ(shownValues(reopened), before);
    }
}

// Each case gives the file, the choices made on the page, and the outcome. This run's profile and
// scale come from the seeded file, so a restart is expected only where a choice departs from them.
TEST_F(Preferences, GpuPageAsksForARestartOnlyWhenProfileOrScaleDiffersFromThisRun)
{
    struct Case
    {
        const char* name;
        QVariantMap file;
        bool chooseHigh;
        const char* scale; // item to choose; nullptr keeps the shown one
        bool restart;
        double storedScale;
    };
    const Case cases[] = {
        {"nothing changed", {}, false, nullptr, false, 0.0},
        {"high profile", {}, true, nullptr, true, 0.0},
        {"scale only", {}, false, "200%", true, 2.0},
        // A scale no item names runs the program at the nearest item, which the page shows and
        // OK writes back without a restart: this run already uses it.
        {"unknown stored scale", {{"uiScale", 1.1}}, false, nullptr, false, 1.0},
        {"hand-edited scale", {{"uiScale", 3}}, false, nullptr, false, 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seed(c.file);
        CGPUSettingsPanel page;
        auto* scale = child<QComboBox>(&page, "scaleComboBox");
        EXPECT_EQ(scale->count(), 8);
        // The page is read before any choice is made. The "200%" case therefore still shows 0.0,
        // the automatic item, while the other cases already show the value that will be stored:
        // 1.1 shows as 1.0, and 3 as 2.0.
        EXPECT_EQ(scale->currentData().toDouble(), c.scale ? 0.0 : c.storedScale);
        if (c.chooseHigh)
            child<QRadioButton>(&page, "highProfile")->setChecked(true);
        if (c.scale)
            scale->setCurrentText(c.scale);
        const QByteArray before = fileBytes();
        MessageBoxCatcher catcher;
        page.apply();
        EXPECT_EQ(catcher.title(), c.restart ? QString("Wait!") : QString());
        if (c.restart) {
            EXPECT_TRUE(catcher.text().startsWith("You modified Lumevora rendering profile."));
        }
        EXPECT_EQ(store()->uiScale(), c.storedScale);
        // The profile goes into the value for the next start, not into the one this run uses. That
        // is why the question can come again later.
        EXPECT_EQ(store()->nextHighProfileRendering(), c.chooseHigh ? 1 : 0);
        // A changed scale is saved at once; the other values wait for the next save.
        const bool scaleChanged = c.storedScale != c.file.value("uiScale", 0.0).toDouble();
        // Changed means different from the file, not from this run: 1.1 becomes 1.0 and is
        // written, although no restart is asked for. In the high profile case the scale stays 0.0,
        // so the file keeps its bytes.
        if (scaleChanged) {
            EXPECT_EQ(fileValue("uiScale").toDouble(), c.storedScale);
        } else {
            EXPECT_EQ(fileBytes(), before);
        }
    }

    // The page shows the pending profile, so reopening after a change still asks for a restart.
    CGPUSettingsPanel reopened;
    EXPECT_FALSE(child<QRadioButton>(&reopened, "highProfile")->isChecked());
    // Set directly in the store, as an earlier OK would have left it. Only a page built afterwards
    // shows it, hence the second panel.
    store()->setNextHighProfileRendering(1);
    CGPUSettingsPanel pending;
    EXPECT_TRUE(child<QRadioButton>(&pending, "highProfile")->isChecked());
    MessageBoxCatcher catcher;
    pending.apply();
    EXPECT_EQ(catcher.title(), QString("Wait!"));
}

// The toolkit cannot draw the window below 100%: those scales are listed, cannot be chosen, and
// the page says why beside them.
TEST_F(Preferences, GpuPageListsScalesBelowFullSizeButLetsNoneOfThemBeChosen)
{
    seed({});
    CGPUSettingsPanel page;
    auto* scale = child<QComboBox>(&page, "scaleComboBox");
    // Single entries of a combo box can be disabled only through its item model. The cast is
    // asserted because the items are used right below.
    auto* items = qobject_cast<QStandardItemModel*>(scale->model());
    ASSERT_NE(items, nullptr);
    for (int i = 0; i < scale->count(); ++i) {
        // The automatic item carries 0, so the test for a positive value keeps it from counting as
        // below 100%.
        const bool belowFullSize =
            scale->itemData(i).toDouble() > 0 && scale->itemData(i).toDouble() < 1;
        EXPECT_EQ(items->item(i)->isEnabled(), !belowFullSize) << qPrintable(scale->itemText(i));
    }
    EXPECT_TRUE(child<QLabel>(&page, "scaleNoteLabel")->text().contains("below 100%"));
}

// The scales a screen allows: the main window at its smallest (800 x 451 at 100%) fits it.
TEST_F(Preferences, GpuPageLetsChooseOnlyTheScalesAtWhichTheWindowFitsTheScreen)
{
    seed({{"uiScale", 2.0}});
    // A scale is offered if 800 and 451, multiplied by it, fit the screen. At 1600 x 900, 200%
    // needs 1600 x 902 and just fails, while 175% needs 1400 x 789.25 and fits. An exact fit
    // counts, as 800 x 451 at 100% shows, and the automatic item remains on the smallest screen.
    const struct
    {
        QSize screen;
        QStringList offered;
    } screens[] = {
        {{1920, 1080}, {"Auto (Recommended)", "100%", "125%", "150%", "175%", "200%"}},
        {{1600, 900}, {"Auto (Recommended)", "100%", "125%", "150%", "175%"}},
        {{1366, 768}, {"Auto (Recommended)", "100%", "125%", "150%"}},
        {{1280, 720}, {"Auto (Recommended)", "100%", "125%", "150%"}},
        {{1024, 768}, {"Auto (Recommended)", "100%", "125%"}},
        {{800, 451}, {"Auto (Recommended)", "100%"}},
        {{640, 480}, {"Auto (Recommended)"}},
    };
    for (const auto& [screen, offered] : screens) {
        CGPUSettingsPanel page;
        // Passes the size in directly, so the result does not depend on the screen the test runs
        // on.
        page.offerScalesFor(screen);
        auto* scale = child<QComboBox>(&page, "scaleComboBox");
        auto* items = qobject_cast<QStandardItemModel*>(scale->model());
        ASSERT_NE(items, nullptr);
        QStringList enabled;
        for (int i = 0; i < scale->count(); ++i)
            if (items->item(i)->isEnabled())
                enabled << scale->itemText(i);
        EXPECT_EQ(enabled, offered) << screen.width() << "x" << screen.height();
        // A scale stored on a larger screen stays shown, and Ok keeps it without a restart.
        EXPECT_EQ(scale->currentText(), QStringLiteral("200%"));
        // No catcher is set up here, so a restart question would leave apply() waiting for an
        // answer.
        page.apply();
        EXPECT_EQ(store()->uiScale(), 2.0);
    }
}

TEST_F(Preferences, GpuPageExplainsTheChosenQualityAndResetsTheForcedBuffer)
{
    seed({{"viewPortQuality", 5},
          {"viewPortBrushOtimization", 2},
          {"useForceInternalRenderBufferSize", true},
          {"internalBufferSizeWidth", 640}});
    CGPUSettingsPanel page;
    auto* quality = child<QComboBox>(&page, "viewPortQualityComboBox");
    auto* qualityText = child<QLabel>(&page, "viewPortQualityExplanationLabel");
    auto* brushText = child<QLabel>(&page, "brushRenderingOptimizationExplanationLabel");
    // A level no item names draws as the final quality, and is shown as it.
    EXPECT_EQ(quality->currentIndex(), 2);
    EXPECT_TRUE(qualityText->text().startsWith("Uses the same rendering quality"));
    EXPECT_TRUE(brushText->text().startsWith("Uses the same brush rendering"));
    quality->setCurrentIndex(1);
    EXPECT_TRUE(qualityText->text().startsWith("Optimizes viewport rendering"));
    // An empty selection has no explanation of its own; the text of the last real choice stays.
    quality->setCurrentIndex(-1);
    EXPECT_TRUE(qualityText->text().startsWith("Optimizes viewport rendering"));

    page.apply();
    // The list is blank at this point, and that is stored as 0, the first item, rather than as -1.
    // The brush setting was not touched and keeps its 2.
    EXPECT_EQ(store()->viewPortQuality(), 0);
    EXPECT_EQ(store()->viewPortBrushOtimization(), 2);
    // Seeded as true with a width of 640. Applying the page switches the forced buffer off and
    // puts the size back to 1920 x 1080.
    EXPECT_FALSE(store()->useForceInternalRenderBufferSize());
    EXPECT_EQ(store()->internalBufferSizeWidth(), 1920);
    EXPECT_EQ(store()->internalBufferSizeHeight(), 1080);
}

// A device is remembered by its exact name. A name that differs in case or is no longer present
// shows a blank list (-1) and is stored as empty; the first item, for no particular device, is
// stored as empty too.
TEST_F(Preferences, AudioPageGoesByDeviceNameAndReopensTheOutput)
{
    struct Case
    {
        const char* name;
        QVariantMap file;
        int shownIndex;
        QString storedName;
        unsigned storedRate;
    };
    const Case cases[] = {
        {"known device",
         {{"audioDeviceName", "USB Headset"}, {"audioSampleRate", 44100}},
         2,
         "USB Headset",
         44100},
        {"case differs", {{"audioDeviceName", "usb headset"}}, -1, "", 48000},
        {"device gone, odd rate",
         {{"audioDeviceName", "Gone"}, {"audioSampleRate", 96000}},
         -1,
         "",
         48000},
        {"no device chosen", {}, 0, "", 48000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seed(c.file);
        // These three start with values the hook must overwrite, so a hook that is not called
        // fails the checks below.
        QString openedName = "not called";
        unsigned openedRate = 0;
        bool scrubbingWhenOpened = true;
        AudioOutputHooks hooks;
        hooks.deviceList = [] {
            return QHash<int, QString>{{3, "USB Headset"}, {1, "Speakers"}};
        };
        // Looks at the store at the moment the output is opened. Scrubbing is unchecked on the
        // page, so finding it false here shows that the page stores its values before it reopens
        // the output.
        hooks.openAudioDevice = [&](const QString& name, unsigned rate) {
            openedName = name;
            openedRate = rate;
            scrubbingWhenOpened = CLumevoraSettings::instance->useAudioScrubbing();
        };
        CAudioSettingsPanel page(nullptr, hooks);
        auto* devices = child<QComboBox>(&page, "deviceComboBox");
        ASSERT_EQ(devices->count(), 3);
        // A QHash has no fixed order, so the page must sort: device 1 comes before device 3, after
        // the entry with -1 at index 0.
        EXPECT_EQ(devices->itemText(1), QString("Speakers"));
        EXPECT_EQ(devices->itemData(0).toInt(), -1);
        EXPECT_EQ(devices->currentIndex(), c.shownIndex);
        const int rate = c.file.value("audioSampleRate", 48000).toInt();
        EXPECT_EQ(child<QRadioButton>(&page, "radio44100")->isChecked(), rate == 44100);
        // A rate with no button of its own, such as 96000, falls to the 48000 button and is stored
        // as 48000.
        EXPECT_EQ(child<QRadioButton>(&page, "radio48000")->isChecked(), rate != 44100);
        child<QCheckBox>(&page, "scrubbingCheckbox")->setChecked(false);

        const QByteArray before = fileBytes();
        page.apply();
        EXPECT_EQ(store()->audioDeviceName(), c.storedName);
        EXPECT_EQ(unsigned(store()->audioSampleRate()), c.storedRate);
        EXPECT_EQ(openedName, c.storedName);
        EXPECT_EQ(openedRate, c.storedRate);
        EXPECT_FALSE(scrubbingWhenOpened);
        // This page changes the store only; writing the file is left to a later save.
        EXPECT_EQ(fileBytes(), before);
    }
}

TEST_F(Preferences, TabletPenPageHidesTheDependentBoxesButStoresThemAsTheyStand)
{
    // The pen is off while one dependent value is on, so a page that stored hidden boxes as off
    // would be caught.
    seed({{"enableTabletPen", false}, {"enableTabletPenOnAlpha", true}});
    CTabletPenSettingsPanel page;
    page.show();
    auto* enable = child<QCheckBox>(&page, "enableCheckBox");
    const char* dependents[] = {"applyOnWidthCheckbox", "applyOnAlphaCheckbox",
                                "useToolAsMinimumWIdthCheckBox"};
    EXPECT_FALSE(enable->isChecked());
    for (const char* name : dependents) {
        EXPECT_FALSE(child<QCheckBox>(&page, name)->isVisible()) << name;
        EXPECT_FALSE(child<QCheckBox>(&page, name)->isEnabled()) << name;
    }
    enable->setChecked(true);
    // Asks whether the box would be visible whenever the page is, that is, whether it is hidden by
    // itself.
    for (const char* name : dependents)
        EXPECT_TRUE(child<QCheckBox>(&page, name)->isVisibleTo(&page)) << name;
    EXPECT_TRUE(child<QCheckBox>(&page, "applyOnAlphaCheckbox")->isChecked());

    child<QCheckBox>(&page, "applyOnWidthCheckbox")->setChecked(false);
    // Hides the boxes again just before applying. The width box must be stored as unchecked and
    // the alpha box as checked, as they stood while visible.
    enable->setChecked(false);
    page.apply();
    EXPECT_FALSE(store()->enableTabletPen());
    EXPECT_FALSE(store()->enableTabletPenOnWidth());
    EXPECT_TRUE(store()->enableTabletPenOnAlpha());
    EXPECT_FALSE(store()->considerPenWidthAsMinimum());
}

// A number typed below a field's minimum is held to that minimum when the user leaves the field
// for OK: the field went back to its previous value instead, so OK stored what it no longer
// showed (an undo history of 5 became 100, a page height of 5 became 1080).
TEST_F(Preferences, ANumberTypedBelowAFieldsMinimumIsHeldToItAndRead)
{
    // Installed on the application, so it sees the events of the fields in whichever dialog a row
    // opens.
    CTypedNumberHold hold;
    qApp->installEventFilter(&hold);
    // The accepting button is found by its text, because the dialogs label it differently. The '&'
    // of the shortcut is removed from a copy of the text, and null comes back if no button
    // matches.
    const auto okOf = [](QWidget& dialog) -> QAbstractButton* {
        for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
            for (const char* accepting : {"OK", "Resize"})
                if (button->text().remove('&').compare(accepting, Qt::CaseInsensitive) == 0)
                    return button;
        return nullptr;
    };
    // A row opens its dialog only when its turn comes, names the field, and tells what is typed,
    // what it must become and where the result is read. A 5 in the undo history, for example, has
    // to be stored as 15.
    const struct
    {
        const char* name;
        std::function<std::unique_ptr<QDialog>()> open;
        // Some fields are picked by position among the spin boxes. QList::value gives null when
        // there are too few, which the assertion on the field below reports.
        std::function<QAbstractSpinBox*(QWidget&)> field;
        const char* typed;
        double held;
        std::function<double(QDialog&)> read; // what the dialog's owner takes on OK
    } rows[] = {
        {"undo history", [] { return std::make_unique<CPreferencesDialog>(nullptr); },
         [](QWidget& d) { return d.findChild<QSpinBox*>("undoHistorySpin"); }, "5", 15,
         [](QDialog&) {
             return double(CLumevoraSettings::instance->undoHistorySize());
         }},
        {"free-hand spacing", [] { return std::make_unique<CPreferencesDialog>(nullptr); },
         [](QWidget& d) { return d.findChild<QSpinBox*>("minSpacementSpinBox"); }, "0", 1,
         [](QDialog&) {
             return double(CLumevoraSettings::instance->minSpacementWhileDrawing());
         }},
        {"new page height",
         [] {
             initResolutionList(96);
             auto dialog = std::make_unique<CNewProjectDialog>(nullptr, false);
             dialog->findChild<QTableWidget*>()->setCurrentCell(0, 0); // the user-defined size
             return dialog;
         },
         [](QWidget& d) { return d.findChildren<QSpinBox*>().value(1); }, "5", 16,
         [](QDialog& d) {
             return double(static_cast<CNewProjectDialog&>(d).chosenSize().height());
         }},
        {"resized width", [] { return std::make_unique<CResizeDialog>(640, 480, nullptr); },
         [](QWidget& d) { return static_cast<CResizeDialog&>(d).widthSpinBox(); }, "3", 16,
         [](QDialog& d) {
             return double(static_cast<CResizeDialog&>(d).newSize().width());
         }},
        {"grid line width",
         [] {
             return std::make_unique<CGridSettingsDialog>(Qt::black, 20, 20, true, 1.0, 1.0f,
                                                          nullptr);
         },
         [](QWidget& d) { return d.findChildren<QDoubleSpinBox*>().value(0); }, "0.0", 0.1,
         [](QDialog& d) {
             return static_cast<CGridSettingsDialog&>(d).lineWidth();
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<QDialog> dialog = row.open();
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
        // Focus works only in an active window, and it is the field's loss of focus that should
        // hold the number to its minimum.
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        QAbstractSpinBox* field = row.field(*dialog);
        ASSERT_NE(field, nullptr);
        field->setFocus();
        // The typed digits have to replace the old number, not be added to it.
        field->selectAll();
        QTest::keyClicks(field, row.typed);
        QAbstractButton* ok = okOf(*dialog);
        ASSERT_NE(ok, nullptr);
        // A mouse click moves the focus from the field to the button first, as a user's click
        // does. Calling click() would leave the focus in the field.
        QTest::mouseClick(ok, Qt::LeftButton);
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        // The dialog is closed but still owned here, so the result can be read from it as its
        // owner would. The comparison allows for rounding, which 0.1 needs.
        EXPECT_DOUBLE_EQ(row.read(*dialog), row.held);
        // The field shows what was taken.
        EXPECT_TRUE(field->text().contains(QLocale().toString(row.held)))
            << qPrintable(field->text());
    }
    qApp->removeEventFilter(&hold);
}
