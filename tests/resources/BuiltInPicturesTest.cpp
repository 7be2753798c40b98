// Every built-in picture the program names loads, at the size its users lay out, cursors have
// their tip on the hot spot the tools declare, brush stamps carry their shape in alpha alone,
// and the style sheet addresses every object name that widgets are given.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>

// The resources live in a static library: their registration must be called by name, from the
// global namespace.
static void loadBuiltInResources()
{
    // The macro declares the registration function that Qt's resource compiler generates and then
    // calls it. That reference makes the linker keep the resource object from the static library;
    // without it the ":images/" paths would find nothing. Expanded inside a namespace, the
    // declaration would name a function in that namespace and fail to link.
    Q_INIT_RESOURCE(images);
    Q_INIT_RESOURCE(shaders);
}

namespace {

// A width of 0 switches off both size checks, since the test looks at width alone before
// comparing. An entry with a required height therefore needs its width filled in too.
struct Picture
{
    const char* name;
    int width; // 0: any size
    int height;
};

// Every ":images/NAME.png" that the code loads, with the size where a layout depends on it.
const Picture kPictures[] = {
    {"addTextureToBrushIcon", 0, 0},
    {"addToBrushListIcon", 0, 0},
    {"addTotrackIcon", 0, 0},
    {"alertIcon", 0, 0},
    {"analogousIcon", 0, 0},
    {"animation", 0, 0},
    {"animationProperties", 0, 0},
    {"applyIcon", 0, 0},
    {"arrowCursor", 0, 0},
    {"arrowIcon", 0, 0},
    {"arrowKeyFrameCursor", 0, 0},
    {"arrowKeyFrameIcon", 0, 0},
    {"audioOff", 0, 0},
    {"audioOn", 0, 0},
    {"audioPreferences", 96, 84},
    {"boneHighlightSkinIcon", 0, 0},
    {"boneLiveApplierIcon", 0, 0},
    {"bonesCursor", 0, 0},
    {"bonesIKIcon", 0, 0},
    {"brush", 64, 64},
    {"brush2", 64, 64},
    {"brush3", 64, 64},
    {"brushListIcon", 0, 0},
    {"brushRenderFreezedIcon", 0, 0},
    {"brushRenderHighIcon", 0, 0},
    {"brushRenderIcon", 0, 0},
    {"btnAddGroup", 0, 0},
    {"btnCloseOpenMesh", 0, 0},
    {"btnCopyInAndOutToCurrent", 0, 0},
    {"btnDivideSeg", 0, 0},
    {"btnEraseGroup", 0, 0},
    {"btnExport", 0, 0},
    {"btnFixCurrentFrameToBack", 0, 0},
    {"btnFixCurrentFrameToCurrent", 0, 0},
    {"btnFixCurrentFrameToFront", 0, 0},
    {"btnHorzInvert", 0, 0},
    {"btnInterpolate", 0, 0},
    {"btnInvalidadeCurrentFrameToBack", 0, 0},
    {"btnInvalidadeCurrentFrameToFront", 0, 0},
    {"btnInvalidateCurrentFrame", 0, 0},
    {"btnLockGroup", 0, 0},
    {"btnMarkCopyFrameIn", 0, 0},
    {"btnMarkCopyFrameOut", 0, 0},
    {"btnMoveInAndOutToCurrent", 0, 0},
    {"btnNew", 0, 0},
    {"btnOpen", 0, 0},
    {"btnPlayAnimation", 0, 0},
    {"btnRemoveGroup", 0, 0},
    {"btnReverseCopyInAndOutToCurrent", 0, 0},
    {"btnRewindAnimation", 0, 0},
    {"btnSave", 0, 0},
    {"btnSaveAs", 0, 0},
    {"btnSimplifly", 0, 0},
    {"btnSmoothMesh", 0, 0},
    {"btnStopAnimation", 0, 0},
    {"btnVertInvert", 0, 0},
    {"bucketFillIco", 0, 0},
    {"buttonClose", 18, 18},
    {"buttonMaximize", 18, 18},
    {"buttonMinimize", 18, 18},
    {"cancelIco", 0, 0},
    {"checkbox", 0, 0},
    {"closeShapeIco", 0, 0},
    {"colorWheels", 0, 0},
    {"complemetaryIcon", 0, 0},
    {"continueCreatingShapeIco", 0, 0},
    {"cubicRenderFreezedIcon", 0, 0},
    {"cubicRenderHighIcon", 0, 0},
    {"cubicRenderIcon", 0, 0},
    {"dontKeepAscpectRatio", 30, 41},
    {"dropperRenderIcon", 0, 0},
    {"easeInEaseOutIcon", 0, 0},
    {"easeInIcon", 0, 0},
    {"easeOutIcon", 0, 0},
    {"editionRenderHighIcon", 0, 0},
    {"editionRenderIcon", 0, 0},
    {"eraserCursor", 0, 0},
    {"eraserIcon", 0, 0},
    {"eraserRenderIcon", 0, 0},
    {"espatulaRenderHighIcon", 0, 0},
    {"espatulaRenderIcon", 0, 0},
    {"fillOrUnfillIcon", 0, 0},
    {"freeHandBrushRenderIcon", 0, 0},
    {"freeHandCubicRenderIcon", 0, 0},
    {"freezeTextures", 0, 0},
    {"generalPreferences", 96, 84},
    {"gpuPreferences", 96, 84},
    {"gridBigIcon", 0, 0},
    {"gridIcon", 0, 0},
    {"groupBone", 0, 0},
    {"groupStaple", 0, 0},
    {"groupTrack", 0, 0},
    {"groupUnknown", 0, 0},
    {"groupVertex", 0, 0},
    {"groupsDownIco", 0, 0},
    {"groupsIcon", 0, 0},
    {"groupsUpIco", 0, 0},
    {"harmonizeByColorRules", 0, 0},
    {"harmonizeByColorWithPaletteRGB", 0, 0},
    {"harmonizeByColorWithPaletteSemblance", 0, 0},
    {"harmonizeByColorWithPaletteSemblanceLumem", 0, 0},
    {"harmonizeColorsWithPalette", 0, 0},
    {"harmonizerAdjustColorsToBlend", 0, 0},
    {"harmonizerMatchEachColor", 0, 0},
    {"icon", 0, 0},
    {"importerRenderHighIcon", 0, 0},
    {"importerRenderIcon", 0, 0},
    {"keepAscpectRatio", 30, 41},
    {"key", 51, 67},
    {"layeringIco", 0, 0},
    {"linearIcon", 0, 0},
    {"littleArrowUp", 9, 8},
    {"logo", 148, 41},
    {"longkey", 114, 67},
    {"loopingIcon", 0, 0},
    {"lumem1Icon", 0, 0},
    {"lumem2Icon", 0, 0},
    {"mainSettings", 0, 0},
    {"menuBoneSkin", 0, 0},
    {"menuBrush", 0, 0},
    {"menuShape", 0, 0},
    {"menuShapeBehind", 0, 0},
    {"menuShapeBrush", 0, 0},
    {"menuShapeBrushBehind", 0, 0},
    {"miniIcon", 0, 0},
    {"mouse1", 52, 82},
    {"mouse2", 52, 82},
    {"mouse3", 52, 82},
    {"nextIco", 50, 50},
    {"panHighIco", 0, 0},
    {"panIco", 0, 0},
    {"penDynamics", 0, 0},
    {"penSettings", 0, 0},
    {"playSyncToFpsIcon", 0, 0},
    {"playingTexture1", 0, 0},
    {"playingTexture2", 0, 0},
    {"posproduction", 0, 0},
    {"powerIcon", 0, 0},
    {"priorIco", 0, 0},
    {"redoColorHarmonization", 0, 0},
    {"removeFromtrackIcon", 0, 0},
    {"roundShape", 0, 0},
    {"scissorCursor", 0, 0},
    {"scissorIcon", 0, 0},
    {"searchIco", 0, 0},
    {"selectFromTrackIcon", 0, 0},
    {"selectionMenuIcon", 0, 0},
    {"selectionModeCircleIco", 0, 0},
    {"selectionModeCircleMoveIco", 0, 0},
    {"selectionModeCursorIco", 0, 0},
    {"setBoneAsParent1", 0, 0},
    {"setBoneAsParent2", 0, 0},
    {"setLeftIcon", 0, 0},
    {"setRightIcon", 0, 0},
    {"shapeCircle", 0, 0},
    {"shapeQuad", 0, 0},
    {"snapIcon", 0, 0},
    {"splash", 650, 330},
    {"spotlight", 0, 0},
    {"spotlightIcon", 0, 0},
    {"spotlightOnlyBones", 0, 0},
    {"spriteIco", 0, 0},
    {"stapleIco", 0, 0},
    {"tabletPen", 96, 84},
    {"textureIcon", 0, 0},
    {"timelineCopyCursor", 0, 0},
    {"timelineCursor", 0, 0},
    {"trackIcon", 0, 0},
    {"transparentColorBackground", 0, 0},
    {"triadicIcon", 0, 0},
    {"unselectFromTackIcon", 0, 0},
    {"videoExportIcon", 0, 0},
    {"zoomHighIco", 0, 0},
    {"zoomIco", 0, 0},
    {"zoomOutIco", 0, 0},
    // Named by the style sheet.
    {"styleArrowDown", 0, 0},
    {"styleArrowUp", 0, 0},
    {"styleBranchClosed", 0, 0},
    {"styleBranchOpen", 0, 0},
};

// With no slash after the colon, Qt looks the path up from the resource root, so "brush" gives
// ":images/brush.png", the same resource as ":/images/brush.png".
QString resourcePath(const char* name)
{
    return QStringLiteral(":images/%1.png").arg(QLatin1String(name));
}

class BuiltInPictures : public ::testing::Test
{
protected:
    // GoogleTest runs this once, before the first test of the suite, so every test below can open
    // resource paths straight away.
    static void SetUpTestSuite() { loadBuiltInResources(); }
};

TEST_F(BuiltInPictures, EveryNamedPictureLoadsAtItsLaidOutSize)
{
    for (const Picture& picture : kPictures) {
        // The trace adds the picture's name to any failure reported in this iteration; without it
        // a failed size check would show only two numbers.
        SCOPED_TRACE(picture.name);
        const QImage image(resourcePath(picture.name));
        // A picture that does not load ends the whole test here, so entries after it go unchecked
        // until it is repaired. A wrong size is only recorded and the loop goes on.
        ASSERT_FALSE(image.isNull());
        if (picture.width > 0) {
            EXPECT_EQ(image.width(), picture.width);
            EXPECT_EQ(image.height(), picture.height);
        }
    }
}

// Catches a picture that decodes correctly but shows nothing, which the loading test would accept.
// A picture that fails to load also fails here, because a null image has no rows or columns to
// count.
TEST_F(BuiltInPictures, NoPictureIsEmpty)
{
    for (const Picture& picture : kPictures) {
        SCOPED_TRACE(picture.name);
        // Converting gives every picture an alpha channel to read; one stored without transparency
        // counts as fully opaque.
        const QImage image =
            QImage(resourcePath(picture.name)).convertToFormat(QImage::Format_ARGB32);
        int opaque = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                opaque += qAlpha(image.pixel(x, y)) > 128 ? 1 : 0;
        // At least five pixels must be more than half opaque, so a few stray dots do not count as
        // a drawing.
        EXPECT_GT(opaque, 4);
    }
}

// Every resource path written in the program's sources, forms and style sheets.
QSet<QString> resourcePathsNamedInSources()
{
    // The slash after the colon is optional because both spellings occur for the same resource.
    // Capture 1 is the file name with its extension. A pattern such as ":images/%1.png" does not
    // match, since the percent sign is outside the character class, so names put together at run
    // time have to be listed in kPictures.
    const QRegularExpression named(
        QStringLiteral(R"(:/?images/([A-Za-z0-9_@]+\.(png|frag|vert|css)))"));
    // Paths are stored in the one spelling ":/images/", so a picture named in several files, or in
    // both spellings, is checked once.
    QSet<QString> paths;
    // The name filters take sources, headers and forms. Pictures named inside the built-in style
    // sheet are checked by EveryPictureTheStyleSheetNamesLoads.
    QDirIterator it(QStringLiteral(LUMEVORA_SOURCE_DIR), {"*.cpp", "*.h", "*.ui"}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        // A file that cannot be opened is passed over silently; the caller's minimum count is what
        // notices a scan that read too little.
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        for (auto match = named.globalMatch(text); match.hasNext();)
            paths.insert(QStringLiteral(":/images/") + match.next().captured(1));
    }
    return paths;
}

TEST_F(BuiltInPictures, EveryResourceTheCodeNamesIsThereAndLoads)
{
    const QSet<QString> paths = resourcePathsNamedInSources();
    // An empty set would let the loop below pass without checking anything, for instance if the
    // source directory were wrong.
    EXPECT_GT(paths.size(), 150); // the scan itself found the sources
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        QFile file(path);
        // The first missing resource ends the test. QSet has no fixed order, so when several are
        // missing, the one reported can differ between runs.
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "missing";
        EXPECT_GT(file.size(), 0);
        // Shaders and style sheets are only required to exist and hold some bytes; pictures must
        // also decode.
        if (path.endsWith(QLatin1String(".png"))) {
            EXPECT_FALSE(QImage(path).isNull()) << "does not decode";
        }
    }
}

// Hot spots are counted in pixels from the top left corner. A negative hotX of any value means
// half the width, so -28 and -10 act alike; hotY follows the same rule except for -2, which means
// two rows above the bottom edge.
struct Cursor
{
    const char* name;
    int hotX; // negative: the centre on that axis, as QCursor places it
    int hotY;
};

TEST_F(BuiltInPictures, CursorTipsLieOnTheirHotSpots)
{
    const Cursor cursors[] = {
        {"cubicRenderIcon", 1, 39},
        {"freeHandCubicRenderIcon", 1, 39},
        {"brushRenderIcon", 8, 42},
        {"freeHandBrushRenderIcon", 8, 42},
        {"bucketFillIco", 8, 26},
        {"bonesCursor", 5, 5},
        {"eraserRenderIcon", -28, 0},
        {"espatulaRenderIcon", -10, -10},
        {"zoomIco", 0, 0},
        {"zoomOutIco", 0, 5},
        {"panIco", 0, 0},
        {"stapleIco", 0, 0},
        {"importerRenderIcon", 0, 0},
        {"editionRenderIcon", 0, 0},
        {"arrowCursor", 0, 0},
        {"scissorCursor", 8, 5},
        {"eraserCursor", 0, 0},
        {"arrowKeyFrameCursor", 0, 0},
        {"dropperRenderIcon", 0, -2},
        {"audioOn", -1, -1},
    };
    for (const Cursor& cursor : cursors) {
        SCOPED_TRACE(cursor.name);
        const QImage image =
            QImage(resourcePath(cursor.name)).convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(image.isNull());
        // The dropper's tip is two pixels above the bottom edge.
        const int hotX = cursor.hotX < 0 ? image.width() / 2 : cursor.hotX;
        // The test for -2 has to come before the one for negative values, or the dropper would be
        // checked at mid-height. For an image 32 rows high, -2 gives row 30 and -10 gives row 16.
        const int hotY = cursor.hotY == -2 ? image.height() - 2
                         : cursor.hotY < 0 ? image.height() / 2
                                           : cursor.hotY;
        // Takes the strongest alpha in the 5 by 5 square around the hot spot, so a tip drawn up to
        // two pixels off still passes. Positions outside the image are skipped: a hot spot of 0,0
        // leaves a 3 by 3 corner to look at. If the whole square lies outside, the value stays 0
        // and the check fails.
        int alphaNearTip = 0;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (image.valid(hotX + dx, hotY + dy))
                    alphaNearTip =
                        std::max(alphaNearTip, qAlpha(image.pixel(hotX + dx, hotY + dy)));
        EXPECT_GT(alphaNearTip, 200) << "nothing drawn at the hot spot " << hotX << "," << hotY;
    }
}

// Stamps are added onto the drawing and tinted by the pen colour: any colour in them but black
// would lighten every stroke, so the shape lives in alpha only. The same holds for the brush
// shapes shipped in the textures folder.
TEST_F(BuiltInPictures, BrushStampsAreBlackWithTheirShapeInAlpha)
{
    QStringList stamps = {resourcePath("brush"), resourcePath("brush2"), resourcePath("brush3")};
    const QDir shipped(QStringLiteral(LUMEVORA_DATA_DIR "/textures"));
    // The list holds bare file names, which is why each one is joined to the folder again below. A
    // missing folder yields an empty list, and the count check keeps the test from passing on the
    // built-in stamps alone.
    const QStringList shippedNames = shipped.entryList({"*.png"}, QDir::Files);
    EXPECT_GE(shippedNames.size(), 6);
    for (const QString& name : shippedNames)
        stamps << shipped.filePath(name);

    for (const QString& path : stamps) {
        SCOPED_TRACE(path.toStdString());
        // This format keeps colour unmultiplied by alpha, so colour hidden under fully transparent
        // pixels stays visible to the check below. A premultiplied format would lose it.
        const QImage image = QImage(path).convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.width(), image.height());
        int covered = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                // The combined channels are 0 only when red, green and blue are all 0. This is
                // asked of transparent pixels too, and the first coloured pixel ends the test.
                ASSERT_EQ(qRed(pixel) | qGreen(pixel) | qBlue(pixel), 0) << x << "," << y;
                covered += qAlpha(pixel) > 0 ? 1 : 0;
            }
        }
        // More than an eighth of the area must have some alpha: a 64 by 64 stamp has 4096 pixels
        // and needs at least 513 covered.
        EXPECT_GT(covered, image.width() * image.height() / 8);
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << "a stamp must fade out before its corners";
    }
}

TEST_F(BuiltInPictures, StyleSheetAddressesEveryStyledObjectName)
{
    QFile file(":images/stylesheet.css");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString sheet = QString::fromUtf8(file.readAll());
    const char* objectNames[] = {
        "MenuBarFrame",
        "MenuBar",
        "CMainToolBar",
        "CMainToolBar_QPushButton",
        "CMainToolBar_Checkable_QPushButton",
        "CToolWindow",
        "ToolBar_QPushButton",
        "CToolBox",
        "CToolBoxOptions",
        "CToolTip",
        "CToolTipText",
        "CGroupsWidget",
        "CGroupsWidgetTab",
        "CGroupsWidgetSettings",
        "CGroupButton",
        "QFrame_GroupToolsBar",
        "QPushButton_addNewGroup",
        "MiniButtonsBar",
        "CListWidget",
        "CSliderButton",
        "CRendererSettingsPanel",
        "CRenderingSettingsPanel_QPushButton",
        "TimelineButtons",
        "CNewProjecDialogTable",
    };
    for (const char* name : objectNames) {
        const QString selector = QLatin1Char('#') + QLatin1String(name);
        // Each hit is accepted only if the name ends there. For "MenuBar", a hit on
        // "#MenuBarFrame" is followed by "F", so the search resumes one character later; a hit
        // followed by a space or a brace stops the loop. A hit at the very end of the sheet is
        // accepted as well, and the length test keeps the index in range. When no hit is left, the
        // position becomes -1 and the check fails.
        int at = sheet.indexOf(selector);
        // "#CToolBox" must not be satisfied by "#CToolBoxOptions" alone.
        while (at >= 0 && at + selector.size() < sheet.size() &&
               (sheet[at + selector.size()].isLetterOrNumber() ||
                sheet[at + selector.size()] == QLatin1Char('_')))
            at = sheet.indexOf(selector, at + 1);
        EXPECT_GE(at, 0) << "no rule for " << name;
    }
    EXPECT_TRUE(sheet.contains(QLatin1String("url(:images/checkbox.png)")));
}

TEST_F(BuiltInPictures, EveryPictureTheStyleSheetNamesLoads)
{
    QFile file(":images/stylesheet.css");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString sheet = QString::fromUtf8(file.readAll());
    int found = 0;
    // Restarting one character past the previous hit moves the search on to the next reference. A
    // picture named twice is loaded and counted twice.
    for (int at = sheet.indexOf("url("); at >= 0; at = sheet.indexOf("url(", at + 1)) {
        const int end = sheet.indexOf(QLatin1Char(')'), at);
        // An unclosed bracket gives an end of -1, which stops the test before a wrong length is
        // cut out.
        ASSERT_GT(end, at);
        // The 4 is the length of "url(". For "url(:images/checkbox.png)" at position 0 the bracket
        // closes at 24, leaving the 20 characters of the path. They are used exactly as written,
        // so quotes or spaces inside the brackets would become part of the path.
        const QString path = sheet.mid(at + 4, end - at - 4);
        EXPECT_FALSE(QImage(path).isNull()) << path.toStdString();
        ++found;
    }
    // Without this, a sheet with no picture references would pass with nothing loaded.
    EXPECT_GT(found, 0);
}

} // namespace
