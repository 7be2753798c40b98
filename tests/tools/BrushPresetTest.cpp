/*
 * Saves a tool's colours and pen settings as preset files, loads them back, and tries damaged
 * files, extreme numbers and names or folders that must be refused. The fixture points the local
 * data folder at a temporary one, so presets land below it in pen/100 for the pens and pen/101 for
 * the brush. Files are written or renamed directly where a test needs one that saving would not
 * produce.
 */
#include "ToolCanvasFixture.h"

#include "base/CDataFolders.h"
#include "model/CPen.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

class BrushPreset : public ToolCanvasTest
{
protected:
    // A failed assertion here makes GoogleTest skip the test body, so no test saves presets
    // without a valid temporary folder.
    void SetUp() override
    {
        ToolCanvasTest::SetUp();
        ASSERT_TRUE(data.isValid());
        CDataFolders::setLocalDataFolderOverride(data.path());
        pen = tool(ToolKind::Pen);
    }
    void TearDown() override
    {
        // The override is reset while the folder still exists: data is a member and deletes it
        // when the fixture is destroyed, after TearDown.
        CDataFolders::setLocalDataFolderOverride(QString());
        ToolCanvasTest::TearDown();
    }

    QString presetFolder() const { return data.path() + "/pen/100"; }

    // A failed assertion in here ends this helper, not the calling test. The QFile destructor
    // closes the file, so the bytes are written out before a test loads it.
    void writeFile(const QString& path, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QTemporaryDir data;
    C2DMeshRender* pen = nullptr;
};

} // namespace

TEST_F(BrushPreset, SavedPresetLoadsBackIntoEitherPenTool)
{
    pen->contourColor = QColor(200, 10, 20, 255);
    pen->fillColor = QColor(10, 20, 200, 128);
    pen->pen->width = 3.0f;
    pen->opaque = true;
    const QString path = pen->brushFilePath("soft pen");
    EXPECT_EQ(path, presetFolder() + "/soft pen.brush");
    ASSERT_TRUE(pen->saveBrushPreset(path));

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject json = QJsonDocument::fromJson(file.readAll()).object();
    EXPECT_TRUE(json["isOpaque"].toBool());
    // Reading the raw keys catches a mix-up that saving and loading would share: f_ holds the
    // contour colour, b_ the fill.
    EXPECT_EQ(json["f_r"].toInt(), 200);
    EXPECT_EQ(json["b_a"].toInt(), 128);
    EXPECT_EQ(loadBrushSampleImage(path).size(), QSize(300, 90));

    C2DMeshRender* freeHand = tool(ToolKind::FreeHandPen);
    EXPECT_TRUE(freeHand->brushPresetNames().contains("soft pen"));
    ASSERT_TRUE(freeHand->loadBrushPreset(freeHand->brushFilePath("soft pen")));
    EXPECT_EQ(freeHand->contourColor, QColor(200, 10, 20, 255));
    EXPECT_EQ(freeHand->fillColor, QColor(10, 20, 200, 128));
    EXPECT_FLOAT_EQ(freeHand->pen->width, 3.0f);
    EXPECT_TRUE(freeHand->opaque);
}

TEST_F(BrushPreset, UnreadablePresetChangesNothing)
{
    const QString path = presetFolder() + "/broken.brush";
    // The object breaks off after f_r, so a loader applying values as it met them would turn the
    // contour's red from 1 to 12.
    writeFile(path, "{ \"f_r\": 12, ");
    pen->contourColor = QColor(1, 2, 3);
    CTexture* texture = pen->pen->texture;

    EXPECT_FALSE(pen->loadBrushPreset(path));
    EXPECT_FALSE(pen->loadBrushPreset(presetFolder() + "/missing.brush"));
    EXPECT_EQ(pen->contourColor, QColor(1, 2, 3));
    EXPECT_EQ(pen->pen->texture, texture);
}

TEST_F(BrushPreset, ExtremeValuesLoadHeldToWhatTheOptionsOffer)
{
    C2DMeshRender* brush = tool(ToolKind::Brush);
    const QString path = data.path() + "/pen/101/extreme.brush";
    writeFile(path, "{ \"width\": 1e30, \"spacement\": -1e30, \"noise\": 1e30, "
                    "\"f_r\": 1000, \"f_g\": -5, \"f_b\": 20, \"f_a\": 300, "
                    "\"b_r\": 1e30, \"p_a\": 99999 }");
    ASSERT_TRUE(brush->loadBrushPreset(path));
    EXPECT_EQ(brush->pen->width, 150.0f);
    EXPECT_EQ(brush->pen->spacement, 1.0f);
    EXPECT_EQ(brush->pen->noise, 360.0f);
    // A QColor built with a component outside 0 to 255 is invalid, so 1000, -5 and 300 must become
    // 255, 0 and 255 first.
    EXPECT_TRUE(brush->contourColor.isValid());
    EXPECT_EQ(brush->contourColor, QColor(255, 0, 20, 255));
    EXPECT_EQ(brush->fillColor.red(), 255);
    EXPECT_EQ(brush->pen->color.alpha(), 255);
}

TEST_F(BrushPreset, NamesThatLeaveThePresetFolderAreRefused)
{
    for (const QString& name : {QString("../escaped"), QString("a/b"), QString("..")}) {
        EXPECT_TRUE(pen->brushFilePath(name).isEmpty()) << name.toStdString();
        EXPECT_FALSE(pen->saveBrushPreset(pen->brushFilePath(name))) << name.toStdString();
    }
    // Seen from pen/100, "../escaped" would resolve to this path.
    EXPECT_FALSE(QFile::exists(data.path() + "/pen/escaped.brush"));
}

TEST_F(BrushPreset, CapitalExtensionIsListedAndOpenedUnderItsRealName)
{
    ASSERT_TRUE(pen->saveBrushPreset(pen->brushFilePath("plain")));
    ASSERT_TRUE(QFile::rename(presetFolder() + "/plain.brush", presetFolder() + "/Big.BRUSH"));

    EXPECT_TRUE(pen->brushPresetNames().contains("Big"));
    // On a case-sensitive file system, the name plus ".brush" would miss this file, so the path
    // has to carry the spelling on disk.
    EXPECT_EQ(pen->brushFilePath("Big"), presetFolder() + "/Big.BRUSH");
    EXPECT_TRUE(pen->loadBrushPreset(pen->brushFilePath("Big")));
}

TEST_F(BrushPreset, SavingWhereNoFolderCanBeMadeFails)
{
    // A file where the preset folder should be: nothing can be written below it.
    QDir().mkpath(data.path() + "/pen");
    writeFile(presetFolder(), "not a folder");
    EXPECT_FALSE(pen->saveBrushPreset(presetFolder() + "/x.brush"));
}

TEST_F(BrushPreset, InvisibleBrushSavesWithAnEmptySample)
{
    C2DMeshRender* brush = tool(ToolKind::Brush);
    brush->pen->color.setAlpha(0);
    const QString path = brush->brushFilePath("ghost");
    EXPECT_EQ(path, data.path() + "/pen/101/ghost.brush");
    ASSERT_TRUE(brush->saveBrushPreset(path));
    // A brush without ink gives a null sample image, which stops neither the save nor the load.
    EXPECT_TRUE(loadBrushSampleImage(path).isNull());
    EXPECT_TRUE(brush->loadBrushPreset(path));
}
