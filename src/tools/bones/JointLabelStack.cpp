/*
 * Places the boxes one after another in the given order, testing each against the already shifted
 * boxes before it, so a later label never moves an earlier one.
 */
#include "JointLabelStack.h"

#include <algorithm>

std::vector<int> stackJointLabels(const std::vector<QRect>& labels, int lineStep, int maxLines)
{
    // Own place first, then a line above, a line below, two above, and so on.
    std::vector<int> candidates{0};
    // With lineStep 12 and maxLines 2 the candidates are 0, -12, 12, -24, 24.
    for (int line = 1; line <= maxLines; ++line) {
        candidates.push_back(-line * lineStep);
        candidates.push_back(line * lineStep);
    }
    std::vector<QRect> placed;
    std::vector<int> shifts;
    placed.reserve(labels.size());
    shifts.reserve(labels.size());
    for (const QRect& label : labels) {
        const auto isFree = [&](int shift) {
            const QRect moved = label.translated(0, shift);
            return std::none_of(placed.begin(), placed.end(),
                                [&](const QRect& other) { return other.intersects(moved); });
        };
        const auto found = std::find_if(candidates.begin(), candidates.end(), isFree);
        const int shift = found == candidates.end() ? 0 : *found;
        // A label without a free place is recorded too, so later labels still avoid it.
        placed.push_back(label.translated(0, shift));
        shifts.push_back(shift);
    }
    return shifts;
}
