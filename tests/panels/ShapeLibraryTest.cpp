// The shape library panel and the shape importer that inserts or merges its shapes.
#include "ToolCanvasFixture.h"

#include "model/CLumevoraSettings.h"
#include "panels/CRendererSettingsPanelForImporter.h"
#include "panels/CShapeThumbWidgetItem.h"
#include "panels/CToolPanelFactory.h"
#include "tools/importer/CImporterMeshRender.h"
#include "tools/importer/CMergedImportingDialog.h"
#include "tools/selection/CSelectionMeshRender.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFontMetrics>
#include <QMessageBox>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// Answers the next modal box or dialog with the given function.
template <typename Dialog, typename Answer>
void answerNext(Answer answer)
{
    // Call this before the code that opens the dialog, which blocks until it is answered. The zero
    // timer then fires inside the dialog's own event loop. If the active modal widget isn't of
    // type Dialog, the function isn't called and the dialog stays open.
    QTimer::singleShot(0, [answer] {
        if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget()))
            answer(dialog);
    });
}

void writePicture(const QString& path, int width, int height)
{
    QImage picture(width, height, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    // A failed ASSERT leaves this helper, not the test that called it.
    ASSERT_TRUE(picture.save(path));
}

// Makes an empty file, which is enough where shapes are just listed or deleted; inserting one
// needs a real document from saveSquareShape().
void touch(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

} // namespace

// Gives each test a library folder of its own, so that shapes written by one don't show up in
// another. The panel is reached through the importer tool, and after files change on disk a test
// has to call reloadShapes() before it looks at the table.
class ShapeLibrary : public ToolCanvasTest
{
protected:
    static void SetUpTestSuite()
    {
        // This static function hides the one in the base class, so that one has to be called by
        // name.
        ToolCanvasTest::SetUpTestSuite();
        CToolPanelFactory::install();
        if (!CLumevoraSettings::instance)
            CLumevoraSettings::createInstance();
    }

    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // Set before the base class sets up the canvas and before a panel is fetched, so that the
        // panel lists this folder.
        CLumevoraSettings::instance->setShapesFolder(folder.path());
        ToolCanvasTest::SetUp();
    }

    void TearDown() override
    {
        for (C2DMeshRender* t : canvas->tools)
            if (t->panel) {
                // Panels go before the base class tears down the canvas and its tools. The pointer
                // is cleared so that the tool isn't left pointing at a deleted panel.
                delete t->panel->widget();
                t->panel = nullptr;
            }
        ToolCanvasTest::TearDown();
    }

    CImporterMeshRender* importer() const
    {
        return static_cast<CImporterMeshRender*>(tool(ToolKind::Importer));
    }
    CRendererSettingsPanelForImporter* panel() const
    {
        return static_cast<CRendererSettingsPanelForImporter*>(importer()->settingsPanel());
    }
    QString path(const QString& name) const { return folder.path() + "/" + name; }
    // Reads the table row by row, left to right. A cell without a card gives null from the cast
    // and is passed over.
    QStringList namesInTable() const
    {
        QStringList names;
        QTableWidget* table = panel()->shapesTable();
        for (int row = 0; row < table->rowCount(); ++row)
            for (int column = 0; column < table->columnCount(); ++column)
                if (auto* item =
                        qobject_cast<CShapeThumbWidgetItem*>(table->cellWidget(row, column)))
                    names << item->name();
        return names;
    }

    // A library shape: a square of the pen tool, 40 document units wide, saved by the program's
    // own writer and then removed from the drawing.
    void saveSquareShape(const QString& name)
    {
        C2DMesh* square = tool(ToolKind::Pen)->createMesh();
        for (const QPointF& p : {QPointF(0, 0), QPointF(40, 0), QPointF(40, 40), QPointF(0, 40)})
            square->addVertex(float(p.x()), float(p.y()), nullptr, -1);
        meshes().append(square);
        // The path is lent to the drawing for the save and cleared afterwards, so that the drawing
        // isn't left tied to the library file.
        canvas->drawn->filePath = path(name + ".lmv");
        ASSERT_TRUE(canvas->drawn->saveAs());
        canvas->drawn->filePath.clear();
        canvas->deleteMesh(square, false);
        // A shape's picture lies beside its document under the same base name.
        writePicture(path(name + ".png"), 40, 40);
        panel()->reloadShapes();
    }

    // Deletes the directory and its files when the test object is destroyed.
    QTemporaryDir folder;
};

TEST_F(ShapeLibrary, ShapesAreListedByNameIgnoringCaseTwoPerRowFirstCurrent)
{
    for (const char* name : {"b", "A", "c"})
        touch(path(QString::fromLatin1(name) + ".lmv"));
    panel()->reloadShapes();
    QTableWidget* table = panel()->shapesTable();
    // The row count fits count / 2 + 1 in whole numbers: three shapes give 2 rows, and four give 3
    // further down.
    EXPECT_EQ(table->rowCount(), 2);
    EXPECT_EQ(namesInTable(), (QStringList{"A", "b", "c"}));
    EXPECT_EQ(table->cellWidget(1, 1), nullptr);
    EXPECT_EQ(panel()->currentShapeFile(), path("A.lmv"));

    touch(path("d.lmv"));
    panel()->reloadShapes();
    EXPECT_EQ(table->rowCount(), 3); // an even count leaves an empty last row
    EXPECT_EQ(table->cellWidget(2, 0), nullptr);
}

TEST_F(ShapeLibrary, ThumbnailsFitTheCardKeepingTheirShape)
{
    // The card leaves 100 x 90 for the picture, and the tighter side decides the scale. 300 x 150
    // shrinks by 3 to 100 x 50; 150 x 300 by 0.3 to 45 x 90. 8000 x 1 would come out 0.0125 high,
    // so a side is kept at 1 pixel at least.
    const struct
    {
        int width, height;
        QSize shown;
    } cases[] = {{300, 150, {100, 50}},
                 {150, 300, {45, 90}},
                 {200, 200, {90, 90}},
                 {8000, 1, {100, 1}},
                 {1, 8000, {1, 90}}};
    for (const auto& c : cases) {
        const QString shape = path(QStringLiteral("pic%1x%2.lmv").arg(c.width).arg(c.height));
        // Cuts the four characters of ".lmv" and puts ".png" in their place, the name under which
        // the card looks for its picture.
        writePicture(shape.left(shape.size() - 4) + ".png", c.width, c.height);
        const CShapeThumbWidgetItem item(QStringLiteral("pic"), shape, nullptr);
        EXPECT_EQ(item.thumbnail().size(), c.shown) << c.width << "x" << c.height;
    }
    const CShapeThumbWidgetItem withoutPicture(QStringLiteral("none"), path("none.lmv"), nullptr);
    EXPECT_TRUE(withoutPicture.thumbnail().isNull());
}

TEST_F(ShapeLibrary, ANameWiderThanItsCardIsShortenedInsteadOfCut)
{
    const QString longName = QStringLiteral("a very long shape name that will not fit");
    for (const QString& name : {QStringLiteral("star"), longName}) {
        CShapeThumbWidgetItem card(name, path(name + ".lmv"), nullptr);
        card.resize(150, 150);
        const QString shown = card.shownName();
        // 12 of the 150 pixels are margin, so the text has 138. Character 0x2026 below is the
        // ellipsis that marks a shortened name.
        EXPECT_LE(QFontMetrics(card.font()).horizontalAdvance(shown), 150 - 12) << qPrintable(name);
        if (name == longName)
            EXPECT_TRUE(shown.startsWith("a very") && shown.endsWith(QChar(0x2026)))
                << qPrintable(shown);
        else
            EXPECT_EQ(shown, name);
    }
}

TEST_F(ShapeLibrary, DeletingTheCurrentShapeAsksThenRemovesDocumentAndPicture)
{
    touch(path("Star.lmv"));
    writePicture(path("Star.png"), 10, 10);
    touch(path("Tree.lmv"));
    panel()->reloadShapes();

    // Queued before onDeleteItem(), which doesn't return until the box is answered. An answer
    // serves one box, so the second deletion queues its own.
    answerNext<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::No)->click(); });
    panel()->onDeleteItem();
    // Answering No must leave both the document and its picture.
    EXPECT_TRUE(QFile::exists(path("Star.lmv")));
    EXPECT_TRUE(QFile::exists(path("Star.png")));

    answerNext<QMessageBox>([](QMessageBox* box) {
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Delete shape"));
        box->button(QMessageBox::Yes)->click();
    });
    panel()->onDeleteItem();
    EXPECT_FALSE(QFile::exists(path("Star.lmv")));
    EXPECT_FALSE(QFile::exists(path("Star.png")));
    // The table is refreshed by the deletion itself, and the next shape becomes the current one.
    EXPECT_EQ(namesInTable(), QStringList{"Tree"});
    EXPECT_EQ(panel()->currentShapeFile(), path("Tree.lmv"));
}

TEST_F(ShapeLibrary, ClickingACardMakesTheImporterCurrent)
{
    saveSquareShape(QStringLiteral("square"));
    auto* card = qobject_cast<CShapeThumbWidgetItem*>(panel()->shapesTable()->cellWidget(0, 0));
    ASSERT_NE(card, nullptr);
    // Emits what a click on the card would send: its name and its file.
    emit card->onSelected(card->name(), card->fileName());
    EXPECT_EQ(canvas->currentTool(), importer());
}

TEST_F(ShapeLibrary, ClickWithoutAShapeDoesNothing)
{
    // The folder is empty, so the importer has no current shape to insert.
    canvas->setCurrentTool(importer());
    click(importer(), 200, 200);
    EXPECT_EQ(meshes().count(), 0);
    EXPECT_FALSE(importer()->isScalePending);
    EXPECT_FALSE(canvas->editionMode);
}

TEST_F(ShapeLibrary, ClickInsertsTheShapeCentredAndSelectedInEditionModeThenAMoveScalesIt)
{
    saveSquareShape(QStringLiteral("square"));
    // Saving the shape worked on this same drawing. Clearing its commits lets the count of 1 below
    // stand for the insert alone.
    canvas->drawn->clearCommits();
    canvas->setCurrentTool(importer());
    auto* selection = static_cast<CSelectionMeshRender*>(tool(ToolKind::Selection));
    // Just the press, without click(), because the insert hands control to the selection tool
    // before the button is released.
    press(importer(), 300, 200);
    // The release of the inserting click reaches the tool that is current by then.
    canvas->currentTool()->onMouseRelease(300, 200, ToolButton::Left);

    ASSERT_EQ(meshes().count(), 1);
    C2DMesh* inserted = meshes().at(0);
    EXPECT_EQ(inserted->tool, tool(ToolKind::Pen)); // the tool the file recorded
    EXPECT_EQ(canvas->selectionMesh->vertices, inserted->vertices);
    // The centre comes back in whole units, hence the tolerance of 1.
    const QPoint centre = canvas->selectionCenter(false);
    EXPECT_NEAR(centre.x(), 300, 1);
    EXPECT_NEAR(centre.y(), 200, 1);
    EXPECT_TRUE(canvas->editionMode);
    EXPECT_EQ(canvas->currentTool(), selection);
    EXPECT_TRUE(importer()->isScalePending);
    EXPECT_EQ(canvas->drawn->commits().size(), 1u);

    // Leaving edition mode gives the importer back its moves: the first one scales the shape.
    canvas->toggleEditionMode();
    ASSERT_EQ(canvas->currentTool(), importer());
    // The pending scale starts with this move: the importer passes control to the selection tool,
    // which scales both directions and the pen size, and drops its pending flag.
    move(importer(), 320, 200);
    EXPECT_TRUE(canvas->editionMode);
    EXPECT_EQ(canvas->currentTool(), selection);
    EXPECT_TRUE(selection->scaling);
    EXPECT_TRUE(selection->scaleHorizontally && selection->scaleVertically);
    EXPECT_TRUE(selection->scalePenSize);
    EXPECT_FALSE(importer()->isScalePending);
    const float insertedX = meshes().at(0)->vertices[0]->x;
    move(selection, 400, 200);
    click(selection, 400, 200);
    // Asserted so that the undo check below can't pass on a shape that never changed.
    ASSERT_NE(meshes().at(0)->vertices[0]->x, insertedX);

    // One undo for the scale, one for the insert, which was one step too.
    canvas->undo(false);
    ASSERT_EQ(meshes().count(), 1);
    EXPECT_EQ(meshes().at(0)->vertices[0]->x, insertedX);
    canvas->undo(false);
    EXPECT_EQ(meshes().count(), 0);
    // With both steps undone the drawing is back where its commits were cleared, so it counts as
    // unmodified.
    EXPECT_FALSE(canvas->drawn->isModified());
}

TEST_F(ShapeLibrary, ShiftClickAsksMergeOptionsAndCancelChangesNothing)
{
    saveSquareShape(QStringLiteral("square"));
    canvas->setCurrentTool(importer());
    // Sets the state of a held Shift key and mouse button, which the end of the test expects to be
    // reset.
    host->shift = true;
    canvas->mouseDown = true;
    QStringList shown;
    // Capturing by reference works because the dialog runs and closes inside press(), while the
    // list is still alive.
    answerNext<CMergedImportingDialog>([&shown](CMergedImportingDialog* dialog) {
        const auto texts = [&] {
            return dialog->invalidateOldSkinCheckBox()->text() + " | " +
                   dialog->invalidateOldGroupsCheckBox()->text();
        };
        // Records the title, then the two check box labels as the dialog opens, after choosing
        // Hide and after going back to Morph. The labels have to follow the radio buttons.
        shown << dialog->windowTitle() << texts();
        dialog->hideRadioButton()->setChecked(true);
        shown << texts();
        dialog->morphRadioButton()->setChecked(true);
        shown << texts();
        dialog->reject();
    });
    press(importer(), 300, 200);

    EXPECT_EQ(shown, (QStringList{"Import and Merge Content",
                                  "Morph bones skins into new ones | Morph current objects into "
                                  "new ones",
                                  "Hide current bones skins | Hide current objects that share "
                                  "same groups",
                                  "Morph bones skins into new ones | Morph current objects into "
                                  "new ones"}));
    EXPECT_EQ(meshes().count(), 0);
    EXPECT_FALSE(importer()->isScalePending);
    // The dialog swallowed both releases.
    EXPECT_FALSE(host->shift);
    EXPECT_FALSE(canvas->mouseDown);
}

TEST_F(ShapeLibrary, AcceptedMergeImportsTheChosenFrameWithoutPendingScale)
{
    saveSquareShape(QStringLiteral("square"));
    canvas->setCurrentTool(importer());
    host->shift = true;
    // Accepts the dialog with the options it opens with.
    answerNext<CMergedImportingDialog>([](CMergedImportingDialog* dialog) { dialog->accept(); });
    press(importer(), 300, 200);
    EXPECT_EQ(meshes().count(), 1);
    // A plain click leaves a scale waiting for the next move; a merge must not.
    EXPECT_FALSE(importer()->isScalePending);
}

// A shape put in at a later frame stands where it was put on every frame, with the motion its
// file brings and its handle points with it: moved at that frame alone, it stood at its stored
// place on the others.
TEST_F(ShapeLibrary, AShapeInsertedAtALaterFrameStandsWhereItWasPutAndKeepsItsMotion)
{
    C2DMesh* square = tool(ToolKind::Pen)->createMesh();
    meshes().append(square);
    for (const QPointF& p : {QPointF(0, 0), QPointF(40, 0), QPointF(40, 40), QPointF(0, 40)})
        square->addVertex(float(p.x()), float(p.y()), nullptr, -1);
    C2DVertex* corner = square->vertices[0];
    corner->setControlPointsEditables(true);
    // The corner stands at (0, 0), so this handle point is 10 to the right and 10 up from it. The
    // check at the end looks for that same offset.
    corner->cp2 = C2DPoint{10, -10};
    corner->syncHandleVertices();
    // Frame f of the file shows the square f to the right.
    for (int frame = 0; frame <= 60; ++frame) {
        canvas->drawn->setCurrentFrame(frame);
        for (C2DVertex* v : square->vertices)
            v->x += frame == 0 ? 0.0f : 1.0f;
        // Control points are stored as positions, not as offsets from the vertex, so they have to
        // be moved along with it.
        corner->cp1.x += frame == 0 ? 0.0f : 1.0f;
        corner->cp2.x += frame == 0 ? 0.0f : 1.0f;
        corner->syncHandleVertices();
    }
    canvas->drawn->setCurrentFrame(0);
    canvas->drawn->filePath = path("keyed.lmv");
    ASSERT_TRUE(canvas->drawn->saveAs());
    canvas->drawn->filePath.clear();
    canvas->deleteMesh(square, false);
    // Empties the drawing, so that the meshes searched below come from the insert.
    while (!meshes().empty())
        canvas->deleteMesh(meshes().at(0), false);
    writePicture(path("keyed.png"), 40, 40);
    panel()->reloadShapes();

    canvas->drawn->frameEnd = 60;
    canvas->drawn->setCurrentFrame(30);
    canvas->setCurrentTool(importer());
    press(importer(), 300, 200);
    canvas->currentTool()->onMouseRelease(300, 200, ToolButton::Left);
    // The insert brings a handle mesh as well as the square, so meshes of a control point tool are
    // skipped.
    C2DMesh* inserted = nullptr;
    for (C2DMesh* mesh : meshes())
        if (!(mesh->tool && mesh->tool->isControlPointTool()))
            inserted = mesh;
    ASSERT_NE(inserted, nullptr);
    // Where the corner stands at frame 30, the frame of the insert. The other frames are measured
    // from here.
    const QPointF put = inserted->vertices[0]->pos();
    ASSERT_TRUE(inserted->vertices[0]->isControlPointsEditables);
    ASSERT_NE(inserted->vertices[0]->handleMesh, nullptr);
    C2DVertex* handle = inserted->vertices[0]->handleMesh->vertices[1];
    // The two ends of the motion, the frame of the insert and its neighbours on both sides.
    for (int frame : {0, 29, 30, 31, 60}) {
        canvas->drawn->setCurrentFrame(frame);
        EXPECT_FALSE(inserted->isHiddenAtFrame(frame)) << "frame " << frame;
        const QPointF at = inserted->vertices[0]->pos();
        // The file moves the square by 1 a frame, so the corner is expected 30 to the left at
        // frame 0, 1 to the left at 29 and 30 to the right at 60.
        EXPECT_EQ(at, put + QPointF(frame - 30, 0)) << "frame " << frame;
        EXPECT_EQ(handle->pos() - at, QPointF(10, -10)) << "frame " << frame;
    }
}
