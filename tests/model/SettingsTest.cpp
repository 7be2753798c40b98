/*
 * Checks how CLumevoraSettings loads, bounds and saves its values through an INI file. A test
 * typically stores raw values in the file, constructs a settings object, which reads them, and
 * checks its getters; others save and read the file again. The static instance pointer outlives a
 * single test, so the fixture clears it before and after each one and removes the file before
 * each. Setting the pointer to null deletes nothing: a test that calls createInstance deletes the
 * object itself.
 */
#include "model/CLumevoraSettings.h"

#include <QFile>
#include <QSettings>
#include <gtest/gtest.h>

namespace {

// Every test starts from its own INI file and a store that is not the instance yet.
class Settings : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QFile::remove(CLumevoraSettings::settingsFilePath());
        CLumevoraSettings::instance = nullptr;
    }
    void TearDown() override { CLumevoraSettings::instance = nullptr; }

    static void store(const char* key, const QVariant& value)
    {
        // The local QSettings writes its changes out when it is destroyed at the end of the
        // function, before the test constructs its settings object.
        QSettings file(CLumevoraSettings::settingsFilePath(), QSettings::IniFormat);
        file.setValue(QLatin1String(key), value);
    }
    static QSettings stored()
    {
        return QSettings(CLumevoraSettings::settingsFilePath(), QSettings::IniFormat);
    }
};

} // namespace

TEST_F(Settings, FirstStartWritesEveryKeyWithItsDefault)
{
    CLumevoraSettings* settings = CLumevoraSettings::createInstance();
    ASSERT_EQ(CLumevoraSettings::instance, settings);
    EXPECT_TRUE(CLumevoraSettings::settingsFilePath().endsWith("/Lumevora.ini"));

    // Opened after createInstance, so the keys found are those the first start wrote by itself.
    QSettings file(CLumevoraSettings::settingsFilePath(), QSettings::IniFormat);
    const QStringList keys = file.allKeys();
    EXPECT_EQ(keys.size(), 40 + 17);
    // This key stays out of the file on a first start, although its getter below answers 0.
    EXPECT_FALSE(keys.contains("useHighProfileRendering"));
    EXPECT_EQ(file.value("undoHistorySize").toInt(), 100);
    EXPECT_EQ(file.value("initialRenderTool").toInt(), 100);
    EXPECT_EQ(file.value("defaultHarmonizerOption").toInt(), 4);
    EXPECT_FLOAT_EQ(file.value("minSpacementWhileDrawing").toFloat(), 10.0f);
    EXPECT_TRUE(file.value("V_2_7_2").toBool());
    EXPECT_TRUE(file.value("lastImageFolder").toString().endsWith("/textures"));
    EXPECT_TRUE(file.value("lastDocumentFolder").toString().endsWith("/Lumevora"));
    EXPECT_EQ(settings->useHighProfileRendering(), 0);
    EXPECT_TRUE(settings->shapesFolder().endsWith("/shapes"));
    delete settings;
}

TEST_F(Settings, LoadRulesBoundTheStoredValues)
{
    struct Case
    {
        const char* key;
        int stored;
        int loaded;
    };
    // The undo history has a floor of 15, so 3 becomes 15 and 40 stays. The simplify factor is cut
    // at 20, while a negative count becomes 1 and not the lowest value, as a stored 0 is kept.
    const Case cases[] = {
        {"undoHistorySize", 3, 15},    {"undoHistorySize", 15, 15},
        {"undoHistorySize", 40, 40},   {"simplifyFactorCount", -4, 1},
        {"simplifyFactorCount", 0, 0}, {"simplifyFactorCount", 25, 20},
    };
    for (const Case& c : cases) {
        store(c.key, c.stored);
        CLumevoraSettings settings;
        const int loaded = QByteArray(c.key) == "undoHistorySize" ? settings.undoHistorySize()
                                                                  : settings.simplifyFactorCount();
        EXPECT_EQ(loaded, c.loaded) << c.key << " stored as " << c.stored;
    }
}

// Free-hand tools fill the gaps of a fast stroke in steps of 40 times this spacing: a spacing of 0
// (also what a damaged value reads as) never ends that loop.
TEST_F(Settings, FreeHandSpacingStaysInThePreferencePagesRange)
{
    // Finite values are held between 1 and 50, and text that is no number ends at 1. Values that
    // are not finite fall back to the default of 10. 1e39 is finite as a double but infinite as a
    // float, so it has to be bounded before it is narrowed, or it would give 10 instead of 50.
    const std::pair<QVariant, float> cases[] = {
        {0, 1.0f},
        {-5, 1.0f},
        {QStringLiteral("abc"), 1.0f},
        {1e-30, 1.0f},
        {1e30, 50.0f},
        {QStringLiteral("nan"), 10.0f},
        {QStringLiteral("inf"), 10.0f},
        // Doubles beyond a float, and the smallest float.
        {QStringLiteral("1e39"), 50.0f},
        {QStringLiteral("-1e39"), 1.0f},
        {QStringLiteral("1e308"), 50.0f},
        {QStringLiteral("1e-45"), 1.0f},
        {7.5, 7.5f},
        {50, 50.0f},
    };
    for (const auto& c : cases) {
        store("minSpacementWhileDrawing", c.first);
        // A new object for each case, because the file is read on construction.
        CLumevoraSettings settings;
        EXPECT_FLOAT_EQ(settings.minSpacementWhileDrawing(), c.second)
            << c.first.toString().toStdString();
    }
}

TEST_F(Settings, EmptyImageFolderLoadsAsTheTextureFolder)
{
    // The key exists but is empty, which must give the same folder as a missing key.
    store("lastImageFolder", QString());
    CLumevoraSettings settings;
    EXPECT_TRUE(settings.lastImageFolder().endsWith("/textures"));
}

TEST_F(Settings, WhatsNewFlagsKeepTheirStateAndForeignKeysAreLeftAlone)
{
    store("V_2_0_0", false);
    store("V_9_9_9", false);
    CLumevoraSettings settings;
    EXPECT_FALSE(settings.whatsNewFlags.value("V_2_0_0"));
    // A flag in the file that the settings do not know is not taken into the map.
    EXPECT_FALSE(settings.whatsNewFlags.contains("V_9_9_9"));

    settings.whatsNewFlags.insert("V_3_0_0", false);
    settings.save();
    QSettings file(CLumevoraSettings::settingsFilePath(), QSettings::IniFormat);
    // The fallback is true, so a key missing from the file would fail the check instead of passing
    // as false.
    EXPECT_FALSE(file.value("V_3_0_0", true).toBool());
    EXPECT_FALSE(file.value("V_2_0_0", true).toBool());
}

TEST_F(Settings, ProfileChangeWaitsForTheNextStart)
{
    // With no instance the profile counts as high. Creating one on an empty file loads 0, which
    // turns the same query to low.
    EXPECT_TRUE(CLumevoraSettings::isHighProfileRendering());
    EXPECT_FALSE(CLumevoraSettings::isLowProfileRendering());
    EXPECT_EQ(CLumevoraSettings::highProfileRenderingMode(), 1);

    CLumevoraSettings* settings = CLumevoraSettings::createInstance();
    EXPECT_TRUE(CLumevoraSettings::isLowProfileRendering());
    settings->setNextHighProfileRendering(1);
    settings->save();
    settings->saveHighProfileRendering();
    // The new choice is saved but the running object keeps the old one.
    EXPECT_EQ(settings->useHighProfileRendering(), 0);

    // Stands in for a restart: the next object reads the file and finds the saved 1.
    CLumevoraSettings::instance = nullptr;
    CLumevoraSettings next;
    EXPECT_EQ(next.useHighProfileRendering(), 1);
    CLumevoraSettings::instance = nullptr;
    delete settings;
}

TEST_F(Settings, SavedValuesComeBack)
{
    {
        CLumevoraSettings settings;
        settings.setUiScale(1.25);
        // Above 2147483647, the largest signed 32-bit number, so the value comes back only if it
        // is stored and read as unsigned.
        settings.setTotalSecondsUsed(4000000000u);
        settings.setAudioDeviceName("Speakers");
        settings.setEnableTabletPenOnAlpha(true);
        settings.setMinSpacementWhileDrawing(2.5f);
        settings.save();
    }
    // The first object is gone by now, so the values below can only come from the file.
    CLumevoraSettings::instance = nullptr;
    CLumevoraSettings settings;
    EXPECT_DOUBLE_EQ(settings.uiScale(), 1.25);
    EXPECT_EQ(settings.totalSecondsUsed(), 4000000000u);
    EXPECT_EQ(settings.audioDeviceName(), QString("Speakers"));
    EXPECT_TRUE(settings.enableTabletPenOnAlpha());
    EXPECT_FLOAT_EQ(settings.minSpacementWhileDrawing(), 2.5f);
}
