#include "tools/bones/JointLabelStack.h"

#include <gtest/gtest.h>

// Two legs and the body start at one hip; a hand far off; a toe label overlapping its ankle's.
TEST(JointLabelStack, LabelsAtOneSpotStackUpAndFreeLabelsKeepTheirPlace)
{
    const int line = 23;
    const std::vector<QRect> labels = {
        QRect(100, 100, 80, 20), // Body at the hip
        QRect(100, 100, 90, 20), // LeftLeg at the same hip
        QRect(100, 100, 90, 20), // RightLeg at the same hip
        QRect(400, 100, 90, 20), // a hand far off
        QRect(150, 90, 90, 20),  // a joint near the hip: its place and both next lines are taken
    };
    const std::vector<int> shifts = stackJointLabels(labels, line);
    EXPECT_EQ(shifts, (std::vector<int>{0, -line, line, 0, -2 * line}));
    for (size_t i = 0; i < labels.size(); ++i)
        for (size_t j = i + 1; j < labels.size(); ++j)
            EXPECT_FALSE(
                labels[i].translated(0, shifts[i]).intersects(labels[j].translated(0, shifts[j])))
                << i << " covers " << j;
}

TEST(JointLabelStack, ALabelWithNoFreePlaceNearItKeepsItsOwn)
{
    const std::vector<QRect> labels(5, QRect(0, 0, 50, 20));
    EXPECT_EQ(stackJointLabels(labels, 20, 1), (std::vector<int>{0, -20, 20, 0, 0}));
}
