/*
 * Checks how the resolution list becomes rows of a combo box, how a width and height find their
 * row, and how a long name is shortened for the closed box. The rows come from a list shared by
 * the whole program, which the fixture sets up before a box is built. A change to that list is
 * followed by fillResolutions before the box is asked to select from it.
 */
#include "widgets/CResolutionsComboBox.h"

#include <QFontMetrics>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <gtest/gtest.h>

namespace {

struct ResolutionsComboBox : ::testing::Test
{
    void SetUp() override { initResolutionList(96); }
};

} // namespace

TEST_F(ResolutionsComboBox, HeaderRowThenOneIndentedRowPerEntry)
{
    CResolutionsComboBox box(nullptr);
    ASSERT_EQ(box.count(), 10);
    auto* model = qobject_cast<QStandardItemModel*>(box.model());
    ASSERT_TRUE(model);
    EXPECT_EQ(model->item(0)->text(), "Custom Resolutions");
    EXPECT_FALSE(model->item(0)->flags() & Qt::ItemIsEnabled);
    EXPECT_FALSE(model->item(0)->flags() & Qt::ItemIsSelectable);
    // The header takes row 0, so an entry sits one row below its index: row 3 carries entry 2, and
    // that index is kept under Qt::UserRole.
    EXPECT_EQ(box.itemText(3), "    HD TV (1280x720 px)");
    EXPECT_EQ(box.itemData(3, Qt::UserRole).toInt(), 2);
}

TEST_F(ResolutionsComboBox, SelectPrefersFixedEntriesThenUserDefined)
{
    CResolutionsComboBox box(nullptr);
    QSignalSpy spy(&box, &CResolutionsComboBox::onResolutionChanged);

    box.selectResolution(1920, 1080);
    EXPECT_EQ(box.currentData(Qt::UserRole).toInt(), 1);
    ASSERT_FALSE(spy.isEmpty());
    // The last emission is examined rather than the number of them, so selecting may signal more
    // than once.
    EXPECT_EQ(spy.last().at(0).value<CResolution>().name, "FULL HD (1920x1080 px)");

    setUserDefinedResolution(800, 600);
    box.fillResolutions();
    box.selectResolution(800, 600);
    EXPECT_EQ(box.currentData(Qt::UserRole).toInt(), 0);
    EXPECT_EQ(box.currentText(), "    User defined (800x600 px)");

    // Emptied so that the check below speaks just for the size that matches no entry: such a
    // request leaves the row alone and emits nothing.
    spy.clear();
    const int row = box.currentIndex();
    box.selectResolution(333, 444);
    EXPECT_EQ(box.currentIndex(), row);
    EXPECT_TRUE(spy.isEmpty());

    // 210 mm is 793.7 pixels and 297 mm is 1122.5 pixels at 96 dpi; rounding up would miss the
    // entry.
    box.selectResolution(793, 1122); // A4 at 96 dpi, truncated
    EXPECT_EQ(box.currentData(Qt::UserRole).toInt(), 8);
}

// The closed box is narrower than a user-defined name of a large page: the words go short, the
// size stays whole. A name that fits is shown as it is; a room too small for the size cuts it.
TEST_F(ResolutionsComboBox, ClosedBoxKeepsThePageSizeReadable)
{
    CResolutionsComboBox box(nullptr);
    const QFontMetrics metrics = box.fontMetrics();
    const int room = metrics.horizontalAdvance(QStringLiteral("User defined (1234.5x1000"));
    for (const char* size : {" (3840x2160 px)", " (1234.5x100000 px)", " (84,10 x 118,90 cm)"}) {
        const QString name = QStringLiteral("User defined") + QString::fromLatin1(size);
        const QString shown = CResolutionsComboBox::closedText(name, metrics, room);
        EXPECT_TRUE(shown.endsWith(QString::fromLatin1(size))) << shown.toStdString();
        EXPECT_TRUE(shown.startsWith(QStringLiteral("U"))) << shown.toStdString();
        EXPECT_LE(metrics.horizontalAdvance(shown), room) << shown.toStdString();
    }
    EXPECT_EQ(CResolutionsComboBox::closedText("HD TV (1280x720 px)", metrics, room),
              "HD TV (1280x720 px)");
    // Room for five characters, of which three are required below, so a mark for the cut may use
    // the rest.
    const int tiny = metrics.horizontalAdvance(QStringLiteral("(3840"));
    const QString cut =
        CResolutionsComboBox::closedText("User defined (3840x2160 px)", metrics, tiny);
    EXPECT_TRUE(cut.startsWith(QStringLiteral("(38"))) << cut.toStdString();
    EXPECT_LE(metrics.horizontalAdvance(cut), tiny);
}
