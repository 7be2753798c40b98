#include "widgets/CResolutionsComboBox.h"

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
    EXPECT_EQ(spy.last().at(0).value<CResolution>().name, "FULL HD (1920x1080 px)");

    setUserDefinedResolution(800, 600);
    box.fillResolutions();
    box.selectResolution(800, 600);
    EXPECT_EQ(box.currentData(Qt::UserRole).toInt(), 0);
    EXPECT_EQ(box.currentText(), "    User defined (800x600 px)");

    spy.clear();
    const int row = box.currentIndex();
    box.selectResolution(333, 444);
    EXPECT_EQ(box.currentIndex(), row);
    EXPECT_TRUE(spy.isEmpty());

    box.selectResolution(793, 1122); // A4 at 96 dpi, truncated
    EXPECT_EQ(box.currentData(Qt::UserRole).toInt(), 8);
}
