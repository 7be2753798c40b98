// The groups panel on a real canvas document: nesting, join, removal, locks, renames and the
// two trees around undo.
#include "canvas/C2DMeshRender.h"
#include "canvas/CRenderArea.h"
#include "canvas/ICanvasHost.h"
#include "model/C2DMesh.h"
#include "model/C2DVertex.h"
#include "model/CDrawn.h"
#include "model/CMeshList.h"
#include "model/CPen.h"
#include "panels/CGroupItemPanel.h"
#include "panels/CGroupTreeItem.h"
#include "panels/CGroupsTree.h"
#include "panels/CGroupsWidget.h"
#include "panels/CListWidget.h"
#include "widgets/LineBreaks.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGLFormat>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTextDocument>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Passes the canvas's requests about the groups trees on to a real panel, so that an undo in a
// test prepares and swaps the trees as it happens. The panel pointer has to be set before the
// canvas makes such a request, because the overrides use it directly.
class PanelHost : public QWidget, public ICanvasHost
{
public:
    bool isShiftPressed() const override { return shift; }
    void prepareGroupsBackTree() override { panel->prepareBackTree(); }
    void swapGroupsTrees() override { panel->swapTrees(); }
    void checkGroupLockButton(C2DMesh* group) override { panel->checkLockButton(group); }
    void showStatusMessage(const QString& text, int, bool) override { status = text; }

    CGroupsWidget* panel = nullptr;
    bool shift = false;
    QString status;
};

// Answers the next modal dialog of that kind once it is shown.
template <class Dialog>
void answerModal(std::function<void(Dialog*)> answer)
{
    // A modal dialog blocks the code that opens it, so the answer is arranged beforehand. The
    // timer fires inside the dialog's own event loop and looks every 10 ms for a modal widget of
    // the wanted type.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, answer]() {
        if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
            // Stopped before the answer runs, so one call answers one dialog. The timer is deleted
            // later because this code runs inside its own timeout signal.
            timer->stop();
            timer->deleteLater();
            answer(dialog);
        }
    });
    timer->start();
}

void answerInputDialog(std::function<void(QInputDialog*)> answer)
{
    answerModal<QInputDialog>(std::move(answer));
}

// Types `name` into the next input dialog, then keeps the text of the box that follows it.
void typeNameThenKeepTheBoxText(const QString& name, QString* told)
{
    // Both timers run from the start. The type check keeps them apart: the first passes over a
    // message box and the second over an input dialog. The string behind `told` must outlive the
    // box.
    answerInputDialog([name](QInputDialog* d) {
        d->setTextValue(name);
        d->accept();
    });
    answerModal<QMessageBox>([told](QMessageBox* box) {
        *told = box->text();
        box->accept();
    });
}

QStringList rowNames(QTreeWidgetItem* item)
{
    // Column 1 holds the group's name; column 0 carries the row's widget with the buttons.
    QStringList names{item->text(1)};
    for (int i = 0; i < item->childCount(); ++i)
        for (const QString& name : rowNames(item->child(i)))
            names << QLatin1String("  ") + name;
    // Each level of recursion puts two spaces in front, so a grandchild ends up with four and a
    // flat list still shows the nesting.
    return names;
}

QStringList treeShape(CGroupsTree* tree)
{
    QStringList names;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        names << rowNames(tree->topLevelItem(i));
    return names;
}

QAbstractButton* lockButtonOf(CGroupsTree* tree, QTreeWidgetItem* item)
{
    auto* panel = qobject_cast<CGroupItemPanel*>(tree->itemWidget(item, 0));
    // Null means the row has no widget in column 0. Item widgets do not move along with a row that
    // is taken out and put back, so the tests use this to see that they were made again.
    return panel ? panel->lockButton() : nullptr;
}

// Sets up a canvas document with one shape of six points, point i at (i, i), and a groups panel
// attached to it as host and as view. Tests name points by their index in that shape.
class GroupsPanel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        canvas = new CRenderArea(&host, QGLFormat::defaultFormat());
        canvas->createDocument();
        drawn = canvas->drawn;
        panel = std::make_unique<CGroupsWidget>(nullptr);
        panel->resize(345, 600);
        // The host needs the panel before a test changes groups, as the canvas reaches the trees
        // through it.
        host.panel = panel.get();
        drawn->setGroupsView(panel.get());
        tool = std::make_unique<C2DMeshRender>(canvas, ToolKind::Pen);
        shape = tool->createMesh();
        CPen pen;
        for (int i = 0; i < 6; ++i)
            shape->addVertex(float(i), float(i), &pen, -1);
        drawn->meshes()->append(shape);
    }

    void TearDown() override
    {
        // The drawing lets go of the panel before the panel is destroyed; otherwise it would keep
        // a pointer to a dead view while the canvas is deleted.
        drawn->setGroupsView(nullptr);
        panel.reset();
        delete canvas;
    }

    // Creates a group from points of the shape, given by index. Call it before an undo: `shape` is
    // the pointer from SetUp, and undo rebuilds the shapes.
    C2DMesh* group(const QString& name, std::initializer_list<int> points)
    {
        C2DMesh* g = drawn->createGroup(nullptr, name, true);
        for (int p : points)
            g->appendVertex(shape->vertices[size_t(p)]);
        return g;
    }

    // Asked for anew each time, because an undo swaps the trees and a stored pointer would then
    // mean the emptied one.
    CGroupsTree* tree() const { return panel->activeTree(); }
    QTreeWidgetItem* row(C2DMesh* g) const { return tree()->findGroupItem(g); }
    size_t commits() const { return drawn->commits().size(); }

    PanelHost host;
    CRenderArea* canvas = nullptr;
    CDrawn* drawn = nullptr;
    std::unique_ptr<CGroupsWidget> panel;
    std::unique_ptr<C2DMeshRender> tool;
    C2DMesh* shape = nullptr;
};

} // namespace

TEST_F(GroupsPanel, GroupSelectedNestsRowsAndOneUndoShowsTheFormerTreeOnTheOtherTree)
{
    C2DMesh* arm = group("Arm", {0});
    C2DMesh* leg = group("Leg", {1});
    group("Head", {2});
    row(arm)->setSelected(true);
    row(leg)->setSelected(true);
    const size_t before = commits();
    CGroupsTree* shown = panel->shownTree();

    answerInputDialog([](QInputDialog* d) {
        d->setTextValue("Body");
        d->accept();
    });
    tree()->onGroupSelectedGroupsActionTriggered();

    // The new group comes last at the top level with the selected rows below it in their former
    // order; Head was not selected and stays where it was.
    EXPECT_EQ(treeShape(tree()), (QStringList{"Head", "Body", "  Arm", "  Leg"}));
    EXPECT_EQ(commits(), before + 1);
    EXPECT_EQ(host.status, QString("All selected groups were grouped to Body"));
    ASSERT_NE(lockButtonOf(tree(), row(arm)), nullptr);

    canvas->undo(false);
    // The undo fills the other tree with the former rows and brings it to the front, and the tree
    // shown before is left empty.
    EXPECT_NE(panel->shownTree(), shown);
    EXPECT_EQ(panel->activeTree(), panel->shownTree());
    EXPECT_EQ(shown->topLevelItemCount(), 0);
    EXPECT_EQ(treeShape(tree()), (QStringList{"Arm", "Leg", "Head"}));
    // The groups are read from the drawing again, since the pointers from before the undo may no
    // longer be its groups.
    for (C2DMesh* g : drawn->groups)
        EXPECT_NE(lockButtonOf(tree(), row(g)), nullptr);
}

TEST_F(GroupsPanel, JoinMergesTheSubtreeOnceAndOneUndoBringsEveryGroupBack)
{
    group("Arm", {0, 1});
    group("Hand", {1, 2});
    group("Leg", {4});
    // Hand under Arm; Hand also selected, so it is reached twice.
    tree()->restoreTreeState({{true, 0, {{false, 1, {}}}}, {false, 2, {}}}, true);
    tree()->topLevelItem(0)->setSelected(true);
    tree()->topLevelItem(0)->child(0)->setSelected(true);
    const size_t before = commits();

    answerInputDialog([](QInputDialog* d) {
        d->setTextValue("Arm");
        d->accept();
    });
    tree()->onJoinSelectedGroupsActionTriggered();

    ASSERT_EQ(drawn->groups.size(), 2u);
    // The joined group is put at the end, after Leg, so it has index 1.
    C2DMesh* joined = drawn->groups[1];
    EXPECT_EQ(joined->name, QString("Arm"));
    // Arm has points 0 and 1, Hand 1 and 2. Point 1 is in both and must appear once in the result.
    EXPECT_EQ(joined->vertices, (std::vector<C2DVertex*>{shape->vertices[0], shape->vertices[1],
                                                         shape->vertices[2]}));
    EXPECT_EQ(treeShape(tree()), (QStringList{"Leg", "Arm"}));
    EXPECT_EQ(commits(), before + 1);

    canvas->undo(false);
    ASSERT_EQ(drawn->groups.size(), 3u);
    EXPECT_EQ(treeShape(tree()), (QStringList{"Arm", "  Hand", "Leg"}));
    // Undo brings back the open state of the row as well as the nesting.
    EXPECT_TRUE(tree()->topLevelItem(0)->isExpanded());
}

TEST_F(GroupsPanel, DeletingAGroupKeepsTheRowsOfTheGroupsBelowIt)
{
    C2DMesh* spot = group("Spotlight", {0});
    C2DMesh* hand = group("Hand", {1});
    hand->locked = true;
    // Hand hangs below the group about to be deleted, so removing that row with its children would
    // lose Hand from the tree.
    tree()->restoreTreeState({{true, 0, {{false, 1, {}}}}}, true);

    drawn->deleteGroup(spot);

    EXPECT_EQ(treeShape(tree()), (QStringList{"Hand"}));
    QAbstractButton* lock = lockButtonOf(tree(), row(hand));
    ASSERT_NE(lock, nullptr);
    EXPECT_TRUE(lock->isChecked());
    // The lookup by group must lead to the button now in the row, not to one from before the row
    // moved.
    EXPECT_EQ(tree()->lockButtonForGroup(hand), lock);
}

TEST_F(GroupsPanel, RestoreSkipsNodesOutsideTheGroupsAndKeepsTheirChildren)
{
    group("Arm", {0});
    C2DMesh* hand = group("Hand", {1});
    hand->locked = true;
    // With two groups, 99 and -1 point at nothing. Node 99 is passed over and its child Hand goes
    // to the nearest valid parent, Arm; node -1 has no children and just disappears.
    tree()->restoreTreeState({{true, 0, {{true, 99, {{false, 1, {}}}}}}, {false, -1, {}}}, true);

    EXPECT_EQ(treeShape(tree()), (QStringList{"Arm", "  Hand"}));
    EXPECT_TRUE(tree()->topLevelItem(0)->isExpanded());
    EXPECT_FALSE(row(hand)->isExpanded());
    EXPECT_TRUE(lockButtonOf(tree(), row(hand))->isChecked());
    // What is read back is the cleaned state, without the two nodes that were skipped.
    EXPECT_EQ(tree()->captureTreeState(), (QVector<CGroupTreeNode>{{true, 0, {{false, 1, {}}}}}));

    // Without clearing, an empty state changes nothing; with it, nothing is left.
    tree()->restoreTreeState({}, false);
    EXPECT_EQ(tree()->topLevelItemCount(), 1);
    tree()->restoreTreeState({}, true);
    EXPECT_EQ(tree()->topLevelItemCount(), 0);
    EXPECT_EQ(tree()->lockButtonForGroup(hand), nullptr);
}

TEST_F(GroupsPanel, LockingAParentLocksEveryGroupBelowInOneUndoStep)
{
    C2DMesh* arm = group("Arm", {0});
    C2DMesh* hand = group("Hand", {1});
    C2DMesh* finger = group("Finger", {2});
    // Finger is locked before the click, so the undo has to bring back a mixed state and cannot
    // simply unlock the subtree.
    finger->locked = true;
    finger->applyGroupLock();
    tree()->restoreTreeState({{true, 0, {{true, 1, {{false, 2, {}}}}}}}, true);
    const size_t before = commits();

    lockButtonOf(tree(), row(arm))->click();

    for (C2DMesh* g : {arm, hand, finger}) {
        EXPECT_TRUE(g->locked) << g->name.toStdString();
        EXPECT_TRUE(lockButtonOf(tree(), row(g))->isChecked());
    }
    // The lock reaches the points of the groups, not just their flags and buttons.
    EXPECT_TRUE(shape->vertices[0]->locked && shape->vertices[1]->locked);
    EXPECT_EQ(commits(), before + 1);

    canvas->undo(false);
    ASSERT_EQ(drawn->groups.size(), 3u);
    // Indices follow the order of creation: Arm, Hand, Finger. Arm and Hand are open again, Finger
    // keeps its earlier lock.
    EXPECT_FALSE(drawn->groups[0]->locked);
    EXPECT_FALSE(drawn->groups[1]->locked);
    EXPECT_TRUE(drawn->groups[2]->locked);
    EXPECT_FALSE(drawn->meshes()->at(0)->vertices[0]->locked); // undo rebuilt the shapes
}

TEST_F(GroupsPanel, RenameNumbersSeveralRowsInSelectionOrderAndUsesOneNameAsTyped)
{
    C2DMesh* arm = group("Arm", {0});
    C2DMesh* leg = group("Leg", {1});
    // Leg is selected first and so gets number 1, although Arm stands above it and is the row
    // passed to the rename.
    row(leg)->setSelected(true);
    row(arm)->setSelected(true);
    panel->onTreeGroupRenamed("Limb", static_cast<CGroupTreeItem*>(row(arm)));
    EXPECT_EQ(leg->name, QString("Limb1"));
    EXPECT_EQ(arm->name, QString("Limb2"));
    EXPECT_EQ(row(arm)->text(1), QString("Limb2"));

    tree()->clearSelection();
    // With a single row selected the name is taken as typed, without a number.
    row(leg)->setSelected(true);
    panel->onTreeGroupRenamed("Shin", static_cast<CGroupTreeItem*>(row(leg)));
    EXPECT_EQ(leg->name, QString("Shin"));
}

// A name too long for its row is cut there; its tool tip holds it whole, as it was made and as
// it was renamed.
TEST_F(GroupsPanel, ARowsToolTipHoldsItsGroupsWholeName)
{
    const QString longName = "Arm" + QString(246, 'e') + "nd";
    C2DMesh* arm = group(longName, {0});
    C2DMesh* leg = group("Leg", {1});
    auto tipOf = [this](C2DMesh* group) {
        QTextDocument tip;
        // The tip is rich text, so it is turned back into plain text, and line breaks are dropped
        // before the comparison.
        tip.setHtml(row(group)->data(1, Qt::ToolTipRole).toString());
        return withoutLineBreaks(tip.toPlainText());
    };
    EXPECT_EQ(tipOf(arm), longName);
    row(leg)->setSelected(true);
    panel->onTreeGroupRenamed("Shin" + longName, static_cast<CGroupTreeItem*>(row(leg)));
    EXPECT_EQ(tipOf(leg), "Shin" + longName);
}

TEST_F(GroupsPanel, AddAndRemoveButtonsMoveTheCanvasSelectionIntoAndOutOfGroups)
{
    C2DMesh* arm = group("Arm", {0});
    C2DMesh* leg = group("Leg", {});
    leg->locked = true;
    row(arm)->setSelected(true); // selects Arm's points on the canvas
    // The canvas selection is now points 0 and 3, the first from Arm's row and the second added by
    // hand.
    canvas->selectionMesh->appendVertex(shape->vertices[3]);
    host.shift = true;
    panel->onTreeItemAddButtonClick(static_cast<CGroupTreeItem*>(row(leg)));
    // The click on Leg's button also reaches Arm, whose row is selected: Arm gains point 3 and
    // does not list point 0 twice. Leg receives both points.
    EXPECT_EQ(arm->vertices, (std::vector<C2DVertex*>{shape->vertices[0], shape->vertices[3]}));
    EXPECT_EQ(leg->vertices, (std::vector<C2DVertex*>{shape->vertices[0], shape->vertices[3]}));
    // Leg is locked, so a point that joins it becomes locked too.
    EXPECT_TRUE(shape->vertices[3]->locked);
    EXPECT_TRUE(canvas->selectionMesh->vertices.empty());

    // Taking the points out of the locked group frees them.
    host.shift = false;
    // Adding emptied the selection, so point 3 has to be selected again.
    canvas->selectionMesh->appendVertex(shape->vertices[3]);
    panel->onTreeItemRemoveButtonClick(static_cast<CGroupTreeItem*>(row(leg)));
    EXPECT_EQ(leg->vertices, (std::vector<C2DVertex*>{shape->vertices[0]}));
    // Without Shift the removal touches Leg alone. Arm still holds point 3 but is not locked, so
    // the point becomes free.
    EXPECT_EQ(arm->vertices.size(), 2u);
    EXPECT_FALSE(shape->vertices[3]->locked);
}

TEST_F(GroupsPanel, SelectingARowSelectsThePointsOfItsSubtree)
{
    group("Arm", {0});
    group("Hand", {1, 2});
    tree()->restoreTreeState({{false, 0, {{false, 1, {}}}}}, true);
    const size_t before = commits();
    tree()->topLevelItem(0)->setSelected(true);
    EXPECT_EQ(commits(), before + 1);
    // One point of Arm and two of Hand, which is reached through its parent even though the row is
    // collapsed.
    EXPECT_EQ(canvas->selectionMesh->vertices.size(), 3u);
}

TEST_F(GroupsPanel, ResizingColumnZeroOfOneTreeResizesTheOther)
{
    panel->shownTree()->setColumnWidth(0, 120);
    auto* stack = qobject_cast<QStackedWidget*>(panel->shownTree()->parentWidget());
    ASSERT_NE(stack, nullptr);
    // Before a swap, widget 0 is the hidden tree. If it were the shown one, the check below would
    // compare a tree with itself.
    auto* other = qobject_cast<CGroupsTree*>(stack->widget(0));
    EXPECT_EQ(other->columnWidth(0), 120);
}

TEST_F(GroupsPanel, GroupsListAsksBeforeErasingAndIgnoresAnEmptyRenameOrAForeignGroup)
{
    C2DMesh* arm = group("Arm", {0});
    arm->locked = true;
    CListWidget list(nullptr);
    list.appendGroup(arm);
    ASSERT_EQ(list.rowCount(), 1);
    EXPECT_TRUE(list.lockButton(arm)->isChecked());
    std::vector<C2DMesh*> erased;
    QObject::connect(&list, &CListWidget::onItemDeleted, [&](C2DMesh* g) { erased.push_back(g); });
    auto* erase = qobject_cast<QPushButton*>(list.cellWidget(0, 0));
    ASSERT_NE(erase, nullptr);

    // The answer is set up before the click, because click() does not return until the question is
    // closed.
    answerModal<QMessageBox>([](QMessageBox* box) { box->done(QMessageBox::No); });
    erase->click();
    EXPECT_TRUE(erased.empty());
    answerModal<QMessageBox>([](QMessageBox* box) { box->done(QMessageBox::Yes); });
    erase->click();
    // Yes only emits the signal with the group. The row itself stays until removeGroup() is
    // called, which is why the list still counts one row further down.
    EXPECT_EQ(erased, std::vector<C2DMesh*>{arm});

    QSignalSpy renamed(&list, &CListWidget::onGroupRenamed);
    // Renaming works on the current row, so one has to be chosen first.
    list.setCurrentCell(0, 6);
    QString told;
    typeNameThenKeepTheBoxText(QString(), &told);
    list.onRenameGroupActionTriggered();
    EXPECT_EQ(renamed.count(), 0);
    EXPECT_TRUE(told.contains("name is missing")) << told.toStdString();

    C2DMesh foreign(nullptr);
    // A group without a row here leaves the list as it was.
    list.removeGroup(&foreign);
    EXPECT_EQ(list.rowCount(), 1);
    list.removeGroup(arm);
    EXPECT_EQ(list.rowCount(), 0);
    EXPECT_EQ(list.lockButton(arm), nullptr);
}

// Each place of the panel that takes a typed group name refuses one of only spaces in words.
TEST_F(GroupsPanel, ABlankGroupNameIsRefusedInWordsAndChangesNothing)
{
    C2DMesh* arm = group("Arm", {0});
    group("Leg", {1});
    CListWidget list(nullptr);
    list.appendGroup(arm);
    list.setCurrentCell(0, 6);
    QSignalSpy listRenamed(&list, &CListWidget::onGroupRenamed);
    int treeRenamed = 0;
    // Connected to the tree that is active now; nothing in this test swaps the trees.
    QObject::connect(tree(), &CGroupsTree::onGroupRenamed, [&] { ++treeRenamed; });
    // Choosing the row takes a snapshot of its own, before any name is asked for.
    tree()->setCurrentItem(row(arm));
    row(arm)->setSelected(true);
    struct Place
    {
        const char* name;
        std::function<void()> run;
    };
    const Place places[] = {
        {"rename in the tree",
         [&] {
             tree()->onRenameGroupActionTriggered();
         }},
        {"group selected groups",
         [&] {
             tree()->onGroupSelectedGroupsActionTriggered();
         }},
        {"rename in the list",
         [&] {
             list.onRenameGroupActionTriggered();
         }},
    };
    const QStringList before = treeShape(tree());
    // Counted after the row was chosen, so that the snapshot of the selection is not taken for one
    // of the rename.
    const size_t steps = commits();
    for (const Place& place : places) {
        // A fresh string for each place, so a message from the one before cannot satisfy the
        // check.
        QString told;
        typeNameThenKeepTheBoxText("   ", &told);
        place.run();
        EXPECT_TRUE(told.contains("names nothing")) << place.name << ": " << told.toStdString();
        EXPECT_EQ(treeShape(tree()), before) << place.name;
        EXPECT_EQ(commits(), steps) << place.name;
    }
    EXPECT_EQ(listRenamed.count(), 0);
    EXPECT_EQ(treeRenamed, 0);
}

TEST_F(GroupsPanel, SpotUpReplacesTheSpotlightByOneAroundTheChosenGroup)
{
    C2DMesh* arm = group("Arm", {0, 1});
    group("Leg", {2});
    canvas->selectionMesh->appendVertex(shape->vertices[0]);
    canvas->toggleSpotlight(false); // an older spotlight around point 0
    ASSERT_TRUE(canvas->hasSpotlight());
    canvas->editionMode = true;

    panel->onTreeGroupSpotUp(static_cast<CGroupTreeItem*>(row(arm)));

    const QVector<C2DMesh*> spots = drawn->groupsByName("Spotlight");
    ASSERT_EQ(spots.size(), 1);
    EXPECT_TRUE(spots[0]->locked);
    // The spotlight group holds the points outside the chosen group: six less Arm's 0 and 1 leaves
    // 2 to 5. Being locked, it locks those and leaves Arm's points free to edit.
    EXPECT_EQ(spots[0]->vertices.size(), 4u);
    EXPECT_FALSE(shape->vertices[0]->locked || shape->vertices[1]->locked);
    EXPECT_TRUE(shape->vertices[2]->locked && shape->vertices[5]->locked);
    // The group was made by the canvas and not by a click in the tree, yet it needs a row whose
    // lock button shows it as locked.
    QAbstractButton* lock = tree()->lockButtonForGroup(spots[0]);
    ASSERT_NE(lock, nullptr);
    EXPECT_TRUE(lock->isChecked());
}
