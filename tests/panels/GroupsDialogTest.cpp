// The group-name dialog: matching typed names, walking the list, accepting.
#include "panels/CGroupsDialog.h"

#include <QLineEdit>
#include <QListWidget>

#include <gtest/gtest.h>

namespace {

QStringList selectedNames(const CGroupsDialog& dialog)
{
    QStringList names;
    for (QListWidgetItem* item : dialog.listWidget()->selectedItems())
        names << item->text();
    names.sort();
    return names;
}

} // namespace

TEST(GroupsDialog, TypingSelectsTheExactNameBeforeAPrefixAndClearsOnNoMatch)
{
    CGroupsDialog dialog("d", {"Arms", "Abdomen", "ab"}, true, false);
    dialog.lineEdit()->setText("a");
    EXPECT_EQ(selectedNames(dialog), (QStringList{"Arms"}));
    dialog.lineEdit()->setText("ab");
    EXPECT_EQ(selectedNames(dialog), (QStringList{"ab"}));
    dialog.lineEdit()->setText("zz");
    EXPECT_TRUE(selectedNames(dialog).isEmpty());
    dialog.apply();
    EXPECT_EQ(dialog.groupName(), QString("zz"));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST(GroupsDialog, AnEmptyFieldAcceptsTheFirstNameOrNothing)
{
    CGroupsDialog dialog("d", {"Arms", "Legs"}, false, false);
    dialog.lineEdit()->setText("L");
    dialog.lineEdit()->clear();
    dialog.apply();
    EXPECT_EQ(dialog.groupName(), QString("Arms"));

    CGroupsDialog empty("d", {}, true, true);
    EXPECT_TRUE(empty.isLockedChecked());
    empty.apply();
    EXPECT_TRUE(empty.groupName().isEmpty());
}

TEST(GroupsDialog, UpAndDownWalkTheListAndFillTheFieldOnlyAfterTheFirstStep)
{
    CGroupsDialog dialog("d", {"Arms", "Legs", "Head"}, true, false);
    dialog.lineEdit()->setText("zz");
    dialog.onSelectPriorGroup();
    EXPECT_EQ(selectedNames(dialog), (QStringList{"Head"}));
    EXPECT_EQ(dialog.lineEdit()->text(), QString("zz"));
    dialog.onSelectPriorGroup();
    EXPECT_EQ(dialog.lineEdit()->text(), QString("Legs"));
    dialog.onSelectNextGroup();
    dialog.onSelectNextGroup();
    EXPECT_TRUE(selectedNames(dialog).isEmpty());
    EXPECT_EQ(dialog.lineEdit()->text(), QString("Head"));
}

// A space at a name's end is seen by nobody: "Body_2 " made a second group that looked exactly
// like the group "Body_2". The name is kept without it, so it names that group.
TEST(GroupsDialog, ANameIsKeptWithoutTheSpacesAtItsEnds)
{
    CGroupsDialog dialog("d", {"Body_2"}, true, false);
    dialog.lineEdit()->setText(" Body_2 \t");
    dialog.apply();
    EXPECT_EQ(dialog.groupName(), QString("Body_2"));
}
