// Keeps the joint labels of edition mode readable. Each label sits just above its joint; joints
// at one spot (two legs from one hip, arms from one shoulder) or close together would write
// their names over each other, so a label that would cover one placed before it moves a line up,
// then a line down, then two up or two down.
#pragma once

#include <QRect>
#include <vector>

// The vertical shift in pixels (a multiple of lineStep) of each label box, given in drawing
// order. A label that finds no free place within maxLines lines either way keeps its own place:
// a name written further off would seem to belong to another joint.
std::vector<int> stackJointLabels(const std::vector<QRect>& labels, int lineStep, int maxLines = 2);
