// The real main window under the test display: layout, status bar, menus and their tool-bar
// twins, title-bar drag, start screen and the exit question.
#include "DialogWatcher.h"
#include "E2eSupport.h"

#include "animation/CAnimationExportDialog.h"
#include "animation/CDrawnExporterDialog.h"
#include "animation/CMissingAudioDialog.h"
#include "animation/CTimelinePanel.h"
#include "animation/CTimelineWidget.h"
#include "base/CLastOpenedProjects.h"
#include "base/CResolution.h"
#include "canvas/C2DMeshRender.h"
#include "canvas/CRenderArea.h"
#include "canvas/IToolPanel.h"
#include "canvas/ToolId.h"
#include "colour/CColorHarmonizerDialog.h"
#include "colour/CColorPaletteUIManager.h"
#include "colour/CImageColorPickerDialog.h"
#include "colour/CNewColorPaletteDialog.h"
#include "colour/CPaletteImporterDialog.h"
#include "colour/ColorSelector.h"
#include "model/C2DKeyFrame.h"
#include "model/C2DMesh.h"
#include "model/C2DVertex.h"
#include "model/CDrawn.h"
#include "model/CMeshList.h"
#include "model/CPen.h"
#include "panels/CGroupsDialog.h"
#include "panels/CGroupsWidget.h"
#include "panels/CPenSelectionDialog.h"
#include "panels/CPreviewFileDialog.h"
#include "panels/CRendererSettingsPanel.h"
#include "panels/CTextureViewerDialog.h"
#include "services/CAboutBox.h"
#include "services/CCrashDetectedDialog.h"
#include "services/CCrashUserInfoDialog.h"
#include "services/CFilesToBeRemovedDialog.h"
#include "services/CGridSettingsDialog.h"
#include "services/CNewVersionDialog.h"
#include "services/CNewsReaderDialog.h"
#include "services/CPreferencesDialog.h"
#include "services/CWhatsNewDialog.h"
#include "services/lessons/CLessonsWidget.h"
#include "shell/CLastProjectLabel.h"
#include "shell/CLayoutMetrics.h"
#include "shell/CMainToolBar.h"
#include "shell/CRenderWindow.h"
#include "shell/CSplashForm.h"
#include "shell/CToolWindow.h"
#include "tools/CToolFactory.h"
#include "tools/bones/CNewSkeletonDialog.h"
#include "tools/importer/CMergeTargetSelectionDialog.h"
#include "tools/importer/CMergedImportingDialog.h"
#include "tools/selection/CSelectionMeshRender.h"
#include "widgets/CNewProjectDialog.h"
#include "widgets/CResizeDialog.h"
#include "widgets/CResolutionWidgetItem.h"
#include "widgets/CResolutionsComboBox.h"
#include "widgets/CScreenFit.h"
#include "widgets/CShapeManagerSelectionDialog.h"
#include "widgets/CStatusBar.h"
#include "widgets/CWheelGuard.h"
#include "widgets/LineBreaks.h"
#include "widgets/ToolItem.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QWheelEvent>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <tuple>

namespace {

// One window for the whole executable: the settings store and the canvas are singletons.
class RenderWindow : public ::testing::Test
{
protected:
    // Runs once for the whole suite. The application and organization names come first because
    // QSettings and the standard paths are derived from them; the layout metrics and the tools are
    // set up before the window is constructed.
    static void SetUpTestSuite()
    {
        QCoreApplication::setApplicationName("Lumevora");
        QCoreApplication::setOrganizationName("Dorvane");
        e2e::seedFreshProfile();
        CLayoutMetrics::createInstance();
        CToolFactory::install();
        s_window = new CRenderWindow(false, QString(), nullptr);
        s_window->show();
        // The tests use renderArea()->drawn without a check, so the suite does not go on until the
        // window has its drawing.
        ASSERT_TRUE(e2e::waitUntil([] { return s_window->renderArea()->drawn != nullptr; }));
        if (g_splashForm)
            g_splashForm->close();
        QCoreApplication::processEvents();
    }
    static void TearDownTestSuite()
    {
        delete s_window;
        s_window = nullptr;
    }

    // The window is made normal first, since a maximized one does not take a new size, and the
    // wait is needed because the window system applies sizes later. A failed ASSERT leaves only
    // this helper: the calling test goes on.
    void resizeTo(int w, int h)
    {
        s_window->showNormal();
        s_window->resize(w, h);
        ASSERT_TRUE(e2e::waitUntil([w, h] { return s_window->size() == QSize(w, h); }));
    }

    // What one test leaves in this window's drawing is there for the next one. That is why many
    // tests clear the selection, the key frames and the marks when they end, and put the current
    // frame back to 0.
    static CRenderWindow* s_window;
};

CRenderWindow* RenderWindow::s_window = nullptr;

// A skeleton of the bones tool through the points, with a skin group per joint named after
// names (each group holds its joint, then the listed points), and every key up to frame 10.
C2DMesh* addSkeleton(CRenderArea* canvas, const std::vector<QPointF>& joints,
                     const QStringList& names, const std::vector<C2DVertex*>& skinPoints)
{
    C2DMesh* skeleton = canvas->bonesRender->createMesh();
    for (const QPointF& p : joints)
        skeleton->addVertex(float(p.x()), float(p.y()), nullptr, -1);
    canvas->drawnMeshes()->append(skeleton);
    // Names are matched to joints by position, so there may not be more names than joints. Joints
    // beyond the last name simply get no group.
    for (int i = 0; i < names.size(); ++i) {
        C2DMesh members(nullptr);
        members.appendVertex(skeleton->vertices[size_t(i)]);
        // Only the last named group receives the skin points, after its joint: with the names Arm
        // and Arm_1 a hand joins Arm_1, while Arm holds its joint alone.
        if (i + 1 == names.size())
            for (C2DVertex* v : skinPoints)
                members.appendVertex(v);
        canvas->drawn->createGroup(&members, names[i], false);
        // The temporary mesh only lists points that belong to the skeleton and the shapes, so its
        // list is emptied before it is destroyed at the end of the round.
        members.clearVertexList();
    }
    return skeleton;
}

// Plain pointers into the drawing: the point lives as long as its shape does. The tests hand shape
// and skeleton to removeMeshes when they are done, after which none of the three may be used.
struct JointsAndPoint
{
    C2DMesh* shape;
    C2DMesh* skeleton;
    C2DVertex* point;
};

// A two-joint skeleton whose skins bear the given names and a one-point shape, all selected.
JointsAndPoint selectTwoJointsAndAPoint(CRenderArea* canvas, const QStringList& skinNames)
{
    C2DMesh* shape = canvas->cubicRender->createMesh();
    C2DVertex* point = shape->addVertex(50, 50, nullptr, -1);
    canvas->drawnMeshes()->append(shape);
    // No skin points are passed, so at first the point belongs to neither skin and a test can tell
    // which one a command put it in.
    C2DMesh* skeleton = addSkeleton(canvas, {QPointF(100, 100), QPointF(200, 100)}, skinNames, {});
    canvas->clearSelection();
    for (C2DVertex* v : {skeleton->vertices[0], skeleton->vertices[1], point})
        canvas->selectVertex(v, false);
    return {shape, skeleton, point};
}

// Three clicks of the pen and a right click: a triangle at the end of the drawing.
void clickTriangle(CRenderArea* canvas)
{
    for (const QPoint at : {QPoint(300, 300), QPoint(500, 310), QPoint(400, 450)})
        QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, at);
    // The right click ends the shape. Callers then find it as the last mesh of the drawing, so
    // nothing else may be appended in between.
    QTest::mouseClick(canvas, Qt::RightButton, Qt::NoModifier, QPoint(400, 450));
}

// Fresh keys for frames 0 to count - 1 on every point of the shape, each at x = 10 * frame, and
// the live pose loaded from frame current.
void keyAlongX(C2DMesh* shape, int count, int current)
{
    for (C2DVertex* v : shape->vertices) {
        v->keyFrames.resize(count);
        for (int f = 0; f < count; ++f) {
            // The key is replaced as a whole before x is set, so a hidden flag left by a command
            // of an earlier round does not survive into the next.
            v->keyFrames[f] = C2DKeyFrame();
            v->keyFrames[f].x = float(10 * f);
        }
        // Loaded last, so that the live pose agrees with the new keys: with current = 5 each point
        // stands at x = 50.
        v->loadKeyFrame(current);
    }
}

// Empties the selection before the meshes go, because the selection holds pointers to their
// points.
void removeMeshes(CRenderArea* canvas, const std::vector<C2DMesh*>& meshes)
{
    canvas->clearSelection();
    for (C2DMesh* mesh : meshes)
        canvas->deleteMesh(mesh, false);
}

// Saves the open drawing in the folder under that name, without a dialog; gives the path.
QString saveDrawingAs(CRenderArea* canvas, const QTemporaryDir& folder, const char* name)
{
    // With the path set beforehand the save has no need to ask for one. Its result is dropped, so
    // a caller that depends on the file checks for it; the path is read back from the drawing
    // after the save.
    canvas->drawn->filePath = folder.filePath(name);
    (void)canvas->saveDrawn();
    return canvas->drawn->filePath;
}

QRect edges(const QWidget* w)
{
    return w->geometry(); // left, top, right and bottom are the first and last pixel
}

} // namespace

// The expected rectangles are built from two corner points, both of which QRect counts as inside:
// a part that reaches the right edge of a window 1920 wide ends at 1919. The canvas and the right
// panel share column 1575.
TEST_F(RenderWindow, ChildrenFollowTheLayoutTable)
{
    resizeTo(1920, 1080);
    EXPECT_EQ(edges(s_window->renderArea()), QRect(QPoint(44, 89), QPoint(1575, 952)));
    EXPECT_EQ(edges(s_window->groupsWidget()), QRect(QPoint(1575, 89), QPoint(1919, 1052)));
    EXPECT_EQ(edges(s_window->timelinePanel()), QRect(QPoint(40, 955), QPoint(1575, 1054)));
    EXPECT_EQ(edges(s_window->statusBar()), QRect(QPoint(0, 1055), QPoint(1919, 1079)));
    EXPECT_EQ(edges(s_window->toolWindow()), QRect(QPoint(0, 89), QPoint(39, 1052)));
    EXPECT_EQ(edges(s_window->mainToolBar()), QRect(QPoint(0, 49), QPoint(1919, 86)));

    resizeTo(800, 451);
    // At 800 x 451 the canvas keeps its left and top distances of 44 and 89 pixels; the width and
    // height are what give way.
    EXPECT_EQ(edges(s_window->renderArea()), QRect(QPoint(44, 89), QPoint(455, 323)));
}

// Checks the column at two sizes: the fixed pitch where the height allows it, and a closer
// arrangement where it does not. The final check at full size shows that the closer one is not
// kept.
TEST_F(RenderWindow, ToolColumnHasOneButtonPerEditingToolFortyPixelsApartWhereItFits)
{
    resizeTo(1920, 1080);
    QList<QPushButton*> buttons;
    for (QPushButton* b : s_window->toolWindow()->findChildren<QPushButton*>())
        buttons << b;
    ASSERT_EQ(buttons.size(), 13);
    // The order of findChildren says nothing certain about the order on screen, so the buttons are
    // sorted from top to bottom; index i then stands for the place in the column in every check
    // below.
    std::sort(buttons.begin(), buttons.end(),
              [](QPushButton* a, QPushButton* b) { return a->y() < b->y(); });
    // The pitch is 40 pixels and the button 30, which leaves gaps of 10; the thirteenth button
    // starts at 5 + 40 * 12 = 485.
    for (int i = 0; i < buttons.size(); ++i)
        EXPECT_EQ(buttons[i]->geometry(), QRect(5, 5 + 40 * i, 30, 30)) << i;
    EXPECT_TRUE(buttons[0]->toolTip().endsWith(" Ctrl+1"));
    EXPECT_TRUE(buttons[2]->toolTip().endsWith(" ")); // the selection tool has no shortcut

    // A window as small as a 1920 x 1080 screen at 200% keeps every tool in reach, in order.
    resizeTo(960, 540);
    // Taken after the resize: the rectangle is a copy and would not follow a later change of the
    // column.
    const QRect column = s_window->toolWindow()->rect();
    for (int i = 0; i < buttons.size(); ++i) {
        EXPECT_TRUE(column.contains(buttons[i]->geometry())) << i;
        EXPECT_GE(buttons[i]->height(), 24) << i;
        if (i > 0) {
            EXPECT_GT(buttons[i]->y(), buttons[i - 1]->geometry().bottom()) << i;
        }
    }
    resizeTo(1920, 1080);
    EXPECT_EQ(buttons.back()->geometry(), QRect(5, 5 + 40 * 12, 30, 30));
}

// The window as narrow as 1920 x 1080 at 200%, 1280 x 720 at 150% and its smallest width, and a
// bar narrower still: every widget of the main tool bar stays whole on the bar, in order, none
// over another.
TEST_F(RenderWindow, MainToolBarKeepsEveryWidgetInReachAtEveryWindowWidth)
{
    // Used both for the window's own bar and for one that stands alone. The ASSERT on the count
    // leaves only this lambda, and it comes before the sorting and the use of back(), which need a
    // list that is not empty.
    const auto expectInReach = [](CMainToolBar& bar, int width) {
        QList<QWidget*> widgets;
        // Only direct children are counted, since a combo box or spin box holds widgets of its own
        // that would upset both the count and the order.
        for (QWidget* widget : bar.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            widgets << widget;
        ASSERT_EQ(widgets.size(), 18);
        std::sort(widgets.begin(), widgets.end(),
                  [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
        for (int i = 0; i < widgets.size(); ++i) {
            EXPECT_TRUE(bar.rect().contains(widgets[i]->geometry())) << width << " " << i;
            EXPECT_EQ(widgets[i]->height(), 30) << width << " " << i;
            if (i > 0) {
                // right() is the last column a widget covers, so a greater x means that the two
                // neighbours share no column.
                EXPECT_GT(widgets[i]->x(), widgets[i - 1]->geometry().right()) << width << " " << i;
            }
        }
        EXPECT_EQ(bar.m_snapButton->width(), 30) << width;
        EXPECT_EQ(widgets.back(), bar.m_snapButton) << width;
    };
    CMainToolBar* bar = s_window->mainToolBar();
    // 960 is half of 1920, and 853 is 1280 / 1.5 without its fraction. The height stays at 451, as
    // only the width matters to the bar.
    for (const int width : {1920, 960, 853, 800}) {
        resizeTo(width, 451);
        expectInReach(*bar, width);
    }
    // A bar without a parent can be made narrower than the main window goes, here 700 pixels.
    CMainToolBar narrow(nullptr);
    narrow.resize(700, 40);
    narrow.show(); // a hidden widget is told of its size when it shows
    expectInReach(narrow, 700);

    resizeTo(1920, 1080);
    // After the narrow widths the bar must return to its full arrangement, so the widths given up
    // are not lost for good.
    EXPECT_EQ(bar->m_snapButton->geometry(), QRect(868, 5, 30, 30));
    EXPECT_EQ(bar->m_resolutionComboBox->width(), 200);
}

// Follows a hint through its life: shown, covered by a message, brought back, and then replaced by
// a number without a text. The window keeps the hint asked for apart from the hint on show, which
// is -1 while a message covers it.
TEST_F(RenderWindow, HintsComeBackAfterAMessageAndUnknownHintsEmptyTheBar)
{
    s_window->showToolHint(1);
    const QString selectionHint = s_window->statusBar()->currentMessage();
    EXPECT_TRUE(selectionHint.startsWith("You can select one or more points"));

    s_window->showStatusMessage("Undo: successfully");
    EXPECT_EQ(s_window->shownHint(), -1);
    EXPECT_EQ(s_window->statusBar()->currentMessage(), "Undo: successfully");
    // The timer's handler is called directly, so the test does not wait for the message to run
    // out.
    s_window->restoreStatusMessageTimerTimeout();
    EXPECT_EQ(s_window->statusBar()->currentMessage(), selectionHint);

    // No text belongs to hint 7: the bar is emptied, not left with the former hint, yet the number
    // is still remembered as the one asked for.
    s_window->showToolHint(7);
    EXPECT_TRUE(s_window->statusBar()->currentMessage().isEmpty());
    EXPECT_EQ(s_window->requestedHint(), 7);
}

// Drives the label through three states: no grid, a usable grid, and a grid that is switched on
// but has a side of zero. Only the second may show the grid part.
TEST_F(RenderWindow, PositionLabelShowsTheGridCellOnlyForAUsableGrid)
{
    CRenderArea* canvas = s_window->renderArea();
    CDrawn* drawn = canvas->drawn;
    // With zoom 1 and no pan a position on the canvas is the same point of the document, so (12,
    // 7) must appear unchanged.
    canvas->zoom = 1;
    canvas->panX = 0;
    canvas->panY = 0;
    drawn->gridEnabled = false;
    s_window->updateCursorPositionLabel(12, 7);
    EXPECT_EQ(s_window->cursorPositionLabel()->text(), "XY: 12.00 7.00");

    drawn->gridEnabled = true;
    drawn->gridSize = QSize(50, 50);
    canvas->panX = 30.5f; // document point (-30.5, 10)
    s_window->updateCursorPositionLabel(0, 10);
    EXPECT_EQ(s_window->cursorPositionLabel()->text(), "XY: -30.50  10.00 Grid: (-30  10)");

    // A side of zero makes the grid unusable: the label falls back to its plain form although the
    // grid is still switched on.
    drawn->gridSize = QSize(0, 50); // as read from a damaged file
    s_window->updateCursorPositionLabel(0, 10);
    EXPECT_EQ(s_window->cursorPositionLabel()->text(), "XY: -30.50 10.00");
    // The grid and the pan belong to the shared drawing and canvas, so they are put back for the
    // tests that follow.
    drawn->gridEnabled = false;
    drawn->gridSize = QSize(50, 50);
    canvas->panX = 0;
}

// A tool-bar button repeats the tip of its menu action, with the shortcut added where the action
// has one. New and Smooth show the form with a shortcut, export and the grid the form without.
TEST_F(RenderWindow, ToolBarTwinsShowTheActionsTipAndShortcut)
{
    resizeTo(1920, 1080);
    CMainToolBar* bar = s_window->mainToolBar();
    EXPECT_EQ(bar->m_newButton->toolTip(), "Creates a new drawing Ctrl+N");
    EXPECT_EQ(bar->m_exportButton->toolTip(), "Render drawing to image file");
    EXPECT_EQ(bar->m_gridButton->toolTip(), "Enables/disables grid");
    EXPECT_EQ(bar->m_simplifyIconButton->toolTip(), "Smooth all selected points Ctrl+L");
    EXPECT_EQ(bar->m_snapButton->geometry(), QRect(868, 5, 30, 30));

    QStringList titles;
    for (QAction* menu : s_window->menuBar()->actions())
        titles << menu->text();
    // The texts are compared with their ampersands, so the mnemonic letters of the menus are
    // checked along with the names and their order.
    EXPECT_EQ(titles, (QStringList{"&File", "&Edit", "&Drawing", "&Animation", "&Objects", "&Help",
                                   "&About"}));
    EXPECT_EQ(s_window->playAction()->shortcut(), QKeySequence(Qt::Key_Space));
    EXPECT_EQ(s_window->playAction()->toolTip(), "Play animation");
}

// The exact count of two depends on no earlier test having added a project: the suite starts from
// a fresh profile, and the tests that save drawings come further down.
TEST_F(RenderWindow, RecentFilesListOnlyRealPathsAndKeepThemWhole)
{
    auto* recent = s_window->renderArea()->recentProjects.get();
    recent->addProject("/drawings/Tom & Jerry.lmv");
    recent->addProject("/drawings/star.lmv");
    s_window->updateRecentFilesMenu();
    const QList<QAction*> entries = s_window->recentFilesMenu()->actions();
    ASSERT_EQ(entries.size(), 2);
    // The project added last is listed first.
    EXPECT_EQ(entries[0]->data().toString(), "/drawings/star.lmv");
    // A single ampersand in a menu text marks the mnemonic, so the visible text doubles it; the
    // data keeps the real path, and that is the one to use for opening the file.
    EXPECT_EQ(entries[1]->text(), "/drawings/Tom && Jerry.lmv");
    EXPECT_EQ(entries[1]->data().toString(), "/drawings/Tom & Jerry.lmv");

    // A path wider than the screen fits it, and its tool tip holds it whole.
    const QString longPath = "/drawings/" + QString("Moonrise").repeated(60) + ".lmv";
    recent->addProject(longPath);
    s_window->updateRecentFilesMenu();
    QAction* longEntry = s_window->recentFilesMenu()->actions().at(0);
    EXPECT_EQ(longEntry->data().toString(), longPath);
    // The text is measured in the menu's own font and may take up at most half the width of the
    // screen. The path here is about 500 characters long, so it has to be shortened.
    EXPECT_LE(
        QFontMetrics(s_window->recentFilesMenu()->font()).horizontalAdvance(longEntry->text()),
        s_window->screen()->availableGeometry().width() / 2);
    // The tip is rich text, so a QTextDocument turns it back into what the user reads. A long path
    // is broken into lines there, and these breaks are taken out before the comparison.
    QTextDocument tip;
    tip.setHtml(longEntry->toolTip());
    EXPECT_EQ(withoutLineBreaks(tip.toPlainText()), longPath);
}

// Fills the five slots with a name full of markup characters, a plain one, one that is too long
// and two empty ones. Each label keeps its real path whatever its text had to become.
TEST_F(RenderWindow, StartScreenListsFileNamesEscapedAndHidesEmptySlots)
{
    CSplashForm splash(s_window);
    const QString longName = "/a/" + QString(60, 'x') + ".lmv";
    splash.setLastOpenedProjects({"/a/Tom & <Jerry>.lmv", "/a/second.lmv", longName, "", ""});
    EXPECT_FALSE(splash.recentProjectsHeading()->isHidden());
    const auto& labels = splash.recentProjectLabels();
    // The label shows HTML, so the name must be escaped: unescaped, <Jerry> would be read as a tag
    // and vanish from the line.
    EXPECT_TRUE(labels[0]->text().contains(">Tom &amp; &lt;Jerry&gt;.lmv<"));
    EXPECT_EQ(labels[1]->path(), "/a/second.lmv");
    EXPECT_LE(labels[2]->sizeHint().width(), labels[2]->width()); // a long name is shortened
    // The shortened name still ends with its last letters and the extension; the < after it begins
    // the tag that follows the name.
    EXPECT_TRUE(labels[2]->text().contains("xx.lmv<"));
    EXPECT_EQ(labels[2]->path(), longName);
    QTextDocument tip;
    tip.setHtml(labels[2]->toolTip());
    EXPECT_EQ(withoutLineBreaks(tip.toPlainText()), longName); // the whole path, in the tool tip
    EXPECT_TRUE(labels[3]->isHidden());
    EXPECT_TRUE(labels[4]->isHidden());
}

// A name is shown as the user gave it: the underscore's row is not cut off under the icon, and
// leading spaces stay.
TEST_F(RenderWindow, StartScreenShowsEachRecentNameWholeWithItsSpacesAndUnderscores)
{
    CSplashForm splash(s_window);
    // A name written right to left keeps its line running left to right, the icon first, like
    // the other lines of the list.
    const QString rightToLeft = QString::fromUtf8("/a/\u05e8\u05d9\u05e9\u05d5\u05dd_1.lmv");
    splash.setLastOpenedProjects(
        {"/a/d1_backup.lmv", "/a/   three spaces.lmv", rightToLeft, "", ""});
    const auto& labels = splash.recentProjectLabels();
    for (int i = 0; i < 3; ++i) {
        // A hint higher than the label would mean that the lowest rows, where the underscore is
        // drawn, are cut off.
        EXPECT_LE(labels[i]->sizeHint().height(), labels[i]->height()) << i;
        QTextDocument line;
        line.setHtml(labels[i]->text());
        // Without a direction of its own a paragraph takes that of its text, and the Hebrew name
        // would turn the line round and put the icon on the right.
        EXPECT_EQ(line.firstBlock().textDirection(), Qt::LeftToRight) << i;
    }
    QTextDocument shown;
    shown.setHtml(labels[1]->text());
    EXPECT_TRUE(shown.toPlainText().endsWith("   three spaces.lmv") ||
                shown.toPlainText().endsWith("    three spaces.lmv"))
        << shown.toPlainText().toStdString();
}

TEST_F(RenderWindow, TitleBarGradientStopsTwoPixelsShortOfTheRightEdge)
{
    resizeTo(1000, 700);
    // Only the title bar's 25 rows are grabbed. The pixels compared all lie in row 12, so a change
    // of colour from row to row does not disturb the comparison.
    const QImage bar = s_window->grab(QRect(0, 0, 1000, 25)).toImage();
    const QColor gradient = bar.pixelColor(500, 12);
    EXPECT_EQ(bar.pixelColor(997, 12), gradient); // W - 2
    EXPECT_NE(bar.pixelColor(998, 12), gradient); // W - 1: the window's own background
}

TEST_F(RenderWindow, TitleBarDragStartsOnlyInTheTopRows)
{
    resizeTo(1000, 700);
    // The events are built by hand because QTest clicks take whole pixels, while the limit being
    // checked lies between 30.4 and 30.6.
    auto press = [](QPointF at) {
        QMouseEvent event(QEvent::MouseButtonPress, at, s_window->mapToGlobal(at.toPoint()),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(s_window, &event);
    };
    press(QPointF(400, 30.4));
    EXPECT_TRUE(s_window->isDragging());
    // There is no release between the two presses, so the press below the limit must itself end
    // the drag state left by the first.
    press(QPointF(400, 30.6));
    EXPECT_FALSE(s_window->isDragging());
}

// The empty list of unexpected dialogs is part of the check: after No, the question about saving
// must not come up.
TEST_F(RenderWindow, NoToTheExitQuestionKeepsTheProgramRunning)
{
    DialogWatcher watcher;
    // The answer is registered before the call, because confirmExit shows a modal question and
    // returns only when it has been answered.
    watcher.expect("Are you sure you want to exit Lumevora?", DialogWatcher::press("&No"));
    EXPECT_FALSE(s_window->confirmExit());
    EXPECT_TRUE(watcher.allAnswered());
    EXPECT_TRUE(watcher.unexpected().isEmpty());
}

// Walks through the three dialogs in turn, Yes to leaving, Yes to saving, and then the file dialog
// given up. The last step must undo the decision to leave, or the unsaved drawing would be lost.
TEST_F(RenderWindow, CancelledSaveBeforeExitKeepsTheDrawing)
{
    CDrawn* drawn = s_window->renderArea()->drawn;
    drawn->commitDrawn(); // a change not saved yet
    ASSERT_TRUE(drawn->isModified());
    DialogWatcher watcher;
    watcher.expect("Are you sure you want to exit Lumevora?", DialogWatcher::press("&Yes"));
    watcher.expect("Would you like to save it to a file before exit", DialogWatcher::press("&Yes"));
    watcher.expect("Save drawn", [](QWidget* dialog) { static_cast<QDialog*>(dialog)->reject(); });
    EXPECT_FALSE(s_window->confirmExit());
    EXPECT_TRUE(watcher.allAnswered());
    EXPECT_TRUE(drawn->isModified());
}

// Escape and the title bar's close answer neither Yes nor No: the drawing must not be dropped.
TEST_F(RenderWindow, SaveQuestionLeftByEscapeOrCloseKeepsTheDrawing)
{
    // Each way of leaving the box is tried on both questions that offer to save, the one before
    // exit and the one before a new drawing.
    const std::pair<const char*, DialogWatcher::Answer> ways[] = {
        {"Escape",
         [](QWidget* box) {
             QTest::keyClick(box, Qt::Key_Escape);
         }},
        {"close",
         [](QWidget* box) {
             box->close();
         }},
    };
    CDrawn* drawn = s_window->renderArea()->drawn;
    for (const auto& [way, leave] : ways) {
        SCOPED_TRACE(way);
        drawn->commitDrawn(); // a change not saved yet
        // Compared at the end: a new drawing in spite of the unanswered question would change the
        // number of meshes or clear the modified state.
        const size_t meshes = drawn->meshes()->size();
        DialogWatcher watcher;
        watcher.expect("Are you sure you want to exit Lumevora?", DialogWatcher::press("&Yes"));
        watcher.expect("Would you like to save it to a file before exit", leave);
        EXPECT_FALSE(s_window->confirmExit());
        // The second expectation is added only after the first dialogs were answered, so the
        // watcher has just this question open when the command runs.
        watcher.expect("Would you like to save it before create new drawing project?", leave);
        s_window->onNewDrawingActionTriggered(); // no new-project dialog may follow
        EXPECT_TRUE(watcher.allAnswered());
        EXPECT_TRUE(watcher.unexpected().isEmpty())
            << watcher.unexpected().join(", ").toStdString();
        EXPECT_TRUE(drawn->isModified());
        EXPECT_EQ(drawn->meshes()->size(), meshes);
    }
}

// Picks a template by a double click on its tile and follows the size into the drawing and the box
// of the tool bar. The drawing is read only afterwards, once the new project has been made.
TEST_F(RenderWindow, NewProjectOnHdTvGivesThatPageAndBoxText)
{
    DialogWatcher watcher;
    // The question about unsaved changes depends on what earlier tests left behind. It is expected
    // only when it will come, as an expectation without its dialog would fail allAnswered().
    if (s_window->renderArea()->drawn->isModified())
        watcher.expect("before create new drawing project", DialogWatcher::press("&No"));
    watcher.expect("Select a project template", [](QWidget* dialog) {
        for (auto* tile : dialog->findChildren<CResolutionWidgetItem*>()) {
            if (tile->name() == "HD TV (1280x720 px)")
                QTest::mouseDClick(tile, Qt::LeftButton);
        }
    });
    // Another test or a stored setting may have renamed entry 0, so its present name is noted
    // instead of a fixed one being expected.
    const QString userDefinedBefore = g_resolutions[0].name;
    s_window->onNewDrawingActionTriggered();
    EXPECT_TRUE(watcher.allAnswered());
    EXPECT_TRUE(watcher.unexpected().isEmpty()) << watcher.unexpected().join("; ").toStdString();
    CDrawn* drawn = s_window->renderArea()->drawn;
    EXPECT_EQ(QSize(drawn->width, drawn->height), QSize(1280, 720));
    EXPECT_EQ(s_window->mainToolBar()->m_resolutionComboBox->currentText(),
              "    HD TV (1280x720 px)");
    EXPECT_EQ(g_resolutions[0].name, userDefinedBefore); // a fixed tile leaves entry 0 alone
}

// Begins with a new drawing of known size and one shape, so that the undo has exactly one step to
// take back and something beside it that could move.
TEST_F(RenderWindow, UndoAfterChoosingAPageSizeBringsBackTheSizeAndNothingElseMoves)
{
    CRenderArea* canvas = s_window->renderArea();
    canvas->newDrawing(CResolution(QString(), 1920, 1080, 0), Qt::white);
    clickTriangle(canvas);
    CDrawn* drawn = canvas->drawn;
    const size_t shapes = drawn->meshes()->size();
    const int rate = drawn->frameRate;

    CResolutionsComboBox* box = s_window->mainToolBar()->m_resolutionComboBox;
    // The texts in the box are indented by four spaces, which have to be part of the search:
    // findText gives -1 when nothing matches, and the box would then have no selection.
    box->setCurrentIndex(box->findText("    HD TV (1280x720 px)"));
    ASSERT_EQ(QSize(drawn->width, drawn->height), QSize(1280, 720));
    drawn->frameRate = rate + 1; // not part of a snapshot: undo leaves it

    canvas->undo();
    EXPECT_EQ(QSize(drawn->width, drawn->height), QSize(1920, 1080));
    // The box has to follow the undo as well; otherwise it would still name the size that was just
    // taken back.
    EXPECT_EQ(box->currentText(), "    FULL HD (1920x1080 px)");
    EXPECT_EQ(drawn->meshes()->size(), shapes);
    EXPECT_EQ(drawn->frameRate, rate + 1);
    drawn->frameRate = rate;
}

// After a save, a grid toggle and one undo give back the saved drawing: the grid, its button,
// and nothing left to save.
TEST_F(RenderWindow, UndoOfAGridToggleBringsBackTheGridAndItsButton)
{
    CRenderArea* canvas = s_window->renderArea();
    canvas->newDrawing(CResolution(QString(), 1920, 1080, 0), Qt::white);
    clickTriangle(canvas);
    CDrawn* drawn = canvas->drawn;
    CMainToolBar* bar = s_window->mainToolBar();
    // Pairs each button with the member of CDrawn it switches, so both toggles go through the same
    // checks.
    const std::pair<QPushButton*, bool CDrawn::*> toggles[] = {
        {bar->m_gridButton, &CDrawn::gridEnabled},
        {bar->m_snapButton, &CDrawn::snapToGrid},
    };
    for (const auto& [button, flag] : toggles) {
        SCOPED_TRACE(button->objectName().toStdString());
        // With the list emptied, one click must make exactly one step and one undo must leave
        // nothing to save.
        drawn->clearCommits();
        const bool before = drawn->*flag;
        // Had the button and the flag differed at the start, the click could set the flag to the
        // value it already has.
        ASSERT_EQ(button->isChecked(), before);
        button->click();
        ASSERT_NE(drawn->*flag, before);
        ASSERT_EQ(drawn->commits().size(), 1u);

        EXPECT_TRUE(s_window->windowTitle().contains('*'));
        canvas->undo();
        EXPECT_EQ(drawn->*flag, before);
        EXPECT_EQ(button->isChecked(), before);
        EXPECT_FALSE(drawn->isModified());
        EXPECT_FALSE(s_window->windowTitle().contains('*'));
    }
}

// Draws with the mouse, so the way from a click to the title's asterisk is covered, then saves
// through the menu command and its file dialog.
TEST_F(RenderWindow, DrawingMarksTheTitleAndSavingClearsItAndListsTheFile)
{
    resizeTo(1200, 800);
    CRenderArea* canvas = s_window->renderArea();
    canvas->setFocus();
    for (const QPoint at : {QPoint(200, 200), QPoint(400, 220), QPoint(300, 380)})
        QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseClick(canvas, Qt::RightButton, Qt::NoModifier, QPoint(300, 380));
    ASSERT_TRUE(e2e::waitUntil([canvas] { return canvas->drawn->isModified(); }));
    EXPECT_TRUE(s_window->windowTitle().contains("*"));

    const QString path = QDir::temp().filePath("triangle.lmv");
    // A file left by an earlier run would make the check for existence pass without a save, and
    // could bring up a question about overwriting it.
    QFile::remove(path);
    // Without a path the Save command has to ask for one, which is the dialog the watcher answers.
    canvas->drawn->filePath.clear();
    DialogWatcher watcher;
    watcher.expectFile(path);
    s_window->onSaveDrawingActionTriggered();
    EXPECT_TRUE(watcher.allAnswered());
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_FALSE(canvas->drawn->isModified());
    EXPECT_FALSE(s_window->windowTitle().contains("*"));
    ASSERT_FALSE(s_window->recentFilesMenu()->actions().isEmpty());
    EXPECT_EQ(s_window->recentFilesMenu()->actions().front()->data().toString(), path);
}

// Every name a user types that becomes a file or an entry: one of only spaces writes and adds
// nothing, and a box says why.
TEST_F(RenderWindow, ABlankNameWritesNothingAndSaysWhyInEveryPlaceThatTakesOne)
{
    CRenderArea* canvas = s_window->renderArea();
    QTemporaryDir folder;
    // This saved file gives the drawing a path to return to and puts an entry in the recent list,
    // so a wrong change to either shows in the comparison.
    const QString kept = saveDrawingAs(canvas, folder, "kept.lmv");
    ASSERT_TRUE(QFile::exists(kept));
    const QStringList recentBefore = canvas->recentProjects->projects();
    // The pen's panel takes both the brush presets and the palettes, so it is looked up once for
    // the two places that use it.
    C2DMeshRender* pen = canvas->tools[size_t(ToolKind::Pen)];
    auto* penPanel = dynamic_cast<CRendererSettingsPanel*>(pen->settingsPanel()->widget());
    ASSERT_NE(penPanel, nullptr);
    CDrawn* drawn = canvas->drawn;
    // Answers a plain input dialog, here the one for a new track. Three spaces are used because an
    // empty text could be refused for a different reason.
    const auto typeIntoInput = [](QWidget* dialog) {
        auto* input = static_cast<QInputDialog*>(dialog);
        input->setTextValue("   ");
        input->accept();
    };
    // The groups dialog and the brush library's dialog are the same class, so one answer serves
    // both; apply() stands for its button.
    const auto typeIntoGroupsDialog = [](QWidget* dialog) {
        auto* names = static_cast<CGroupsDialog*>(dialog);
        names->lineEdit()->setText("   ");
        names->apply();
    };
    // Gives the group command something to select and the shape export something to write.
    clickTriangle(canvas);
    C2DMesh* grouped = canvas->drawnMeshes()->back();
    // What a blank name must not change: the files beside the drawing, the recent list, the
    // groups, tracks, palettes and brush presets.
    const auto state = [&] {
        // Joined into texts so that a single comparison covers everything and a failure prints
        // what changed. The number of undo steps is included: a refused name must not take one.
        return QStringList{QDir(folder.path()).entryList(QDir::Files).join('|'),
                           drawn->filePath,
                           canvas->recentProjects->projects().join('|'),
                           drawn->groupNames().join('|'),
                           QString::number(drawn->tracks.size()),
                           QString::number(g_colorPaletteUIManager->paletteCount()),
                           pen->brushPresetNames().join('|'),
                           QString::number(drawn->commits().size())};
    };
    // One place where a name is typed: answer prepares the dialog's reply, run gives the command.
    // The reply is registered first, because the commands wait in their dialogs.
    struct Place
    {
        const char* name;
        std::function<void(DialogWatcher&)> answer;
        std::function<void()> run;
    };
    const Place places[] = {
        {"first save", [&](DialogWatcher& w) { w.expectFile(folder.filePath("   ")); },
         [&] {
             // Clearing the path makes Save ask for a file. It is put back afterwards because the
             // path is part of the compared state and the later places need a saved drawing.
             drawn->filePath.clear();
             s_window->onSaveDrawingActionTriggered();
             drawn->filePath = kept;
         }},
        {"first save, extension typed",
         [&](DialogWatcher& w) { w.expectFile(folder.filePath("  .LMV")); },
         [&] {
             // Here the extension was typed in capitals after two spaces: the name before it is
             // still blank and must be refused just as the one without an extension.
             drawn->filePath.clear();
             s_window->onSaveDrawingActionTriggered();
             drawn->filePath = kept;
         }},
        {"save as", [&](DialogWatcher& w) { w.expectFile(folder.filePath("   .lmv")); },
         [&] {
             s_window->onSaveAsDrawingActionTriggered();
         }},
        {"library shape", [&](DialogWatcher& w) { w.expectFile(folder.filePath("   ")); },
         [&] {
             s_window->onExportShape();
         }},
        {"group", [&](DialogWatcher& w) { w.expect("Groups", typeIntoGroupsDialog); },
         [&] {
             // A group is asked for only with something selected.
             canvas->selectMeshPoints(grouped, false, true, true);
             canvas->showGroupDialog(false);
             canvas->clearSelection();
         }},
        {"track", [&](DialogWatcher& w) { w.expect("New Keyframe Track", typeIntoInput); },
         [&] {
             s_window->timelinePanel()->onAddTrackButtonClick(false);
         }},
        {"brush preset",
         [&](DialogWatcher& w) { w.expect("Save your brush to library", typeIntoGroupsDialog); },
         [&] {
             penPanel->onSaveBrushToFileButtonClick();
         }},
        {"palette",
         [&](DialogWatcher& w) {
             w.expect("New Color Palette", [](QWidget* dialog) {
                 dialog->findChild<QLineEdit*>("paletteNameLineEdit")->setText("   ");
                 static_cast<QDialog*>(dialog)->accept();
             });
         },
         [&] {
             penPanel->onAddColorPaletteButtonClick();
         }},
    };
    const QStringList before = state();
    for (const Place& place : places) {
        DialogWatcher watcher;
        place.answer(watcher);
        // The box that gives the reason follows the place's own dialog, so it is expected second;
        // a place that refused silently would leave this unanswered.
        watcher.expect("names nothing", DialogWatcher::press("OK"));
        place.run();
        EXPECT_TRUE(watcher.allAnswered()) << place.name;
        EXPECT_TRUE(watcher.unexpected().isEmpty())
            << place.name << ": " << watcher.unexpected().join("; ").toStdString();
        EXPECT_EQ(state(), before) << place.name;
    }
    EXPECT_EQ(canvas->recentProjects->projects(), recentBefore);
}

// Tries both commands that can give a drawing a new path. The failed path stays with the drawing,
// the asterisk stays in the title, and the recent projects remain as they were.
TEST_F(RenderWindow, AfterAFailedSaveTheTitleNamesTheNewTargetAndNoRecentProjectIsAdded)
{
    CRenderArea* canvas = s_window->renderArea();
    QTemporaryDir folder;
    const struct
    {
        const char* name;
        void (CRenderWindow::*command)();
    } commands[] = {{"Save of a new drawing", &CRenderWindow::onSaveDrawingActionTriggered},
                    {"Save as", &CRenderWindow::onSaveAsDrawingActionTriggered}};
    for (const auto& command : commands) {
        // A target that cannot be written keeps that path for Ctrl+S, and the title says so; no
        // file came of it, so the recent projects do not offer it.
        canvas->drawn->filePath.clear();
        // A pending change makes the drawing count as modified, so the title has an asterisk to
        // keep.
        canvas->drawn->commitDrawn();
        const QStringList recentBefore = canvas->recentProjects->projects();
        // The folder named here is not created, so the file cannot be opened for writing.
        const QString failed = folder.filePath("missing/new.lmv");
        DialogWatcher watcher;
        watcher.expectFile(failed);
        watcher.expect("Nooooo!", DialogWatcher::press("OK"));
        (s_window->*command.command)();
        EXPECT_TRUE(watcher.allAnswered()) << command.name;
        EXPECT_EQ(canvas->drawn->filePath, failed) << command.name;
        EXPECT_EQ(s_window->windowTitle(), "Lumevora - *" + failed) << command.name;
        EXPECT_EQ(canvas->recentProjects->projects(), recentBefore) << command.name;
        EXPECT_TRUE(watcher.unexpected().isEmpty())
            << command.name << ": " << watcher.unexpected().join("; ").toStdString();
    }
}

namespace {

// Export to shape library, its chooser answered with "Star" in a folder of its own: the shape
// is written.
void exportShapeStar(CRenderWindow* window)
{
    QTemporaryDir library;
    DialogWatcher watcher;
    // The name is given without its extension, and the export must add it: the file looked for
    // below is Star.lmv.
    watcher.expectFile(library.filePath("Star"));
    window->onExportShape();
    EXPECT_TRUE(watcher.allAnswered());
    EXPECT_TRUE(watcher.unexpected().isEmpty()) << watcher.unexpected().join("; ").toStdString();
    // Checked here and not by the caller, because the temporary folder is removed with its
    // contents when the function returns.
    EXPECT_TRUE(QFile::exists(library.filePath("Star.lmv")));
}

} // namespace

// The export writes to a file of its own, and the open drawing must come out of it as it went in:
// without a path, still modified and under the same title.
TEST_F(RenderWindow, ShapeExportOfAnUntitledDrawingKeepsItUnsaved)
{
    CRenderArea* canvas = s_window->renderArea();
    for (const QPoint at : {QPoint(250, 250), QPoint(450, 260), QPoint(350, 420)})
        QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseClick(canvas, Qt::RightButton, Qt::NoModifier, QPoint(350, 420));
    canvas->drawn->filePath.clear();
    canvas->drawn->commitDrawn();
    const QString title = s_window->windowTitle();

    exportShapeStar(s_window);
    EXPECT_TRUE(canvas->drawn->filePath.isEmpty());
    EXPECT_TRUE(canvas->drawn->isModified());
    EXPECT_EQ(s_window->windowTitle(), title);
}

TEST_F(RenderWindow, ShapeExportThatCannotSaveTheDrawingAgainLeavesItModified)
{
    // The drawing's own folder is gone: the shape is written, its own file cannot be.
    CRenderArea* canvas = s_window->renderArea();
    QTemporaryDir own;
    // The subfolder is not created, so a save to the drawing's own path fails while the export to
    // the library folder can still succeed.
    const QString ownPath = own.filePath("gone/own.lmv");
    canvas->drawn->filePath = ownPath;
    canvas->drawn->commitDrawn();

    exportShapeStar(s_window);
    EXPECT_EQ(canvas->drawn->filePath, ownPath);
    EXPECT_TRUE(canvas->drawn->isModified());
    EXPECT_EQ(s_window->windowTitle(), "Lumevora - *" + ownPath);
}

// Each import fails on its content, not for want of a file. One box must tell the user, and the
// meshes, the undo steps, the saved state and the title must stay as they were.
TEST_F(RenderWindow, AnImportThatCannotBeReadIsReportedAndTakesNoUndoStep)
{
    QTemporaryDir folder;
    for (const char* name : {"damaged.png", "damaged.wav", "damaged.lmv", "damaged.svg"}) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The files hold 2000 equal bytes, so they exist and can be opened, and the failure comes
        // only when they are read.
        file.write(QByteArray(2000, '\x5a'));
    }
    ASSERT_TRUE(QDir(folder.path()).mkdir("folder.lmv")); // exists, cannot be read as a file
    CRenderArea* canvas = s_window->renderArea();
    CDrawn* drawn = canvas->drawn;
    // A valid path lets save() in the loop work without a dialog.
    drawn->filePath = folder.filePath("saved.lmv");
    // file is null where importDrawn is called directly and no file dialog opens; told is the part
    // of the message box that identifies it.
    struct Import
    {
        const char* file;
        const char* told; // in the box's title or text
        std::function<void()> run;
    };
    const Import imports[] = {
        {"damaged.png", "damaged.png",
         [] {
             s_window->onImportImage();
         }},
        {"damaged.wav", "Audio error while loading",
         [] {
             s_window->onImportAudioFile();
         }},
        {"damaged.svg", "could not be read as an svg file",
         [] {
             s_window->onImportSvgFile();
         }},
        {nullptr, "This is not my day!",
         [&] {
             EXPECT_FALSE(
                 canvas->importDrawn(folder.filePath("folder.lmv"), false, -1, false, false, true));
         }},
        {nullptr, "This is not my day!",
         [&] {
             EXPECT_FALSE(canvas->importDrawn(folder.filePath("damaged.lmv"), false, -1, false,
                                              false, true));
         }},
        {nullptr, "This is not my day!",
         [&] {
             EXPECT_FALSE(
                 canvas->importDrawn(folder.filePath("damaged.lmv"), true, 0, false, false, false));
         }},
    };
    for (const Import& import : imports) {
        // Saving before each import gives a clean start: what counts as modified afterwards can
        // only come from that import.
        ASSERT_TRUE(drawn->save()); // nothing left to save
        const size_t meshes = drawn->meshes()->size();
        DialogWatcher watcher;
        if (import.file)
            watcher.expectFile(folder.filePath(import.file));
        watcher.expect(import.told, DialogWatcher::press("OK"));
        import.run();
        EXPECT_TRUE(watcher.allAnswered()) << import.told;
        EXPECT_TRUE(watcher.unexpected().isEmpty())
            << import.told << ": " << watcher.unexpected().join("; ").toStdString();
        EXPECT_EQ(drawn->meshes()->size(), meshes) << import.told;
        EXPECT_TRUE(drawn->commits().empty()) << import.told;
        EXPECT_FALSE(drawn->isModified()) << import.told;
        EXPECT_FALSE(s_window->windowTitle().contains("*")) << import.told;
    }
}

// A command that empties the selection leaves no count of selected points in the status bar.
TEST_F(RenderWindow, CommandsThatEmptyTheSelectionTakeItsCountFromTheStatusBar)
{
    CRenderArea* canvas = s_window->renderArea();
    struct Command
    {
        const char* name;
        std::function<void()> run;
    };
    const Command commands[] = {
        {"Group and Lock",
         [&] {
             // The watcher lives inside the command because only this one opens a dialog; the
             // other two must run without any.
             DialogWatcher watcher;
             watcher.expect("Groups", [](QWidget* dialog) {
                 auto* names = static_cast<CGroupsDialog*>(dialog);
                 names->lineEdit()->setText("Locked");
                 names->apply();
             });
             canvas->onGroupAndLockAction();
             EXPECT_TRUE(watcher.allAnswered());
         }},
        {"Delete",
         [&] {
             canvas->deleteSelection();
         }},
        {"Cut",
         [&] {
             canvas->cutSelection();
         }},
    };
    // The hint expected at the end belongs to edition mode, so the mode is switched on before the
    // first command.
    if (!canvas->editionMode)
        canvas->toggleEditionMode();
    for (const Command& command : commands) {
        // A new shape for every round, since Delete and Cut take the former one away.
        C2DMesh* shape = canvas->cubicRender->createMesh();
        for (const QPointF p : {QPointF(40, 40), QPointF(90, 40), QPointF(60, 90)})
            shape->addVertex(float(p.x()), float(p.y()), nullptr, -1);
        canvas->drawnMeshes()->append(shape);
        canvas->selectMeshPoints(shape, false, true, true);
        // The count is put in the status bar directly, so the ASSERT below proves there is a text
        // for the command to remove.
        canvas->mainWindow->showSelectionCount(canvas->selectionCountText());
        ASSERT_TRUE(s_window->statusBar()->currentMessage().contains("3 points selected"));
        command.run();
        QCoreApplication::processEvents();
        EXPECT_TRUE(canvas->selectionMesh->vertices.empty()) << command.name;
        // In edition mode the selection tool's hint comes back.
        EXPECT_TRUE(s_window->statusBar()->currentMessage().startsWith("You can select one"))
            << command.name << ": " << s_window->statusBar()->currentMessage().toStdString();
    }
    canvas->setEditionMode(false);
}

// The picker is a window of its own, so the key reaches it and not the main window's menu; the
// undo must work all the same, and the state of Ctrl must not stick.
TEST_F(RenderWindow, CtrlCommandsWorkWhileTheImageColourPickerHasTheFocus)
{
    CRenderArea* canvas = s_window->renderArea();
    canvas->setFocus();
    for (const QPoint at : {QPoint(260, 240), QPoint(420, 250), QPoint(330, 400)})
        QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseClick(canvas, Qt::RightButton, Qt::NoModifier, QPoint(330, 400));
    ASSERT_TRUE(e2e::waitUntil([canvas] { return canvas->drawn->isModified(); }));
    // Noted before the picker opens, since the check is that exactly one step fewer is left.
    const size_t steps = canvas->drawn->commits().size();

    CImageColorPickerDialog picker(s_window);
    picker.show();
    picker.activateWindow();
    // Keys reach the picker itself, not the main window's shortcuts.
    ASSERT_TRUE(e2e::waitUntil([&] { return QApplication::activeWindow() == &picker; }));
    // With a modifier keyClick also presses and releases the Ctrl key itself, which is what the
    // last check is about.
    QTest::keyClick(&picker, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(canvas->drawn->commits().size(), steps - 1) << "Ctrl+Z undid a step";
    EXPECT_FALSE(s_window->isCtrlPressed()) << "releasing Ctrl in the picker is seen too";
}

// Inserts at frame 1 and removes there again, with keys 100, 101 and 102 on each point. A point
// listed twice, or as a handle and through its owner, must be shifted once only; a second shift
// would show in the length of its key list.
TEST_F(RenderWindow, InsertFrameDelaysEverySelectedPointOnceAndMarksTheDrawing)
{
    CRenderArea* canvas = s_window->renderArea();
    clickTriangle(canvas);
    C2DMesh* shape = canvas->drawnMeshes()->back();
    ASSERT_GE(shape->vertices.size(), 3u);
    for (C2DVertex* v : shape->vertices) {
        v->keyFrames.resize(3);
        for (int f = 0; f < 3; ++f)
            v->keyFrames[f].x = float(100 + f);
        v->loadKeyFrame(1); // the live pose is frame 1's: the undo snapshot stores it
    }
    canvas->drawn->currentFrame = 1;
    // The first point shows its handles, which keep keys of their own.
    C2DVertex* curved = shape->vertices.front();
    curved->setControlPointsEditables(true);
    ASSERT_NE(curved->handleMesh, nullptr);
    // Corners and handles are gathered in one list because the same results are expected of both.
    std::vector<C2DVertex*> points = shape->vertices;
    for (C2DVertex* handle : curved->handleMesh->vertices) {
        ASSERT_EQ(handle->keyFrames.size(), 3);
        for (int f = 0; f < 3; ++f)
            handle->keyFrames[f].x = float(100 + f);
        points.push_back(handle);
    }
    canvas->clearSelection();
    canvas->selectMeshPoints(shape, false, false, false);
    canvas->selectionMesh->vertices.push_back(curved);                          // listed twice
    canvas->selectionMesh->vertices.push_back(curved->handleMesh->vertices[1]); // and a handle

    s_window->insertFrameOnCurrentFrameIndex();
    // Inserting at frame 1 repeats its key: 100, 101, 102 becomes 100, 101, 101, 102.
    for (C2DVertex* v : points) {
        ASSERT_EQ(v->keyFrames.size(), 4);
        EXPECT_EQ(v->keyFrames[1].x, 101.f);
        EXPECT_EQ(v->keyFrames[2].x, 101.f);
        EXPECT_EQ(v->keyFrames[3].x, 102.f);
    }
    s_window->removeFrameOnCurrentFrameIndex();
    // Removing at frame 1 gives 100, 101, 102, and the last key is repeated to keep the length at
    // four.
    for (C2DVertex* v : points) {
        EXPECT_EQ(v->keyFrames[2].x, 102.f);
        EXPECT_EQ(v->keyFrames[3].x, 102.f);
    }
    canvas->clearSelection();
    curved->setControlPointsEditables(false);
}

// The handles are shown but not selected. A paste that took only the selected points would leave
// the handles' own keys behind, and the curve would no longer fit its corner.
TEST_F(RenderWindow, PastedFramesTakeThePointsHandlesAlong)
{
    CRenderArea* canvas = s_window->renderArea();
    clickTriangle(canvas);
    C2DMesh* shape = canvas->drawnMeshes()->back();
    canvas->drawn->currentFrame = 0;
    C2DVertex* curved = shape->vertices.front();
    curved->setControlPointsEditables(true); // shown after the points were selected
    ASSERT_NE(curved->handleMesh, nullptr);
    // A copy of the list of pointers: the handles themselves stay with the corner and are only
    // read here.
    std::vector<C2DVertex*> handles = curved->handleMesh->vertices;
    for (C2DVertex* v : {curved, handles[0], handles[1]}) {
        v->keyFrames.resize(3);
        for (int f = 0; f < 3; ++f)
            v->keyFrames[f].x = float(100 + f);
    }
    struct Case
    {
        void (CRenderWindow::*command)(bool);
        float atTarget, afterTarget;
    };
    // Frames 0 and 1 hold 100 and 101. Pasted at frame 5 they must arrive in that order, and
    // turned round by the reversed copy.
    const Case cases[] = {{&CRenderWindow::copyFrameInAndFrameOutToCurrentFrame, 100, 101},
                          {&CRenderWindow::reverseCopyFrameInAndFrameOutToCurrentFrame, 101, 100}};
    for (const Case& c : cases) {
        canvas->clearSelection();
        canvas->selectMeshPoints(shape, false, false, false);
        // The marks are set from the current frame, so the test moves there before each call and
        // only then to the target frame.
        canvas->drawn->currentFrame = 0;
        s_window->defineSelectedToFrameIn();
        canvas->drawn->currentFrame = 1;
        s_window->defineSelectedToFrameOut();
        canvas->drawn->currentFrame = 5;
        (s_window->*c.command)(false);
        for (C2DVertex* handle : handles) {
            // The lists held three keys, so a paste to frames 5 and 6 has to lengthen them to
            // seven first; this is asserted before the keys are indexed.
            ASSERT_GE(handle->keyFrames.size(), 7);
            EXPECT_EQ(handle->keyFrames[5].x, c.atTarget);
            EXPECT_EQ(handle->keyFrames[6].x, c.afterTarget);
        }
    }
    canvas->clearSelection();
    curved->setControlPointsEditables(false);
    canvas->drawn->currentFrame = 0;
}

// Opens the colour dialog from a swatch of the tool window and accepts it with no colour picked in
// it, so the colour that reaches the pens must be the shape's own fill.
TEST_F(RenderWindow, AToolWindowSwatchGivesTheSelectedShapesPensTheirFillColour)
{
    CRenderArea* canvas = s_window->renderArea();
    clickTriangle(canvas);
    C2DMesh* shape = canvas->drawnMeshes()->back();
    shape->fillColor = QColor(20, 160, 90);
    for (C2DVertex* v : shape->vertices)
        ASSERT_NE(v->pen, nullptr);
    // The pens start out black, so the check cannot pass on a colour they already had.
    for (C2DVertex* v : shape->vertices)
        v->pen->color = Qt::black;
    canvas->toggleEditionMode();
    ASSERT_TRUE(canvas->editionMode);
    canvas->clearSelection();
    canvas->selectMeshPoints(shape, false, false, false);

    ColorSelector swatch(s_window->toolWindow(), s_window->toolWindow());
    // The click waits inside the modal colour dialog, so accepting it is scheduled beforehand.
    // Should another kind of window be active by then, the cast gives null and nothing is
    // accepted.
    QTimer::singleShot(200, [] {
        if (auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget()))
            dialog->accept();
    });
    QTest::mouseClick(&swatch, Qt::LeftButton);
    for (C2DVertex* v : shape->vertices)
        EXPECT_EQ(v->pen->color, shape->fillColor);

    // The selection is emptied before the mode changes, and the shape is removed last, once no
    // tool points at it.
    canvas->clearSelection();
    canvas->toggleEditionMode();
    removeMeshes(canvas, {shape});
}

TEST_F(RenderWindow, KeyFrameStepsGoToTheNearestKeyEachWayAndStopAtTheLast)
{
    CDrawn* drawn = s_window->renderArea()->drawn;
    // The list is unsorted on purpose: from frame 5 the next key is 8 and the prior one 3, which
    // neither the first nor the last entry would give.
    drawn->keyFrames = {{12, 0}, {3, 0}, {8, 0}};
    drawn->currentFrame = 5;
    const std::pair<void (CRenderWindow::*)(), int> steps[] = {
        {&CRenderWindow::onNextKeyFrame, 8},  {&CRenderWindow::onNextKeyFrame, 12},
        {&CRenderWindow::onNextKeyFrame, 12}, {&CRenderWindow::onPriorKeyFrame, 8},
        {&CRenderWindow::onPriorKeyFrame, 3}, {&CRenderWindow::onPriorKeyFrame, 3},
    };
    for (const auto& [step, frame] : steps) {
        (s_window->*step)();
        EXPECT_EQ(drawn->currentFrame, frame);
    }
    drawn->keyFrames.clear();
    drawn->currentFrame = 0;
}

// A key frame changes the file but not the undo list, so a drawing can be modified with no steps
// to take back.
TEST_F(RenderWindow, ToggleKeyFrameNeedsSavingButTakesNoUndoStep)
{
    CDrawn* drawn = s_window->renderArea()->drawn;
    drawn->clearCommits();
    drawn->currentFrame = 4;
    s_window->insertKeyFrame();
    EXPECT_TRUE(drawn->hasKeyFrame(4));
    EXPECT_FALSE(drawn->hasCommits());
    EXPECT_TRUE(drawn->isModified());
    // The same command removes a key frame that is already there.
    s_window->insertKeyFrame();
    EXPECT_FALSE(drawn->hasKeyFrame(4));
}

// Frames 0 to 9 hold x = 0 and frame 10 holds 100, so halfway between the two key frames x must
// become 50.
TEST_F(RenderWindow, InterpolationBetweenTwoKeyFramesFillsTheFramesBetween)
{
    CRenderArea* canvas = s_window->renderArea();
    CDrawn* drawn = canvas->drawn;
    clickTriangle(canvas);
    ASSERT_FALSE(canvas->drawnMeshes()->empty());
    C2DMesh* shape = canvas->drawnMeshes()->back();
    for (C2DVertex* v : shape->vertices) {
        v->keyFrames.resize(11);
        for (int f = 0; f <= 10; ++f) {
            v->keyFrames[f].x = f == 10 ? 100.f : 0.f;
            v->keyFrames[f].hidden = 0;
        }
        v->loadKeyFrame(0);
    }
    drawn->currentFrame = 0;
    drawn->keyFrames = {{0, 0}, {10, 0}};
    // With both marks at -1 there is no marked range, and the command works between the key frames
    // on either side of the current one.
    drawn->frameIn = drawn->frameOut = -1;
    canvas->clearSelection();
    canvas->selectMeshPoints(shape, false, false, false);

    s_window->interpolateToCurrentFrame();
    EXPECT_NEAR(shape->vertices.front()->keyFrames[5].x, 50.f, 0.01);
    // The number comes from the selection, not from the shape, as handle points may be selected
    // along with the corners.
    EXPECT_EQ(s_window->statusBar()->currentMessage(),
              QString("Iterpolation: Keyframed interpolation was made on %1 vertices from frame "
                      "0 to 10")
                  .arg(canvas->selectionMesh->vertices.size()));
    canvas->clearSelection();
    drawn->keyFrames.clear();
}

// Hides the shape from frame 5 on and then shows it again on frame 5 alone. The hidden key gives
// no pose to return to, so it must come from the last shown frame before it: 40 from frame 4, not
// the former 50.
TEST_F(RenderWindow, HideToFrontThenShowOnCurrentFrameBringsBackThePriorPose)
{
    CRenderArea* canvas = s_window->renderArea();
    clickTriangle(canvas);
    C2DMesh* shape = canvas->drawnMeshes()->back();
    for (C2DVertex* v : shape->vertices) {
        v->keyFrames.resize(10);
        for (int f = 0; f < 10; ++f) {
            v->keyFrames[f].x = float(10 * f);
            v->keyFrames[f].hidden = 0;
        }
        v->loadKeyFrame(5);
    }
    canvas->drawn->currentFrame = 5;
    canvas->clearSelection();
    canvas->selectMeshPoints(shape, false, false, false);

    s_window->invalidateSelectedToFrontFrames();
    C2DVertex* first = shape->vertices.front();
    EXPECT_TRUE(first->keyFrames[5].hidden);
    EXPECT_TRUE(first->keyFrames[9].hidden);
    // Frame 4 lies before the current frame and must stay shown; it also provides the pose
    // expected further down.
    EXPECT_FALSE(first->keyFrames[4].hidden);
    EXPECT_TRUE(s_window->statusBar()->currentMessage().startsWith("Hide to front: 1 objects"));

    s_window->fixSelectedToCurrentFrame();
    EXPECT_FALSE(first->keyFrames[5].hidden);
    EXPECT_EQ(first->keyFrames[5].x, 40.f);
    EXPECT_TRUE(first->keyFrames[6].hidden);
    canvas->clearSelection();
}

// Key 5 is both the last key and the one that gets hidden. Frames past the end of a list take the
// last key, so without special care hiding it would hide everything after it too.
TEST_F(RenderWindow, HidingUpToTheLastKeyLeavesTheLaterFramesShown)
{
    CRenderArea* canvas = s_window->renderArea();
    CDrawn* drawn = canvas->drawn;
    clickTriangle(canvas);
    C2DMesh* shape = canvas->drawnMeshes()->back();
    const std::pair<const char*, std::function<void()>> commands[] = {
        {"hide on the current frame",
         [&] {
             s_window->invalidateSelectedAtCurrentFrame();
         }},
        {"hide to back",
         [&] {
             s_window->invalidateSelectedToBackFrames();
         }},
        {"hide to front over the marks",
         [&] {
             // Marks 4 and 5 make the range end exactly on the last key, the same situation as in
             // the other two commands.
             drawn->currentFrame = 4;
             s_window->defineSelectedToFrameIn();
             drawn->currentFrame = 5;
             s_window->defineSelectedToFrameOut();
             s_window->invalidateSelectedToFrontFrames();
         }},
    };
    for (const auto& [name, command] : commands) {
        SCOPED_TRACE(name);
        // Keys 0 to 5, the last one current: later frames are grown from it when reached.
        keyAlongX(shape, 6, 5);
        s_window->clearKeyFrameSelection();
        drawn->currentFrame = 5;
        canvas->clearSelection();
        canvas->selectMeshPoints(shape, false, false, false);
        command();
        EXPECT_TRUE(shape->isHiddenAtFrame(5));
        // Frame 9 lies beyond the six keys. It must show the pose that key 5 had before it was
        // hidden, x = 50.
        shape->loadKeyFrame(9, false);
        EXPECT_FALSE(shape->isHidden);
        EXPECT_EQ(shape->vertices.front()->x, 50.f);
        // Goes back to the current frame, so the live pose matches it again before the next round
        // or the end.
        shape->loadKeyFrame(5, false);
    }
    canvas->clearSelection();
    s_window->clearKeyFrameSelection();
    drawn->currentFrame = 0;
}

// No frame before or within the marks shows the shape, so the pose has to come from the next one
// that does, frame 12. Only the marked frames 5 to 8 may be filled.
TEST_F(RenderWindow, ShowOnCurrentFrameOverARangeTakesAShapeThatFirstAppearsAfterIt)
{
    CRenderArea* canvas = s_window->renderArea();
    CDrawn* drawn = canvas->drawn;
    clickTriangle(canvas);
    C2DMesh* shape = canvas->drawnMeshes()->back();
    // Shown on frame 12 alone, at x = 120.
    for (C2DVertex* v : shape->vertices) {
        v->keyFrames.resize(14);
        for (int f = 0; f < 14; ++f) {
            // Cleared keys hold no usable pose; taking one by mistake would show up as an x other
            // than 120.
            v->keyFrames[f] = C2DKeyFrame::clearedKey();
            v->keyFrames[f].hidden = 1;
        }
        v->keyFrames[12] = C2DKeyFrame();
        v->keyFrames[12].x = 120.f;
        v->loadKeyFrame(8);
    }
    drawn->currentFrame = 5;
    s_window->defineSelectedToFrameIn();
    drawn->currentFrame = 8;
    s_window->defineSelectedToFrameOut();
    canvas->clearSelection();
    canvas->selectMeshPoints(shape, false, false, false);

    s_window->fixSelectedToCurrentFrame();
    const C2DVertex* first = shape->vertices.front();
    for (int f = 5; f <= 8; ++f) {
        EXPECT_FALSE(first->keyFrames[f].hidden) << f;
        EXPECT_EQ(first->keyFrames[f].x, 120.f) << f;
    }
    // The neighbours on both sides of the range stay hidden, which proves its two ends.
    EXPECT_TRUE(first->keyFrames[4].hidden);
    EXPECT_TRUE(first->keyFrames[9].hidden);
    EXPECT_FALSE(shape->isHidden) << "shown at once on the current frame";
    EXPECT_EQ(s_window->statusBar()->currentMessage(),
              "Show on current frame: 1 objects are now shown from frame 5 to 8");
    canvas->clearSelection();
    s_window->clearKeyFrameSelection();
    drawn->currentFrame = 0;
}

namespace {

// The first point's keys as text: its x at each frame, "h" where it is hidden.
QString keyTrail(const C2DMesh* shape)
{
    QStringList keys;
    for (const C2DKeyFrame& key : shape->vertices.front()->keyFrames)
        keys << (key.hidden ? QString("h") : QString::number(double(key.x)));
    return keys.join(' ');
}

} // namespace

// Every row starts from the same keys and compares the whole trail of the first point, the message
// and the frame afterwards, so a message that names other frames than the command changed is
// noticed.
TEST_F(RenderWindow, ShowAndHideCommandsKeyTheFramesTheyNameInTheirMessages)
{
    CRenderArea* canvas = s_window->renderArea();
    CDrawn* drawn = canvas->drawn;
    clickTriangle(canvas);
    C2DMesh* shape = canvas->drawnMeshes()->back();
    // Keys 0 to 9 at x = 10 * frame, all shown; frame 5 is current and its live pose moved to 55.
    const auto prepare = [&](bool marked) {
        keyAlongX(shape, 10, 5);
        // The stored key of frame 5 is 50 and the live pose 55. A 55 in an expected trail
        // therefore shows where the pose on screen was written, and no row may lose it.
        for (C2DVertex* v : shape->vertices)
            v->x = 55.f;
        // Bounds the row that shows up to the last frame reached: it writes frames 5 to 7 and
        // leaves 80 and 90 alone.
        drawn->lastFrame = 7;
        s_window->clearKeyFrameSelection();
        if (marked) {
            drawn->currentFrame = 2;
            s_window->defineSelectedToFrameIn();
            drawn->currentFrame = 4;
            s_window->defineSelectedToFrameOut();
        }
        // Set after the marks, since marking a frame means going to it.
        drawn->currentFrame = 5;
        canvas->clearSelection();
        canvas->selectMeshPoints(shape, false, false, false);
    };
    // One command with the trail, message and frame it must leave; marked says whether the range 2
    // to 4 is set beforehand.
    struct Case
    {
        const char* name;
        std::function<void()> command;
        bool marked;
        const char* keys;
        const char* message; // %1: the selected points
        int frameAfter;
    };
    // Without marks, front works from frame 5 on and back from frame 5 down to 0. Over the marks,
    // front repeats the key of frame 2 (20) and back the key of frame 4 (40). The first trail ends
    // at frame 5 because no later key is kept, so its 55 holds from there on.
    const Case cases[] = {
        {"show to front", [&] { s_window->fixSelectedToFront(); }, false, "0 10 20 30 40 55",
         "Show objects to front: %1 points now are shown until frame 100", 5},
        {"show to front up to the last frame reached",
         [&] { s_window->fixSelectedToFrontFrames(false, false); }, false,
         "0 10 20 30 40 55 55 55 80 90",
         "Show objects to front: %1 points now are shown from frame 5 to 7", 5},
        {"show to front over the marks", [&] { s_window->fixSelectedToFront(); }, true,
         "0 10 20 20 20 55 60 70 80 90",
         "Show objects to front: %1 points now are shown from frame 2 to 4", 5},
        {"show to back", [&] { s_window->fixSelectedToBack(); }, false,
         "55 55 55 55 55 55 60 70 80 90",
         "Show objects to back: %1 points now are shown from frame 5 to 0", 5},
        {"show to back over the marks", [&] { s_window->fixSelectedToBack(); }, true,
         "0 10 40 40 40 55 60 70 80 90",
         "Show objects to back: %1 points now are shown from frame 4 to 2", 4},
        {"hide on the current frame", [&] { s_window->invalidateSelectedAtCurrentFrame(); }, false,
         "0 10 20 30 40 h 60 70 80 90", "Hide on current frame: 1 objects was hided on frame 5", 5},
        {"hide on the marked frames", [&] { s_window->invalidateSelectedAtCurrentFrame(); }, true,
         "0 10 h h h 55 60 70 80 90",
         "Hide on current frame: 1 objects was hided from frame 2 to 4", 5},
        {"hide to front over the marks", [&] { s_window->invalidateSelectedToFrontFrames(); }, true,
         "0 10 h h h 55 60 70 80 90", "Hide to front: 1 objects was hided from frame 2 to 4", 5},
        {"hide to back", [&] { s_window->invalidateSelectedToBackFrames(); }, false,
         "h h h h h h 60 70 80 90", "Hide to back: 1 objects was hided from frame 5 to 0", 5},
        {"hide to back over the marks", [&] { s_window->invalidateSelectedToBackFrames(); }, true,
         "0 10 h h h 55 60 70 80 90", "Hide to back: 1 objects was hided from frame 4 to 2", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prepare(c.marked);
        // Read after prepare, which makes the selection anew for each row.
        const qulonglong points = canvas->selectionMesh->vertices.size();
        drawn->clearCommits();
        c.command();
        EXPECT_EQ(keyTrail(shape).toStdString(), c.keys);
        EXPECT_EQ(s_window->statusBar()->currentMessage(),
                  QString(c.message).replace("%1", QString::number(points)));
        EXPECT_EQ(drawn->currentFrame, c.frameAfter);
        EXPECT_TRUE(drawn->hasCommits());
    }
    // Only hiding on the current frame forgets the marks.
    prepare(true);
    // The marks have to outlast this command, so the later loss can be put down to the one after
    // it.
    s_window->invalidateSelectedToBackFrames();
    EXPECT_GE(s_window->frameInOut().first, 0);
    s_window->invalidateSelectedAtCurrentFrame();
    EXPECT_LT(s_window->frameInOut().first, 0);

    // Without a selection each says so and changes nothing.
    canvas->clearSelection();
    const std::pair<std::function<void()>, const char*> refusals[] = {
        {[&] { s_window->fixSelectedToFront(); },
         "Show objects to front: There is no selected points to be show"},
        {[&] { s_window->fixSelectedToBack(); },
         "Show objects to back: There is no selected points to be show"},
        {[&] { s_window->fixSelectedToCurrentFrame(); },
         "Show on current frame: there is no selected objects to show"},
        {[&] { s_window->invalidateSelectedAtCurrentFrame(); },
         "Hide on current frame: there is no selected objects to hide"},
        {[&] { s_window->invalidateSelectedToFrontFrames(); },
         "Hide to front: there is no selected objects to hide"},
        {[&] { s_window->invalidateSelectedToBackFrames(); },
         "Hide to back: There was no selected objects to hide"},
    };
    // None of the refused commands may touch the keys, so one comparison after the last of them is
    // enough.
    const QString before = keyTrail(shape);
    for (const auto& [command, message] : refusals) {
        command();
        EXPECT_EQ(s_window->statusBar()->currentMessage(), message);
    }
    EXPECT_EQ(keyTrail(shape), before);
    s_window->clearKeyFrameSelection();
    drawn->currentFrame = 0;
}

// Each key holds its own frame number as x, so an overwritten key is seen at once: the pose of
// frame 0, where the play begins, must not end up on frame 10, the start of the range.
TEST_F(RenderWindow, PlayFromBeforeTheRangeEntersItWithoutOverwritingItsPose)
{
    CRenderArea* canvas = s_window->renderArea();
    clickTriangle(canvas);
    CDrawn* drawn = canvas->drawn;
    C2DMesh* shape = canvas->drawnMeshes()->back();
    for (C2DVertex* v : shape->vertices) {
        v->keyFrames.resize(21);
        for (int f = 0; f <= 20; ++f) {
            v->keyFrames[f].x = float(f);
            v->keyFrames[f].hidden = 0;
        }
        v->loadKeyFrame(0);
    }
    drawn->currentFrame = 0;
    drawn->frameStart = 10;
    drawn->frameEnd = 20;

    s_window->play(1000);
    EXPECT_TRUE(s_window->isPlaying());
    // While playing, the canvas takes no input; it is enabled again when the play stops.
    EXPECT_FALSE(canvas->isEnabled());
    EXPECT_EQ(drawn->currentFrame, 10);
    // The tick is called directly, so the frame after it is known and no timer has to be waited
    // for.
    s_window->onAnimationNextFrame(); // the first tick stores frame 10 as it was
    EXPECT_EQ(shape->vertices.front()->keyFrames[10].x, 10.f);
    EXPECT_EQ(drawn->currentFrame, 11);
    s_window->playOrStop();
    EXPECT_FALSE(s_window->isPlaying());
    EXPECT_TRUE(canvas->isEnabled());

    drawn->currentFrame = 20; // one frame forward from the end, stopped, lands on frame 0
    s_window->onNextFrame();
    EXPECT_EQ(drawn->currentFrame, 0);
    // At frame 0 a step back stays where it is and does not go round to the end.
    s_window->onPriorFrame();
    EXPECT_EQ(drawn->currentFrame, 0);
    // The range belongs to the shared drawing, so it is widened again for the later tests.
    drawn->frameStart = 0;
    drawn->frameEnd = 100;
}

// Each command replaces or adds to the drawing that is being played, so the play has to end first,
// and the canvas, disabled while playing, must take input again.
TEST_F(RenderWindow, OpenNewAndImportStopPlaybackFirst)
{
    CRenderArea* canvas = s_window->renderArea();
    QTemporaryDir folder;
    const QString path = saveDrawingAs(canvas, folder, "played.lmv");
    ASSERT_TRUE(QFile::exists(path));

    const std::vector<std::pair<const char*, std::function<void()>>> commands = {
        {"new",
         [&] {
             canvas->newDrawing(CResolution(QString(), 640, 360, 0), Qt::white);
         }},
        {"import",
         [&] {
             canvas->importDrawn(path, false, -1, false, false, true);
         }},
        {"open",
         [&] {
             canvas->loadDrawn(path);
         }}, // last: it leaves edition mode
    };
    for (const auto& [name, command] : commands) {
        // Started again in every round, because the command before it has stopped the play.
        s_window->play(100);
        ASSERT_TRUE(s_window->isPlaying()) << name;
        command();
        EXPECT_FALSE(s_window->isPlaying()) << name;
        EXPECT_TRUE(canvas->isEnabled()) << name;
    }
}

// The point is in no skin at first. The dialog must offer both selected joints by the names of
// their skins, and only the skin chosen may take the point in.
TEST_F(RenderWindow, BoneAsParentOffersTheSelectedJointsByTheirSkinNames)
{
    CRenderArea* canvas = s_window->renderArea();
    const auto [shape, skeleton, point] = selectTwoJointsAndAPoint(canvas, {"Arm", "Leg"});

    QStringList offered;
    DialogWatcher watcher;
    watcher.expect("Choose parent bone", [&offered](QWidget* dialog) {
        auto* input = static_cast<QInputDialog*>(dialog);
        offered = input->comboBoxItems();
        // The names are shown in a list and not in a drop-down box; the test for equal names needs
        // that list to choose a row.
        EXPECT_NE(input->findChild<QListView*>(), nullptr);
        input->setTextValue("Leg");
        input->accept();
    });
    s_window->makeSelectBoneParentOfSelection();
    EXPECT_TRUE(watcher.allAnswered());
    EXPECT_EQ(offered, (QStringList{"Arm", "Leg"}));
    C2DMesh* leg = canvas->drawn->groupByName("Leg");
    ASSERT_NE(leg, nullptr);
    EXPECT_TRUE(leg->hasVertex(point));
    EXPECT_FALSE(canvas->drawn->groupByName("Arm")->hasVertex(point));
    removeMeshes(canvas, {shape, skeleton});
}

// Both skins are called Arm, so the text of the answer cannot tell them apart and the chosen row
// has to decide.
TEST_F(RenderWindow, BoneAsParentTakesTheChosenRowWhenTwoSkinsShareAName)
{
    CRenderArea* canvas = s_window->renderArea();
    // A group renamed to the name of another.
    const auto [shape, skeleton, point] = selectTwoJointsAndAPoint(canvas, {"Arm", "Arm"});

    DialogWatcher watcher;
    watcher.expect("Choose parent bone", [](QWidget* dialog) {
        auto* list = dialog->findChild<QListView*>();
        ASSERT_NE(list, nullptr);
        // Row 1 is the second joint. The choice is made through the list's index, since setting
        // the text Arm could mean either row.
        list->setCurrentIndex(list->model()->index(1, 0));
        static_cast<QInputDialog*>(dialog)->accept();
    });
    s_window->makeSelectBoneParentOfSelection();
    EXPECT_TRUE(watcher.allAnswered());
    // Finds a skin by its first point, which addSkeleton makes the joint; a search by name would
    // be ambiguous here.
    const auto skinOf = [canvas](const C2DVertex* joint) {
        for (C2DMesh* group : canvas->drawn->groups)
            if (!group->vertices.empty() && group->vertices.front() == joint)
                return group;
        return static_cast<C2DMesh*>(nullptr);
    };
    EXPECT_TRUE(skinOf(skeleton->vertices[1])->hasVertex(point));
    EXPECT_FALSE(skinOf(skeleton->vertices[0])->hasVertex(point));
    removeMeshes(canvas, {shape, skeleton});
}

// A point bound to a bone must travel on an arc around the joint, not on a straight line. On the
// line the hand would pass (200, 0) at frame 5; on the arc it keeps its distance of 200 from the
// root.
TEST_F(RenderWindow, InterpolatingSkinPointsSwingsThemWithTheirBoneAndKeepsTheJoints)
{
    CRenderArea* canvas = s_window->renderArea();
    CDrawn* drawn = canvas->drawn;
    C2DMesh* shape = canvas->cubicRender->createMesh();
    C2DVertex* hand = shape->addVertex(300, 100, nullptr, -1);
    canvas->drawnMeshes()->append(shape);
    C2DMesh* skeleton =
        addSkeleton(canvas, {QPointF(100, 100), QPointF(200, 100)}, {"Arm", "Arm_1"}, {hand});
    C2DVertex* root = skeleton->vertices[0];
    C2DVertex* elbow = skeleton->vertices[1];
    // Key 0: the bone points right; key 10: it points up, the hand 200 units out either way.
    for (C2DVertex* v : {root, elbow, hand})
        for (int f = 0; f <= 10; ++f)
            v->saveKeyFrame(f);
    // At key 10 the elbow stands at (100, 0), straight above the root at (100, 100), as y grows
    // downwards. The bone's length is 100 in both keys.
    elbow->keyFrames[10].x = 100;
    elbow->keyFrames[10].y = 0;
    // The bone was already turned halfway at frame 5; the hand follows that turn on its arc.
    const double r = 200 / std::sqrt(2.0);
    // r is about 141.4, one leg of a 45-degree triangle with a long side of 200. Half of it puts
    // the elbow at 45 degrees and 100 units from the root.
    elbow->keyFrames[5].x = float(100 + r / 2);
    elbow->keyFrames[5].y = float(100 - r / 2);
    hand->keyFrames[10].x = 100;
    hand->keyFrames[10].y = -100;
    drawn->currentFrame = 0;
    drawn->keyFrames = {{0, 0}, {10, 0}};
    drawn->frameIn = drawn->frameOut = -1;
    canvas->clearSelection();
    canvas->selectVertex(hand, false);

    s_window->interpolateToCurrentFrame();
    // The hand is twice as far out as the elbow on the same line, so it lands at about (241.4,
    // -41.4).
    EXPECT_NEAR(hand->keyFrames[5].x, 100 + r, 0.01);
    EXPECT_NEAR(hand->keyFrames[5].y, 100 - r, 0.01);
    EXPECT_FLOAT_EQ(elbow->keyFrames[5].x, float(100 + r / 2)); // pulled-in joints keep keys
    // Frame 3 would have changed too if the joints had been interpolated; it must keep the pose it
    // had.
    EXPECT_FLOAT_EQ(elbow->keyFrames[3].x, 200);
    // The joints used for the turn were not selected by the user, so the selection must hold the
    // hand alone afterwards.
    EXPECT_EQ(canvas->selectionMesh->vertices, std::vector<C2DVertex*>{hand});
    drawn->keyFrames.clear();
    removeMeshes(canvas, {shape, skeleton});
}

// Undo after interpolating a turned skeleton, at the frame it was done: every frame and the
// pose shown are as before.
TEST_F(RenderWindow, UndoOfABoneInterpolationGivesBackEveryFrameAndThePoseShown)
{
    CRenderArea* canvas = s_window->renderArea();
    CDrawn* drawn = canvas->drawn;
    // The keys reach frame 20, so the range of the drawing has to include it; a longer range is
    // left as it is.
    drawn->frameEnd = std::max(drawn->frameEnd, 20);
    // Between two key frames, and over a copy range marked with F9 and F10.
    for (const bool copyRange : {false, true}) {
        SCOPED_TRACE(copyRange);
        C2DMesh* skeleton =
            addSkeleton(canvas, {QPointF(100, 100), QPointF(200, 100)}, {"Arm", "Arm_1"}, {});
        C2DVertex* root = skeleton->vertices[0];
        C2DVertex* elbow = skeleton->vertices[1];
        for (C2DVertex* v : {root, elbow})
            for (int f = 0; f <= 20; ++f)
                v->saveKeyFrame(f);
        // From frame 10 on the elbow points upwards, and before that it points to the right. At
        // frame 5 it is thus still at x = 200 until the interpolation moves it.
        for (int f = 10; f <= 20; ++f) {
            elbow->keyFrames[f].x = 100;
            elbow->keyFrames[f].y = 0;
        }
        drawn->keyFrames.clear();
        drawn->frameIn = drawn->frameOut = -1;
        // The two rounds reach the same frames by different means: marks at 0 and 10 without key
        // frames, or key frames there without marks.
        if (copyRange) {
            drawn->frameIn = 0;
            drawn->frameOut = 10;
        } else {
            drawn->keyFrames = {{0, 0}, {10, 0}};
        }
        // Going to the frame loads its pose, so the live state that the undo has to bring back is
        // that of frame 5.
        s_window->goToFrame(5, false, true, true, true);
        ASSERT_EQ(drawn->currentFrame, 5);
        ASSERT_FLOAT_EQ(elbow->x, 200);
        // A copy by value: QVector shares its data only until one side is written to, so the keys
        // noted here do not follow the interpolation.
        const QVector<C2DKeyFrame> before = elbow->keyFrames;
        canvas->clearSelection();
        canvas->selectVertex(elbow, false);
        drawn->clearCommits();

        s_window->interpolateToCurrentFrame();
        // Makes sure the interpolation did change frame 5; without that the comparison after the
        // undo would prove nothing.
        ASSERT_NE(elbow->keyFrames[5].y, 100);
        canvas->undo();
        EXPECT_EQ(drawn->currentFrame, 5);
        // The undo put back copies: the skeleton is the last mesh again.
        skeleton = canvas->drawnMeshes()->back();
        // The earlier pointers belong to meshes the undo replaced, so skeleton and elbow are both
        // fetched again before they are read.
        ASSERT_EQ(skeleton->vertices.size(), 2u);
        elbow = skeleton->vertices[1];
        EXPECT_FLOAT_EQ(elbow->x, 200);
        EXPECT_FLOAT_EQ(elbow->y, 100);
        // Takes in both ends of the interpolation, the middle, the frame just before the turn and
        // the last key.
        for (int f : {0, 5, 9, 10, 20}) {
            SCOPED_TRACE(f);
            EXPECT_FLOAT_EQ(elbow->keyFrames[f].x, before[f].x);
            EXPECT_FLOAT_EQ(elbow->keyFrames[f].y, before[f].y);
        }
        removeMeshes(canvas, {skeleton});
    }
    drawn->keyFrames.clear();
    drawn->frameIn = drawn->frameOut = -1;
}

// The frame commands that work on the selection take no undo step with nothing selected.
TEST_F(RenderWindow, FrameCommandsWithNothingSelectedTakeNoUndoStep)
{
    CRenderArea* canvas = s_window->renderArea();
    canvas->newDrawing(CResolution(QString(), 1920, 1080, 0), Qt::white);
    clickTriangle(canvas);
    CDrawn* drawn = canvas->drawn;
    // With key frames in place the interpolations would have something to work on, so only the
    // missing selection can be what stops them.
    drawn->keyFrames = {{0, 0}, {10, 0}};
    // The clipboard holds plain pointers, so the meshes are deleted first and the list is emptied
    // after that, leaving no pointer to a deleted mesh.
    for (C2DMesh* mesh : canvas->clipboardMeshes)
        delete mesh;
    canvas->clipboardMeshes.clear();
    const std::pair<const char*, void (CRenderWindow::*)()> commands[] = {
        {"interpolate", &CRenderWindow::interpolateToCurrentFrame},
        {"stretch interpolate", &CRenderWindow::strechInterpolateToCurrentFrame},
        {"hide to back", &CRenderWindow::invalidateSelectedToBackFrames},
        {"paste with an empty clipboard", &CRenderWindow::onPastDrawingActionTriggered},
    };
    for (const auto& [name, command] : commands) {
        SCOPED_TRACE(name);
        canvas->clearSelection();
        // Emptied after the selection, so a step that clearing might take is not counted against
        // the command.
        drawn->clearCommits();
        (s_window->*command)();
        EXPECT_TRUE(drawn->commits().empty());
        EXPECT_FALSE(drawn->isModified());
    }
    drawn->keyFrames.clear();
}

TEST_F(RenderWindow, HoveringFollowLastSegmentInTheTimelineMenuShowsTheSegmentPreview)
{
    CTimelineWidget* timeline = s_window->timelinePanel()->timelineWidget();
    // The canvas hands out the selection tool as its base type, and the preview flag is a member
    // of the derived class.
    auto* selection = dynamic_cast<CSelectionMeshRender*>(s_window->renderArea()->selectionRender);
    ASSERT_NE(selection, nullptr);
    timeline->setHoverKind(CTimelineWidget::HoverFollowLastSegment);
    EXPECT_TRUE(selection->hoverPreview);
    // Moving on to another entry must take the preview away again, not only leaving the menu.
    timeline->setHoverKind(CTimelineWidget::HoverCopy);
    EXPECT_FALSE(selection->hoverPreview);
    timeline->setHoverKind(CTimelineWidget::HoverNone);
}

namespace {

// A point as drawn: where it is and, while its handles are edited, where they are (otherwise
// the curve works its handles out itself).
struct Shown
{
    float x, y, cp1x, cp1y, cp2x, cp2y;
    bool edited;
};

// Copies the values, so the result can still be compared after the shape was reloaded from its
// keys or its file and its points no longer exist.
std::vector<Shown> shownPoints(const C2DMesh* shape)
{
    std::vector<Shown> points;
    for (const C2DVertex* v : shape->vertices)
        points.push_back(
            {v->x, v->y, v->cp1.x, v->cp1.y, v->cp2.x, v->cp2.y, v->isControlPointsEditables});
    return points;
}

// The sizes are asserted before the loop, which indexes the shape's points by the expected count.
// The trace names the stage, as the same comparison runs after the paste, the frame change and the
// reopening.
void expectShown(const C2DMesh* shape, const std::vector<Shown>& expected, const char* where)
{
    SCOPED_TRACE(where);
    ASSERT_EQ(shape->vertices.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const C2DVertex* v = shape->vertices[i];
        const Shown& e = expected[i];
        EXPECT_NEAR(v->x, e.x, 0.01) << i;
        EXPECT_NEAR(v->y, e.y, 0.01) << i;
        // Asserted first, because the handles are only comparable when both sides agree on whether
        // they are edited.
        ASSERT_EQ(v->isControlPointsEditables, e.edited) << i;
        if (!e.edited)
            continue;
        EXPECT_NEAR(v->cp1.x, e.cp1x, 0.01) << i;
        EXPECT_NEAR(v->cp1.y, e.cp1y, 0.01) << i;
        EXPECT_NEAR(v->cp2.x, e.cp2x, 0.01) << i;
        EXPECT_NEAR(v->cp2.y, e.cp2y, 0.01) << i;
    }
}

// The last two pen shapes of the drawing: the original and its pasted copy.
std::pair<C2DMesh*, C2DMesh*> lastTwoShapes(CRenderArea* canvas)
{
    // Filters by tool, so meshes of other tools that are in the drawing are not taken for shapes.
    std::vector<C2DMesh*> shapes;
    for (C2DMesh* mesh : *canvas->drawnMeshes())
        if (mesh->tool == canvas->cubicRender)
            shapes.push_back(mesh);
    // With fewer than two shapes both pointers are null; the callers assert on the copy before
    // using either.
    if (shapes.size() < 2)
        return {nullptr, nullptr};
    return {shapes[shapes.size() - 2], shapes.back()};
}

} // namespace

// Commands that move points or handles change only the live state; a copy, a change of frame
// and a saved file must all keep what the command left on screen.
TEST_F(RenderWindow, WhatACommandLeavesOnScreenIsWhatIsCopiedKeptAndSaved)
{
    CRenderArea* canvas = s_window->renderArea();
    QTemporaryDir folder;
    struct Command
    {
        const char* name;
        // Several commands behave differently when a point's handles are being edited, so those
        // cases show the handles before the command is given.
        bool handlesShownFirst;
        std::function<void(C2DMesh*)> run;
    };
    const Command commands[] = {
        {"turn into line", false,
         [&](C2DMesh*) {
             canvas->turnSelectionIntoLine();
         }},
        {"turn into line, handles shown", true,
         [&](C2DMesh*) {
             canvas->turnSelectionIntoLine();
         }},
        {"linefy", false,
         [&](C2DMesh*) {
             canvas->linefySelection(30.0f);
         }},
        {"smooth", true,
         [&](C2DMesh*) {
             canvas->smoothSelection(0);
         }},
        {"simplify", true,
         [&](C2DMesh*) {
             canvas->simplifySelection(true, 1);
         }},
        {"flip horizontally", true,
         [&](C2DMesh*) {
             canvas->flipSelection(true, false);
         }},
        {"flip vertically", true,
         [&](C2DMesh*) {
             canvas->flipSelection(false, true);
         }},
        {"divide", true,
         [&](C2DMesh* shape) {
             // The division needs the two ends of one segment, so the selection of the whole shape
             // is replaced by its first two points.
             canvas->clearSelection();
             canvas->selectVertex(shape->vertices[0], false);
             canvas->selectVertex(shape->vertices[1], false);
             canvas->divideSelectedSegment();
         }},
        {"handles off and on", true,
         [&](C2DMesh* shape) {
             // The handles are already shown when this starts: the first call hides them, the
             // second shows them again, and the selection is renewed in between.
             canvas->editSelectedControlPoints();
             canvas->selectMeshPoints(shape, false, false, false);
             canvas->editSelectedControlPoints();
         }},
    };
    for (const Command& command : commands) {
        const char* name = command.name;
        SCOPED_TRACE(name);
        // The clicks below add points only in drawing mode, and the round before may have ended in
        // edition mode.
        canvas->setEditionMode(false);
        canvas->drawn->currentFrame = 0;
        canvas->clearSelection();
        for (const QPoint at :
             {QPoint(300, 300), QPoint(500, 310), QPoint(520, 450), QPoint(400, 500)})
            QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseClick(canvas, Qt::RightButton, Qt::NoModifier, QPoint(400, 500));
        C2DMesh* shape = canvas->drawnMeshes()->back();
        ASSERT_EQ(shape->vertices.size(), 4u);
        if (!canvas->editionMode)
            canvas->toggleEditionMode();
        canvas->selectMeshPoints(shape, false, false, false);
        if (command.handlesShownFirst) {
            canvas->editSelectedControlPoints();
            // Selected again after the handles were switched on, so the command is given the shape
            // together with the handles it now has.
            canvas->selectMeshPoints(shape, false, false, false);
        }
        command.run(shape);
        // The handles the command left may need the whole shape selected again.
        canvas->clearSelection();
        // The shape is looked up again because a command may leave a different mesh in its place;
        // without a break the loop ends on the last one made by the pen.
        for (C2DMesh* mesh : *canvas->drawnMeshes())
            if (mesh->tool == canvas->cubicRender)
                shape = mesh;
        // This is the reference: the live state right after the command, taken before the copy or
        // a change of frame can alter anything.
        const std::vector<Shown> shown = shownPoints(shape);
        canvas->selectMeshPoints(shape, false, false, false);

        canvas->copySelection();
        canvas->pasteSelection();
        auto [original, copy] = lastTwoShapes(canvas);
        ASSERT_NE(copy, nullptr);
        // Makes sure the pasted copy came last and the original is still the same mesh, so that
        // the two are not compared the wrong way round.
        ASSERT_EQ(original, shape);
        expectShown(original, shown, "original after paste");
        expectShown(copy, shown, "pasted copy");

        // Leaving frame 0 must store the live pose in its key, and coming back loads it from
        // there; what the command failed to hand over is lost at this point.
        s_window->goToFrame(1, false);
        s_window->goToFrame(0, false);
        expectShown(original, shown, "original after a change of frame");
        expectShown(copy, shown, "copy after a change of frame");

        const QString path = saveDrawingAs(canvas, folder, "shown.lmv");
        canvas->loadDrawn(path);
        // Loading makes new meshes, so both pointers are fetched anew; the former ones must not be
        // used from here on.
        std::tie(original, copy) = lastTwoShapes(canvas);
        ASSERT_NE(copy, nullptr);
        expectShown(original, shown, "original reopened");
        expectShown(copy, shown, "copy reopened");
        canvas->clearSelection();
        removeMeshes(canvas, {copy, original});
    }
}

// Each scale the GPU page offers on a 1280 x 720 and a 1920 x 1080 screen: every window the
// program shows keeps its buttons in reach, scrolled to where its content is taller than the
// screen.
TEST_F(RenderWindow, EveryDialogKeepsItsButtonsInReachOnSmallScreensAtEveryScale)
{
    using Maker = std::function<std::unique_ptr<QWidget>()>;
    // Two of the dialogs below receive this picture by pointer, so it has to live until the last
    // of them is gone.
    QImage picture(64, 64, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    // Start screens are made below, and the global pointer to the start screen is put back at the
    // end, so that it does not point at one of them.
    CSplashForm* const startScreen = g_splashForm;
    // Functions that make a window rather than finished windows, because every screen and scale
    // needs one that has not been fitted yet, and the reference needs one that is not fitted at
    // all.
    const std::vector<std::pair<const char*, Maker>> windows = {
        {"new project",
         [] {
             return std::make_unique<CNewProjectDialog>(nullptr, false);
         }},
        {"start screen",
         [] {
             return std::make_unique<CSplashForm>(nullptr);
         }},
        {"preferences",
         [] {
             return std::make_unique<CPreferencesDialog>(nullptr);
         }},
        {"harmonies",
         [] {
             return std::make_unique<CColorHarmonizerDialog>(nullptr);
         }},
        {"export picture",
         [] {
             return std::make_unique<CDrawnExporterDialog>(nullptr, "x", Qt::white, false);
         }},
        {"grid",
         [] {
             return std::make_unique<CGridSettingsDialog>(Qt::gray, 10, 10, true, 1.0, 1.0f,
                                                          nullptr);
         }},
        {"groups",
         [] {
             return std::make_unique<CGroupsDialog>("d", QStringList{"Arms"}, true, false);
         }},
        {"colour picker",
         [] {
             return std::make_unique<CImageColorPickerDialog>(nullptr);
         }},
        {"missing audio",
         [] {
             return std::make_unique<CMissingAudioDialog>("/a.wav", "/b.wav", nullptr);
         }},
        {"new palette",
         [] {
             return std::make_unique<CNewColorPaletteDialog>(nullptr);
         }},
        {"news",
         [] {
             return std::make_unique<CNewsReaderDialog>(0, nullptr);
         }},
        {"palette import",
         [&picture] {
             return std::make_unique<CPaletteImporterDialog>(&picture, 60, nullptr);
         }},
        {"preview file",
         [] {
             return std::make_unique<CPreviewFileDialog>(nullptr, "Open", QDir::tempPath());
         }},
        {"resize",
         [] {
             return std::make_unique<CResizeDialog>(1920, 1080, nullptr);
         }},
        {"texture",
         [&picture] {
             return std::make_unique<CTextureViewerDialog>(nullptr, &picture);
         }},
        {"files to remove",
         [] {
             return std::make_unique<CFilesToBeRemovedDialog>(QStringList{"/a"}, nullptr);
         }},
        {"about",
         [] {
             return std::make_unique<CAboutBox>(nullptr);
         }},
        {"what's new",
         [] {
             return std::make_unique<CWhatsNewDialog>("1", QString(), "text", nullptr);
         }},
        {"new version",
         [] {
             return std::make_unique<CNewVersionDialog>(nullptr);
         }},
        {"crash",
         [] {
             return std::make_unique<CCrashDetectedDialog>(nullptr);
         }},
        {"crash details",
         [] {
             return std::make_unique<CCrashUserInfoDialog>(nullptr);
         }},
        {"animation export",
         [] {
             return std::make_unique<CAnimationExportDialog>(nullptr);
         }},
        {"merge target",
         [] {
             return std::make_unique<CMergeTargetSelectionDialog>(nullptr);
         }},
        {"merged import",
         [] {
             return std::make_unique<CMergedImportingDialog>(0, 10, nullptr);
         }},
        {"shapes",
         [] {
             return std::make_unique<CShapeManagerSelectionDialog>(nullptr);
         }},
        {"skeleton",
         [] {
             return std::make_unique<CNewSkeletonDialog>(s_window->renderArea(), nullptr);
         }},
        {"lessons",
         [] {
             return std::make_unique<CLessonsWidget>(nullptr);
         }},
    };
    // The buttons a user sees on the window, in the order the window holds them.
    const auto shownButtons = [](QWidget& window) {
        // Shown first, as isVisible() is false for the parts of a hidden window; the events
        // processed next let the layouts settle.
        window.show();
        QCoreApplication::processEvents();
        QList<QAbstractButton*> buttons;
        for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
            if (button->isVisible() && button->window() == &window)
                buttons << button;
        return buttons;
    };
    // Identifies the buttons by object name and text, since the fitted and the unfitted window are
    // different objects and pointers cannot be compared.
    const auto names = [](const QList<QAbstractButton*>& buttons) {
        QStringList list;
        for (const QAbstractButton* button : buttons)
            list << button->objectName() + '/' + button->text();
        return list;
    };
    const QSize screens[] = {{1280, 720}, {1920, 1080}};
    const double scales[] = {1.0, 1.25, 1.5, 1.75, 2.0};
    for (const auto& [name, make] : windows) {
        const std::unique_ptr<QWidget> unfitted = make();
        // The buttons of the window as it was made are the standard: a fitted window that loses or
        // swaps one fails the comparison.
        const QStringList expected = names(shownButtons(*unfitted));
        for (const QSize& screen : screens)
            for (const double scale : scales) {
                // The room in interface pixels, fractions dropped: 1280 x 720 at 1.75 leaves 731 x
                // 411, at 2.0 only 640 x 360.
                const QRect available(0, 0, int(screen.width() / scale),
                                      int(screen.height() / scale));
                const std::string where = std::string(name) + " at " + std::to_string(scale) +
                                          " on " + std::to_string(screen.height());
                std::unique_ptr<QWidget> window = make();
                // Fitted before it is shown, as the window should already come up at the right
                // size.
                CScreenFit::fit(*window, available);
                const QList<QAbstractButton*> buttons = shownButtons(*window);
                EXPECT_EQ(names(buttons), expected) << where;
                EXPECT_LE(window->width(), available.width()) << where;
                EXPECT_LE(window->height(), available.height()) << where;
                // A window whose layout can give way to the screen is made smaller, not
                // scrolled: each of its lists and views is shown whole, none cut at the
                // screen's edge (a title bar's room left for the window manager's frame). A
                // smallest size set on the window for a full-size screen (Preferences') gives
                // way too.
                const bool givesWay = unfitted->layout() || CScreenFit::isGivingWay(*unfitted);
                // A layout works out its smallest size by itself; without one only the minimum set
                // on the window is known.
                const QSize smallest =
                    unfitted->layout() ? unfitted->minimumSizeHint() : unfitted->minimumSize();
                // The 40 pixels stand for the title bar's frame. With a smallest height of 330 the
                // sum is 370, too much for a room of 360, and the window may then be scrolled
                // instead.
                if (givesWay && smallest.width() <= available.width() &&
                    smallest.height() + 40 <= available.height())
                    for (QAbstractScrollArea* view : window->findChildren<QAbstractScrollArea*>())
                        if (view->isVisible()) {
                            // The view's place is carried over to the window's coordinates, so
                            // that views nested at different depths can be checked against the
                            // same rectangle.
                            const QRect shown(view->mapTo(window.get(), QPoint(0, 0)),
                                              view->size());
                            EXPECT_TRUE(window->rect().contains(shown))
                                << where << ": " << view->metaObject()->className() << " at "
                                << shown.x() << "," << shown.y() << " " << shown.width() << "x"
                                << shown.height() << " in " << window->width() << "x"
                                << window->height();
                        }
                for (QAbstractButton* button : buttons) {
                    // Scrolled into view as a user would, through every area that holds it.
                    for (QWidget* up = button->parentWidget(); up; up = up->parentWidget())
                        if (auto* area = qobject_cast<QScrollArea*>(up))
                            area->ensureWidgetVisible(button, 0, 0);
                    // Worked out after the scrolling: mapTo takes the present scroll position into
                    // account, so an earlier value would be out of date.
                    const QRect shown(button->mapTo(window.get(), QPoint(0, 0)), button->size());
                    EXPECT_TRUE(window->rect().contains(shown))
                        << where << ": " << button->text().toStdString() << " at " << shown.x()
                        << "," << shown.y() << " in " << window->width() << "x" << window->height();
                }
            }
    }
    g_splashForm = startScreen;
}

// New Project and the brush library place their widgets themselves: on a small screen their
// tables give up rows and scroll them, while New Project's size fields and buttons stay on the
// window below its table, in sight.
TEST_F(RenderWindow, WindowsThatPlaceTheirOwnWidgetsGiveUpTableRowsOnASmallScreen)
{
    // The rooms are 1280 x 720 and 1366 x 768 at 150%, and 1920 x 1080 at 200%, with fractions
    // dropped.
    for (const QSize room : {QSize(853, 480), QSize(910, 512), QSize(960, 540)}) {
        const std::string where =
            std::to_string(room.width()) + "x" + std::to_string(room.height());
        CNewProjectDialog newProject(nullptr, false);
        CPenSelectionDialog library(nullptr, nullptr);
        for (const auto& [window, table] :
             {std::pair<QWidget*, QTableWidget*>{&newProject, newProject.table()},
              std::pair<QWidget*, QTableWidget*>{&library, library.table()}}) {
            CScreenFit::fit(*window, QRect(QPoint(0, 0), room));
            window->show();
            QCoreApplication::processEvents();
            const std::string name = where + " " + window->metaObject()->className();
            EXPECT_LE(window->height(), room.height()) << name;
            // A window fitted by scrolling as a whole would contain a scroll area. None may be
            // found here, as only the table should scroll.
            EXPECT_EQ(window->findChild<QScrollArea*>(), nullptr) << name << ": scrolled whole";
            const QRect shown(table->mapTo(window, QPoint(0, 0)), table->size());
            EXPECT_TRUE(window->rect().contains(shown)) << name;
            // The table must use the room it has: at a height of 480 it has to reach at least row
            // 380, leaving at most 100 pixels for what lies below.
            EXPECT_GE(shown.bottom(), window->height() - 100) << name;
        }
        const QRect table(newProject.table()->mapTo(&newProject, QPoint(0, 0)),
                          newProject.table()->size());
        for (QWidget* below : std::initializer_list<QWidget*>{
                 newProject.okButton(), newProject.cancelButton(), newProject.widthSpinBox(),
                 newProject.heightSpinBox()}) {
            const QRect shown(below->mapTo(&newProject, QPoint(0, 0)), below->size());
            EXPECT_TRUE(newProject.rect().contains(shown))
                << where << " " << below->metaObject()->className();
            EXPECT_GT(shown.top(), table.bottom()) << where;
        }
        // A maximum above 0 means there are rows out of sight that the bar can reach, so the
        // height was taken from the table and the rows were not dropped.
        EXPECT_GT(newProject.table()->verticalScrollBar()->maximum(), 0) << where;
    }
}

namespace {

// The window sizes, in interface pixels, of a maximized window on each screen at each scale
// that the GPU page offers there (the smallest window fits the screen).
std::vector<QSize> windowSizesAtOfferedScales()
{
    // Takes a scale only if the smallest main window, enlarged by it, still fits the screen. Where
    // 1.25 is offered on 1366 x 768, the window has 1092 x 614 pixels to work with.
    std::vector<QSize> sizes;
    for (const QSize screen : {QSize(1920, 1080), QSize(1366, 768), QSize(1280, 720)})
        for (const double scale : {1.0, 1.25, 1.5, 1.75, 2.0}) {
            const QSize smallest = CScreenFit::smallestMainWindow() * scale;
            if (smallest.width() <= screen.width() && smallest.height() <= screen.height())
                sizes.emplace_back(int(screen.width() / scale), int(screen.height() / scale));
        }
    return sizes;
}

// Widgets a user reads or works: each control whole, and the smallest widgets of all else.
// Inside a spin box, list box, slider or view only that widget counts.
bool isOwnControl(const QWidget* widget, const QWidget* panel)
{
    // Controls that are made of parts but used as one. Scroll bars are also sliders by class, so
    // they are left out explicitly.
    const auto isWhole = [](const QWidget* w) {
        return qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QComboBox*>(w) ||
               qobject_cast<const QAbstractItemView*>(w) ||
               (qobject_cast<const QAbstractSlider*>(w) && !qobject_cast<const QScrollBar*>(w));
    };
    // Looks upwards first: the line edit inside a spin box or the cells of a table belong to a
    // control that is already counted.
    for (const QWidget* up = widget->parentWidget(); up && up != panel; up = up->parentWidget())
        if (isWhole(up))
            return false;
    if (qobject_cast<const QScrollBar*>(widget))
        return false;
    if (isWhole(widget) || qobject_cast<const QAbstractButton*>(widget) ||
        qobject_cast<const QLabel*>(widget))
        return true;
    // Whatever is left counts only if it has no visible child of its own, so frames and pages that
    // merely hold controls are passed over. The answer thus depends on which sections are open at
    // the moment.
    for (const QObject* child : widget->children())
        if (child->isWidgetType() && static_cast<const QWidget*>(child)->isVisible())
            return false;
    return true;
}

// Used for failure messages alone. Texts are cut to 30 characters, and a button also gives its
// tool tip, since many carry only an icon.
QString describe(const QWidget* w)
{
    QString text = QString::fromLatin1(w->metaObject()->className());
    if (!w->objectName().isEmpty())
        text += " " + w->objectName();
    if (const auto* label = qobject_cast<const QLabel*>(w))
        text += " \"" + label->text().left(30) + "\"";
    if (const auto* button = qobject_cast<const QAbstractButton*>(w))
        text += " \"" + button->text().left(30) + "\" " + button->toolTip().left(30);
    return text;
}

// What a user gets of a panel's controls: the part of each that shows in the window once it is
// scrolled into view through each area that holds it, and the pairs of controls of one scrolled
// page drawn over one another.
struct PanelView
{
    std::map<const QWidget*, QSize> shown;
    std::map<const QWidget*, QSize> cut; // the rows and columns of each left out of sight
    // Each pair is stored with the smaller pointer first, so the same two controls always make the
    // same entry.
    std::set<std::pair<const QWidget*, const QWidget*>> overlaps;
};

// Works in two steps: each control is scrolled into view and its visible part is recorded in the
// coordinates of its page, then the parts on the same page are compared in pairs. The scroll
// positions are changed and not put back.
PanelView viewOf(QWidget* panel)
{
    QCoreApplication::processEvents();
    PanelView view;
    // Each control's shown part on the page that scrolls it (or the panel), so that parts
    // shown at different scroll positions compare.
    const auto pageOf = [panel](const QWidget* w) -> QWidget* {
        // The nearest scroll area above the control decides, as its page is what moves when the
        // user scrolls; without one the panel itself is the page.
        for (const QWidget* up = w->parentWidget(); up && up != panel; up = up->parentWidget())
            if (auto* area = qobject_cast<const QScrollArea*>(up))
                return area->widget();
        return panel;
    };
    std::vector<std::tuple<QWidget*, QWidget*, QRect>> placed;
    for (QWidget* control : panel->findChildren<QWidget*>()) {
        if (!control->isVisible() || !isOwnControl(control, panel))
            continue;
        // The part of it its page can show, scrolled into view.
        QWidget* page = pageOf(control);
        // Cuts the control by each parent up to its page, but not by the scroll area's opening,
        // which scrolling can move. mapFrom gives the parent's corner in the control's own
        // coordinates.
        QRect onPage = control->rect();
        for (QWidget* up = control->parentWidget(); up && up != page; up = up->parentWidget())
            onPage &= QRect(control->mapFrom(up, QPoint(0, 0)), up->size());
        onPage.translate(control->mapTo(page, QPoint(0, 0)));
        // A scrolled page sits in the viewport and the viewport in the QScrollArea, so the area is
        // two parents up. For a page that is not scrolled the cast gives null and nothing is
        // moved.
        if (auto* area = qobject_cast<QScrollArea*>(
                page->parentWidget() ? page->parentWidget()->parentWidget() : nullptr))
            area->ensureVisible(onPage.center().x(), onPage.center().y(), onPage.width() / 2 + 1,
                                onPage.height() / 2 + 1);
        QRect part = control->rect();
        // This time every parent up to the window counts, the viewport too: what remains is what
        // the user sees after scrolling.
        for (QWidget* up = control->parentWidget(); up; up = up->parentWidget()) {
            part &= QRect(control->mapFrom(up, QPoint(0, 0)), up->size());
            if (up->isWindow())
                break;
        }
        view.shown[control] = part.size();
        // Zero in both directions means the control is seen whole.
        view.cut[control] = control->size() - part.size();
        placed.emplace_back(control, page, part.translated(control->mapTo(page, QPoint(0, 0))));
    }
    for (size_t i = 0; i < placed.size(); ++i)
        for (size_t j = i + 1; j < placed.size(); ++j) {
            const auto& [a, pageA, ra] = placed[i];
            const auto& [b, pageB, rb] = placed[j];
            // A control and its own parent cover each other by nature, and parts of different
            // pages have no common coordinates, so both kinds of pair are left out.
            if (pageA == pageB && !a->isAncestorOf(b) && !b->isAncestorOf(a) && ra.intersects(rb))
                view.overlaps.insert(std::minmax<const QWidget*>(a, b));
        }
    return view;
}

// No control is cut more than on a full-size window, and none lies over another that it does
// not lie over there. A control may be made smaller for a smaller window (the timeline, the tool
// column's buttons), not cut.
void expectAsAtFullSize(const PanelView& view, const PanelView& full, const std::string& where)
{
    // The pointers serve as keys in both views, so this works only while the panel keeps the same
    // widgets between the two measurements.
    for (const auto& [control, shown] : view.shown) {
        const auto reference = full.cut.find(control);
        // Computed from the control's present size, so the comparison has to follow viewOf before
        // the window is resized again.
        const QSize cut = control->size() - shown;
        // A control that was not visible at full size has no reference and may not be cut at all.
        const QSize allowed = reference == full.cut.end() ? QSize(0, 0) : reference->second;
        EXPECT_TRUE(cut.width() <= allowed.width() && cut.height() <= allowed.height())
            << where << ": " << describe(control).toStdString() << " shows " << shown.width() << "x"
            << shown.height() << " of " << control->width() << "x" << control->height();
    }
    for (const auto& [a, b] : view.overlaps)
        EXPECT_TRUE(full.overlaps.count({a, b}))
            << where << ": " << describe(a).toStdString() << " over " << describe(b).toStdString();
}

// Each list or table of the panel lies within the page that holds it, and shows all it holds
// or a scroll bar to reach the rest: none is cut by its page or hides a few pixels of its rows.
void expectEveryViewWhole(QWidget* panel, const std::string& where)
{
    for (QAbstractItemView* view : panel->findChildren<QAbstractItemView*>()) {
        if (!view->isVisible() || !view->parentWidget())
            continue;
        const std::string what = where + ": " + describe(view).toStdString();
        // The geometry is relative to the parent, so it is held against a rectangle of the
        // parent's size that starts at (0, 0).
        EXPECT_TRUE(QRect(QPoint(0, 0), view->parentWidget()->size()).contains(view->geometry()))
            << what << " at " << view->x() << "," << view->y() << " " << view->width() << "x"
            << view->height() << " on a page of " << view->parentWidget()->width() << "x"
            << view->parentWidget()->height();
        // A maximum of 0 means that everything fits. A greater one means there is hidden content,
        // which is acceptable only with a bar to reach it.
        for (const QScrollBar* bar : {view->horizontalScrollBar(), view->verticalScrollBar()})
            EXPECT_TRUE(bar->maximum() == 0 || bar->isVisible())
                << what << " hides " << bar->maximum() << " px without a scroll bar";
    }
}

// Opens every section of every tool box on the panel.
void openEverySection(QWidget* panel)
{
    for (QWidget* widget : panel->findChildren<QWidget*>()) {
        auto* item = dynamic_cast<ToolItem*>(widget); // a section has no meta-object of its own
        // isVisibleTo ignores whether the panel itself is on show, so sections are also found on a
        // page that is not the current one; those hidden for their own reasons stay closed.
        if (item && item->isVisibleTo(panel) && item->content())
            item->content()->show();
    }
    // The opened sections change the layout, and this lets it settle before something is measured.
    QCoreApplication::processEvents();
}

} // namespace

// Each window size of a 1920 x 1080, a 1366 x 768 and a 1280 x 720 screen at every scale the GPU
// page offers there: every tab of the right panel (each tool's options with every section open,
// the groups, the animation tab, the effects), the timeline's panel and the tool column keep each
// of their controls in reach, in a scroll area where the panel cannot hold them, and none drawn
// over another; each list and table lies on its page whole.
TEST_F(RenderWindow, EveryPanelOfTheMainWindowKeepsEachControlInReachAtEveryScale)
{
    auto* right = static_cast<CGroupsWidget*>(s_window->groupsWidget());
    QTabWidget* tabs = right->tabWidget();
    QStackedWidget* toolOptions = right->toolOptionsStack();
    // The options page in front is remembered and shown again at the end, as the window is shared
    // with the later tests.
    QWidget* const shownTool = toolOptions->currentWidget();
    // Each panel by its name, shown as a user brings it up.
    std::vector<std::pair<std::string, std::function<QWidget*()>>> panels;
    // The functions run long after this loop is over, so they capture the index and the two
    // pointers by value.
    for (int i = 0; i < toolOptions->count(); ++i)
        panels.emplace_back(std::string("options ") +
                                toolOptions->widget(i)->metaObject()->className() + " " +
                                std::to_string(i),
                            [tabs, toolOptions, i] {
                                // The tool options live on the first tab, so that one has to be in
                                // front before a page of the stack can be visible.
                                tabs->setCurrentIndex(0);
                                toolOptions->setCurrentIndex(i);
                                return toolOptions->widget(i);
                            });
    for (int tab = 1; tab < tabs->count(); ++tab)
        panels.emplace_back("tab " + tabs->tabToolTip(tab).toStdString(), [tabs, tab] {
            tabs->setCurrentIndex(tab);
            return tabs->widget(tab);
        });
    panels.emplace_back("timeline", [] { return s_window->timelinePanel(); });
    panels.emplace_back("tool column", [] { return s_window->toolWindow(); });

    std::map<std::string, PanelView> full;
    // Full size is measured first, because every smaller window is judged against it.
    resizeTo(1920, 1080);
    for (const auto& [name, show] : panels) {
        QWidget* panel = show();
        // Sections opened here are not closed again, so the measurements at the smaller sizes
        // below see them open as well.
        openEverySection(panel);
        full[name] = viewOf(panel);
    }
    for (const QSize size : windowSizesAtOfferedScales()) {
        resizeTo(size.width(), size.height());
        const std::string at = std::to_string(size.width()) + "x" + std::to_string(size.height());
        for (const auto& [name, show] : panels) {
            // The panel is brought to the front before it is measured; a page behind another has
            // no visible controls and would pass without a check.
            QWidget* panel = show();
            expectAsAtFullSize(viewOf(panel), full[name], at + " " + name);
            expectEveryViewWhole(panel, at + " " + name);
        }
    }
    tabs->setCurrentIndex(0);
    toolOptions->setCurrentWidget(shownTool);
    resizeTo(1920, 1080);
}

namespace {

// What the wheel would change in a field: a slider's or list's position, a spin box's text.
QString stateOf(const QWidget* field)
{
    if (const auto* slider = qobject_cast<const QAbstractSlider*>(field))
        return QString::number(slider->value());
    // QAbstractSpinBox has no value common to whole and decimal numbers, but the text shows a
    // change in either.
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(field))
        return spin->text();
    if (const auto* list = qobject_cast<const QComboBox*>(field))
        return QString::number(list->currentIndex());
    return QString();
}

// One wheel step down over each field of the page that scrolls: each keeps its value, and the
// page moves on where it can. Gives the number of fields tried.
int expectTheWheelScrollsOverEachField(QWidget* page, const std::string& where)
{
    QCoreApplication::processEvents();
    int fields = 0;
    for (QWidget* field : page->findChildren<QWidget*>()) {
        // Only fields the wheel guard watches are tried; the rest may react to the wheel as they
        // normally do.
        if (!field->isVisible() || !CWheelGuard::isGuarded(*field))
            continue;
        auto* area = qobject_cast<QScrollArea*>(field->parentWidget());
        // Climbs from the field's parent until it meets a scroll area and stops at the nearest
        // one, the one the wheel should move.
        for (QWidget* up = field->parentWidget(); up && !area; up = up->parentWidget())
            area = qobject_cast<QScrollArea*>(up);
        if (!area)
            continue; // inside a list of its own, which the wheel scrolls
        area->ensureWidgetVisible(field, 0, 0);
        QScrollBar* bar = area->verticalScrollBar();
        // Read after the field was scrolled into view, since that may already have moved the bar.
        const int before = bar->value();
        const QString state = stateOf(field);
        const QPointF at(field->width() / 2.0, field->height() / 2.0);
        // An angle of -120 is one notch of an ordinary wheel turned towards the user, which
        // scrolls down.
        QWheelEvent wheel(at, QPointF(field->mapToGlobal(at.toPoint())), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        // sendEvent passes through the event filters of the application before it reaches the
        // field, and that is where the guard steps in.
        QApplication::sendEvent(field, &wheel);
        ++fields;
        EXPECT_EQ(stateOf(field), state) << where << ": " << describe(field).toStdString();
        // A page that already stands at its end cannot move further; there only the unchanged
        // value is checked.
        if (before < bar->maximum()) {
            EXPECT_GT(bar->value(), before) << where << ": " << describe(field).toStdString();
        }
    }
    return fields;
}

// Long enough for the farthest target below: frames 9 to 13 copied to frame 40 end on 44.
constexpr int kSquareFrames = 50;

// The key a list shows at a frame: past its end, the last key repeats.
C2DKeyFrame shownKey(const C2DVertex* v, int frame)
{
    // With 41 keys a question about frame 45 is answered by key 40. The list must not be empty, as
    // the index would then be -1.
    return v->keyFrames.at(std::min(frame, v->keyFrames.size() - 1));
}

// What is wrong with the square at some frame: part of it shown and part hidden, a shown
// handle point off its point's handle, or, as loaded for drawing, a shown shape with a point or
// handle at the page's corner; empty when nothing is.
QString partlyShownFault(CRenderArea* canvas, const C2DMesh* shape)
{
    // Checks the stored keys of a frame first and then the pose that loading gives, as either can
    // be wrong on its own. The meshes are left posed at the last frame loaded, not at the
    // drawing's current one.
    for (int f = 0; f < kSquareFrames; ++f) {
        int hidden = 0, all = 0;
        for (const C2DVertex* v : shape->vertices) {
            const C2DKeyFrame key = shownKey(v, f);
            hidden += key.hidden;
            ++all;
            if (!v->handleMesh)
                continue;
            // Side 0 of a handle mesh belongs to cp1 and side 1 to cp2, the same order keySquare
            // writes them in.
            for (int side = 0; side < 2; ++side) {
                const C2DKeyFrame handle = shownKey(v->handleMesh->vertices[size_t(side)], f);
                hidden += handle.hidden;
                ++all;
                const C2DPoint at = side == 0 ? key.cp1 : key.cp2;
                // Compared exactly, since both numbers should be copies of one value; where either
                // is hidden, the position does not matter.
                if (!key.hidden && !handle.hidden && (handle.x != at.x || handle.y != at.y))
                    return QString("frame %1: a handle point off its point's handle").arg(f);
            }
        }
        // The square has four corners with two handle points each, so twelve key lists have to
        // agree on every frame.
        if (hidden != 0 && hidden != all)
            return QString("frame %1: %2 of %3 key lists hidden").arg(f).arg(hidden).arg(all);
        // The meshes are all loaded, not just the square, so the handle meshes take the pose of
        // the same frame.
        for (C2DMesh* mesh : *canvas->drawnMeshes())
            mesh->loadKeyFrame(f, false);
        if (shape->isHidden)
            continue;
        for (const C2DVertex* v : shape->vertices)
            for (const C2DPoint p : {C2DPoint{v->x, v->y}, v->cp1, v->cp2})
                if (p.x == 0 && p.y == 0)
                    return QString("frame %1: drawn from the page's corner").arg(f);
    }
    return QString();
}

// Frames 0 to keyCount - 1 of the square and of its handle points at once: when moving, shown at
// x + 10 * frame up to frame 24, hidden on the frames listed, the handles 10 pixels to either
// side of each corner. Later frames repeat the last key.
void keySquare(C2DMesh* square, const std::vector<QPointF>& corners, int hiddenFrom, int hiddenTo,
               bool moving, int keyCount)
{
    for (size_t i = 0; i < square->vertices.size(); ++i) {
        C2DVertex* v = square->vertices[i];
        v->keyFrames.resize(keyCount);
        for (int f = 0; f < keyCount; ++f) {
            C2DKeyFrame key;
            // When moving, a corner at 300 passes 400 on frame 10, reaches 540 on frame 24 and
            // stays there.
            key.x = float(corners[i].x() + (moving ? 10 * std::min(f, 24) : 0));
            key.y = float(corners[i].y());
            key.cp1 = {key.x - 10, key.y};
            key.cp2 = {key.x + 10, key.y};
            // With both limits at -1 the condition is false for every frame, which is how a state
            // without hidden frames is written.
            if (f >= hiddenFrom && f <= hiddenTo)
                key.invalidate();
            v->keyFrames[f] = key;
        }
        for (int side = 0; side < 2; ++side) {
            C2DVertex* h = v->handleMesh->vertices[size_t(side)];
            h->keyFrames.resize(keyCount);
            for (int f = 0; f < keyCount; ++f) {
                // Starts from a copy of the corner's key, so the handle takes over its hidden
                // flag; only the place is changed. For a shown corner at x = 300 the handles come
                // to 290 and 310.
                C2DKeyFrame key = v->keyFrames[f];
                const C2DPoint at = side == 0 ? key.cp1 : key.cp2;
                key.x = at.x;
                key.y = at.y;
                h->keyFrames[f] = key;
            }
        }
    }
}

} // namespace

// The smallest window a screen offers, and Preferences: the wheel over a slider, spin box or list
// box of a scrolled page scrolls the page and changes no value.
// Each window size of a 1920 x 1080, a 1366 x 768 and a 1280 x 720 screen at every scale the GPU
// page offers there, and the smallest window: every text of the status bar shows whole or ends in
// an ellipsis with its whole text in a tool tip, and none runs under another.
TEST_F(RenderWindow, EveryTextOfTheStatusBarShowsWholeOrElidedAtEveryScale)
{
    // The test needs the room, the shown text and the tip of the program's own status bar, so it
    // stops if the window has another kind.
    auto* bar = qobject_cast<CStatusBar*>(s_window->statusBar());
    ASSERT_TRUE(bar);
    CRenderArea* canvas = s_window->renderArea();
    CDrawn* drawn = canvas->drawn;
    const QString longMessage =
        QStringLiteral("If you want to select a range of frames on timeline, hold [Ctrl] key, "
                       "select range with mouse inside Timeline and release [Ctrl] key");
    // The widest position text: a usable grid and far coordinates.
    drawn->gridEnabled = true;
    drawn->gridSize = QSize(50, 50);
    // A large pan makes the coordinates long, so the position label takes up more room and leaves
    // less for the message.
    canvas->panX = 99999.f;
    canvas->panY = 99999.f;
    s_window->updateCursorPositionLabel(0, 0);
    const std::vector<std::pair<std::string, std::function<void()>>> texts = {
        {"drawing hint",
         [] {
             s_window->showToolHint(0);
         }},
        {"selection hint",
         [] {
             s_window->showToolHint(1);
         }},
        {"spatula hint",
         [] {
             s_window->showToolHint(4);
         }},
        {"long message",
         [&] {
             s_window->showStatusMessage(longMessage);
         }},
        {"short message",
         [] {
             s_window->showStatusMessage("Undo: successfully");
         }},
    };
    // The smallest window is added by itself, since no screen and scale of the list need give
    // exactly that size.
    std::vector<QSize> sizes = windowSizesAtOfferedScales();
    sizes.push_back(CScreenFit::smallestMainWindow());
    for (const QSize size : sizes) {
        resizeTo(size.width(), size.height());
        for (const auto& [name, show] : texts) {
            show();
            QCoreApplication::processEvents();
            const std::string where =
                std::to_string(size.width()) + "x" + std::to_string(size.height()) + " " + name;
            // The permanent widgets: inside the bar, side by side, each label's text whole.
            std::vector<QWidget*> widgets;
            // Direct children that are visible are the permanent widgets; the message is not among
            // them and is checked separately below.
            for (QWidget* w : bar->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
                if (w->isVisible())
                    widgets.push_back(w);
            std::sort(widgets.begin(), widgets.end(),
                      [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
            ASSERT_EQ(widgets.size(), 3u) << where;
            for (size_t i = 0; i < widgets.size(); ++i) {
                QWidget* w = widgets[i];
                EXPECT_TRUE(bar->rect().contains(w->geometry())) << where << " " << i;
                if (i > 0) {
                    EXPECT_GT(w->x(), widgets[i - 1]->geometry().right()) << where << " " << i;
                }
                if (auto* label = qobject_cast<QLabel*>(w)) {
                    // A label narrower than its hint would cut its text, and unlike the message a
                    // label does not get an ellipsis here.
                    EXPECT_GE(label->width(), label->sizeHint().width())
                        << where << " \"" << label->text().toStdString() << "\"";
                }
            }
            // The message: in its room left of them, whole or elided with the whole text in a tip.
            const QRect room = bar->messageRect();
            const QString whole = bar->currentMessage();
            const QString shown = bar->shownMessage();
            EXPECT_LT(room.right(), widgets.front()->x()) << where;
            // Measured in the bar's own font, so the text that is really drawn has to fit,
            // including its ellipsis.
            EXPECT_LE(bar->fontMetrics().horizontalAdvance(shown), room.width()) << where;
            if (shown == whole) {
                // A tip that only repeats a message already shown whole would be of no use, so
                // there must be none.
                EXPECT_TRUE(bar->toolTipAt(room.center()).isEmpty()) << where;
            } else {
                EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << where << " " << shown.toStdString();
                // The tip is rich text and holds the message escaped, so the expected text is
                // escaped as well.
                EXPECT_TRUE(bar->toolTipAt(room.center()).contains(whole.toHtmlEscaped())) << where;
            }
        }
    }
    // Grid, pan and hint are put back, as the drawing and the window go on to the next test.
    drawn->gridEnabled = false;
    canvas->panX = 0;
    canvas->panY = 0;
    s_window->showToolHint(0);
}

// Sends one wheel step to every guarded field of the tool options, of two further tabs and of the
// preferences, in windows small enough for the pages to scroll.
TEST_F(RenderWindow, TheWheelOverAFieldOfAScrolledPanelScrollsIt)
{
    CWheelGuard guard;
    // The guard works as a filter on the whole application. It is taken off again at the end, so
    // the other tests run without it.
    qApp->installEventFilter(&guard);
    auto* right = static_cast<CGroupsWidget*>(s_window->groupsWidget());
    QTabWidget* tabs = right->tabWidget();
    QStackedWidget* toolOptions = right->toolOptionsStack();
    QWidget* const shownTool = toolOptions->currentWidget();
    resizeTo(853, 480);
    int sliders = 0;
    for (int i = 0; i < toolOptions->count(); ++i) {
        toolOptions->setCurrentIndex(i);
        openEverySection(toolOptions->widget(i));
        sliders += expectTheWheelScrollsOverEachField(toolOptions->widget(i),
                                                      "options " + std::to_string(i));
    }
    // The helper skips hidden and unguarded fields without a word, so the count proves that the
    // pages really were tried.
    EXPECT_GT(sliders, 20);
    toolOptions->setCurrentWidget(shownTool);
    for (const int tab : {2, 3}) {
        tabs->setCurrentIndex(tab);
        EXPECT_GE(expectTheWheelScrollsOverEachField(tabs->widget(tab),
                                                     tabs->tabToolTip(tab).toStdString()),
                  3);
    }
    tabs->setCurrentIndex(0);
    resizeTo(1920, 1080);

    CPreferencesDialog preferences(nullptr);
    // Made smaller than its content, so there is a page to scroll.
    preferences.resize(700, 400);
    preferences.show();
    EXPECT_GE(expectTheWheelScrollsOverEachField(&preferences, "preferences"), 5);
    qApp->removeEventFilter(&guard);
}

// A click on a corner in edition mode selects it with its two handle points. Whatever a command
// is given of a shape, some of its points or only handle points, it leaves the shape with its
// handle meshes wholly shown or wholly hidden on every frame, and the drawing never draws from a
// hidden key: before and after saving and reopening.
TEST_F(RenderWindow, EveryCommandOnSomeOfAShapesPointsKeepsTheShapeWhole)
{
    CRenderArea* canvas = s_window->renderArea();
    CDrawn* drawn = canvas->drawn;
    QTemporaryDir folder;
    const std::vector<QPointF> corners = {QPointF(300, 300), QPointF(500, 300), QPointF(500, 500),
                                          QPointF(300, 500)};
    // How the square is keyed before a command: the hidden frames (-1 for none), whether it moves,
    // the current frame and how many keys it has.
    struct State
    {
        const char* name;
        int hiddenFrom, hiddenTo;
        bool moving;
        int current;
        int keyCount; // the keys end before some targets, as after a few frames were visited
    };
    // The third state ends at key 40, so a paste at frame 40 reaches past the end of the lists and
    // has to lengthen them for the unselected points as well.
    const State states[] = {{"drawn at frame 12", 0, 11, false, 12, kSquareFrames},
                            {"moved from frame 0 to 24", -1, -1, true, 10, kSquareFrames},
                            {"hidden on frames 10 to 12", 10, 12, false, 9, 41}};
    struct Selection
    {
        const char* name;
        bool withCorner;
    };
    // The second selection leaves out the corner itself: a command given only handle points must
    // still treat the shape as one.
    const Selection selections[] = {{"a corner with its handle points", true},
                                    {"only a corner's handle points", false}};
    struct Command
    {
        const char* name;
        int in, out; // the timeline's marks, -1 for none
        int at;      // the frame the command is given at, -1 for the state's own
        std::function<void()> run;
    };
    const Command commands[] = {
        {"F6", -1, -1, -1,
         [&] {
             s_window->fixSelectedToBack();
         }},
        {"F6 over 8 to 12", 8, 12, -1,
         [&] {
             s_window->fixSelectedToBack();
         }},
        {"F8", -1, -1, -1,
         [&] {
             s_window->fixSelectedToFront();
         }},
        {"F8 over 8 to 14", 8, 14, -1,
         [&] {
             s_window->fixSelectedToFront();
         }},
        {"F8 to the last frame", -1, -1, -1,
         [&] {
             s_window->fixSelectedToFrontFrames(false, false);
         }},
        {"F7", -1, -1, -1,
         [&] {
             s_window->fixSelectedToCurrentFrame();
         }},
        {"F7 over 8 to 14", 8, 14, -1,
         [&] {
             s_window->fixSelectedToCurrentFrame();
         }},
        {"Ctrl+F7", -1, -1, -1,
         [&] {
             s_window->invalidateSelectedAtCurrentFrame();
         }},
        {"Ctrl+F8", -1, -1, -1,
         [&] {
             s_window->invalidateSelectedToFrontFrames();
         }},
        {"Ctrl+F8 over 8 to 14", 8, 14, -1,
         [&] {
             s_window->invalidateSelectedToFrontFrames();
         }},
        {"Ctrl+F6", -1, -1, -1,
         [&] {
             s_window->invalidateSelectedToBackFrames();
         }},
        {"F11 of 9 to 13 at 40", 9, 13, 40,
         [&] {
             s_window->copyFrameInAndFrameOutToCurrentFrame(false);
         }},
        {"F11 of 9 to 13 at 2", 9, 13, 2,
         [&] {
             s_window->copyFrameInAndFrameOutToCurrentFrame(false);
         }},
        {"Ctrl+F3 of 9 to 13 at 30", 9, 13, 30,
         [&] {
             s_window->reverseCopyFrameInAndFrameOutToCurrentFrame(false);
         }},
        {"Ctrl+F4 of 9 to 13 at 20", 9, 13, 20,
         [&] {
             s_window->moveFrameInAndFrameOutToCurrentFrame(false);
         }},
        {"Ctrl+F4 of 9 to 13 at 11", 9, 13, 11,
         [&] {
             s_window->moveFrameInAndFrameOutToCurrentFrame(false);
         }},
        {"F2", 5, 15, -1,
         [&] {
             s_window->interpolateToCurrentFrame();
         }},
        {"stretch of 9 to 13 at 20", 9, 13, 20,
         [&] {
             s_window->strechInterpolateToCurrentFrame();
         }},
        {"insert frames 9 to 11", 9, 11, -1,
         [&] {
             s_window->insertFrameOnCurrentFrameIndex();
         }},
        {"remove frames 9 to 11", 9, 11, -1,
         [&] {
             s_window->removeFrameOnCurrentFrameIndex();
         }},
        {"Delete", -1, -1, -1,
         [&] {
             canvas->onDeleteActionTriggered();
         }},
    };

    // The sequences first found: the frames 0 to 49 each command leaves the square shown on
    // ('+') and hidden on ('-').
    const std::map<std::pair<std::string, std::string>, std::string> found = {
        {{"drawn at frame 12", "F6"}, std::string(50, '+')},
        {{"drawn at frame 12", "F6 over 8 to 12"}, std::string(8, '-') + std::string(42, '+')},
        {{"moved from frame 0 to 24", "Ctrl+F8"}, std::string(50, '+')},
        {{"moved from frame 0 to 24", "Ctrl+F7"}, std::string(50, '+')},
        {{"hidden on frames 10 to 12", "F11 of 9 to 13 at 40"},
         std::string(10, '+') + "---" + std::string(28, '+') + "---" + std::string(6, '+')},
    };
    // Reads the first corner, while the commands are given the second one. The trail therefore
    // shows whether a point that was not selected followed along.
    const auto shownFrames = [](const C2DMesh* shape) {
        std::string frames;
        for (int f = 0; f < kSquareFrames; ++f)
            frames += shownKey(shape->vertices.front(), f).hidden ? '-' : '+';
        return QString::fromStdString(frames);
    };

    drawn->currentFrame = 0;
    canvas->clearSelection();
    C2DMesh* drawnSquare = canvas->cubicRender->createMesh();
    for (const QPointF& at : corners)
        drawnSquare->addVertex(float(at.x()), float(at.y()), nullptr, -1);
    canvas->drawnMeshes()->append(drawnSquare);
    if (!canvas->editionMode)
        canvas->toggleEditionMode();
    // The last shape of the pen, also once the drawing is reopened.
    const auto square = [&] {
        // Goes through the whole list without a break, as the last match is wanted, and gives null
        // when the pen has no shape.
        C2DMesh* last = nullptr;
        for (C2DMesh* mesh : *canvas->drawnMeshes())
            if (mesh->tool == canvas->cubicRender)
                last = mesh;
        return last;
    };
    // Editing the control points gives each corner its handle mesh; keySquare and the selections
    // below depend on all four.
    canvas->selectMeshPoints(square(), false, false, false);
    canvas->editSelectedControlPoints();
    ASSERT_EQ(square()->vertices.size(), 4u);
    ASSERT_EQ(square()->handleMeshes.size(), 4u);

    for (const State& state : states) {
        for (const Selection& selection : selections) {
            for (const Command& command : commands) {
                SCOPED_TRACE(std::string(state.name) + ", " + selection.name + ", " + command.name);
                // Looked up in every round, since the drawing is reopened at the end of each one
                // and the former pointer is gone.
                C2DMesh* shape = square();
                ASSERT_NE(shape, nullptr);
                ASSERT_EQ(shape->handleMeshes.size(), 4u);
                // The keys are written anew, so a round does not start from what the command
                // before it left.
                keySquare(shape, corners, state.hiddenFrom, state.hiddenTo, state.moving,
                          state.keyCount);
                s_window->clearKeyFrameSelection();
                if (command.in >= 0) {
                    drawn->currentFrame = command.in;
                    s_window->defineSelectedToFrameIn();
                    drawn->currentFrame = command.out;
                    s_window->defineSelectedToFrameOut();
                }
                // Set after the marks, which are made by moving the current frame; -1 means the
                // command is given at the frame of the state.
                drawn->currentFrame = command.at >= 0 ? command.at : state.current;
                // Gives the command that shows up to the last frame reached a known end, frame 30.
                drawn->lastFrame = 30;
                // The live pose has to be that of the current frame, because commands may store it
                // in the keys.
                for (C2DMesh* mesh : *canvas->drawnMeshes())
                    mesh->loadKeyFrame(drawn->currentFrame, false);
                canvas->clearSelection();
                C2DVertex* corner = shape->vertices[1];
                if (selection.withCorner)
                    canvas->selectVertex(corner, false);
                // The two handle points are selected in both selections, as a click on the corner
                // would do; only the corner itself differs.
                for (C2DVertex* h : corner->handleMesh->vertices)
                    canvas->selectVertex(h, false);

                command.run();
                // The shape must still be there and be the same mesh, also after Delete; this is
                // asserted before its handles are counted.
                ASSERT_EQ(square(), shape);
                EXPECT_EQ(shape->handleMeshes.size(), 4u);
                EXPECT_EQ(partlyShownFault(canvas, shape).toStdString(), "");
                const auto expected = found.find({state.name, command.name});
                // Some of the listed trails can be followed by hand: copying frames 9 to 13,
                // hidden on 10 to 12, to frame 40 gives hidden frames 41 to 43; showing back over
                // 8 to 12 a square drawn at 12 leaves only frames 0 to 7 hidden.
                if (selection.withCorner && expected != found.end()) {
                    EXPECT_EQ(shownFrames(shape).toStdString(), expected->second);
                }

                canvas->clearSelection();
                // Saved and opened again, because a fault in the live meshes can be hidden until
                // the keys are read from the file. The next round goes on with the reopened
                // drawing.
                canvas->loadDrawn(saveDrawingAs(canvas, folder, "whole.lmv"));
                ASSERT_NE(square(), nullptr);
                EXPECT_EQ(partlyShownFault(canvas, square()).toStdString(), "") << "reopened";
            }
        }
    }
    s_window->clearKeyFrameSelection();
    canvas->clearSelection();
    // By now this is the square of the last reopened file, so it is looked up once more before it
    // is removed.
    removeMeshes(canvas, {square()});
    drawn->currentFrame = 0;
}
