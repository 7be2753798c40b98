/*
 * Checks the static trait table of the canvas tools by walking the kinds and comparing
 * toolTraits() with expectations written out here, with no canvas or window. One test compares
 * yes/no answers, a second pins creation order, class names and numeric ids, and the third checks
 * how firstKindWithId() resolves a stored id. The second supports the other two: enum values
 * double as indexes into the table, and ids shared by several tools resolve by that order.
 */
#include "canvas/ToolId.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

using K = ToolKind;

// Casts each index below kToolCount to a ToolKind, so the set is complete only while the enum
// values run from 0 without gaps.
std::set<ToolKind> allKinds()
{
    std::set<ToolKind> kinds;
    for (std::size_t i = 0; i < kToolCount; ++i)
        kinds.insert(static_cast<ToolKind>(i));
    return kinds;
}

// One trait under test. Only deviations from the base answer are stored, so a newly added tool is
// expected to give the base answer in every row until it is listed as an exception.
struct TraitRow
{
    const char* name;
    std::function<bool(const ToolTraits&)> get;
    bool base;
    std::set<ToolKind> exceptions; // the kinds answering the opposite of base
};

} // namespace

// The answers as the tool table lists them: a base answer and the tools that answer otherwise.
TEST(ToolTraits, EachTraitDiffersFromItsBaseAnswerOnlyForTheListedTools)
{
    // Adding or changing a tool means going through these rows: a kind missing from a list is
    // still checked, against the base answer.
    const std::vector<TraitRow> rows = {
        {"hasPenSettings", [](auto& t) { return t.hasPenSettings; }, true, {K::Selection}},
        {"hasContourColor",
         [](auto& t) { return t.hasContourColor; },
         true,
         {K::Brush, K::FreeHandBrush, K::BucketFill, K::Eraser}},
        {"hasFillColor", [](auto& t) { return t.hasFillColor; }, true, {K::Eraser}},
        {"isBrushStrokeTool",
         [](auto& t) { return t.isBrushStrokeTool; },
         false,
         {K::Brush, K::FreeHandBrush, K::Eraser}},
        {"isShapeTool",
         [](auto& t) { return t.isShapeTool; },
         true,
         {K::Brush, K::FreeHandBrush, K::Eraser, K::Dummy, K::Image, K::Importer, K::Pan, K::Staple,
          K::Zoom}},
        {"isControlPointTool", [](auto& t) { return t.isControlPointTool; }, false, {K::Dummy}},
        {"isStapleTool", [](auto& t) { return t.isStapleTool; }, false, {K::Staple}},
        {"hasPainterOverlay",
         [](auto& t) { return t.hasPainterOverlay; },
         false,
         {K::Bones, K::Selection, K::Staple}},
        {"canDrawWithoutTexture",
         [](auto& t) { return t.canDrawWithoutTexture; },
         false,
         {K::Pen, K::FreeHandPen, K::Selection}},
        {"hasBrushPresets",
         [](auto& t) { return t.hasBrushPresets; },
         false,
         {K::Pen, K::FreeHandPen, K::Brush, K::FreeHandBrush}},
        {"hasControlPoints",
         [](auto& t) { return t.hasControlPoints; },
         false,
         {K::Pen, K::FreeHandPen, K::Brush, K::FreeHandBrush, K::Eraser}},
        {"isSavedInDocument",
         [](auto& t) { return t.isSavedInDocument; },
         true,
         {K::Importer, K::Pan, K::Zoom}},
        {"selectsWholeMeshOnClick",
         [](auto& t) { return t.selectsWholeMeshOnClick; },
         false,
         {K::Image, K::Staple}},
        {"hasPenTransparencyProperty",
         [](auto& t) { return t.hasPenTransparencyProperty; },
         false,
         {K::Image, K::Staple}},
        {"fillsWhenFillColorSet",
         [](auto& t) { return t.fillsWhenFillColorSet; },
         true,
         {K::Brush, K::FreeHandBrush, K::Eraser}},
        {"supportsLiveShapes",
         [](auto& t) { return t.supportsLiveShapes; },
         false,
         {K::Pen, K::Brush}},
        {"acceptsColorDrops", [](auto& t) { return t.acceptsColorDrops; }, false, {K::BucketFill}},
        {"listensToEdits", [](auto& t) { return t.listensToEdits; }, true, {K::Dummy, K::Image}},
    };
    for (const TraitRow& row : rows) {
        for (ToolKind kind : allKinds()) {
            // A listed kind flips the base. For isShapeTool the base is true, so Zoom, which is
            // listed, must answer false, and Pen, which is not, must answer true.
            const bool expected = row.exceptions.count(kind) ? !row.base : row.base;
            EXPECT_EQ(row.get(toolTraits(kind)), expected)
                << row.name << " of " << toolTraits(kind).className;
        }
    }
}

// The position in this list is the enum value, so reordering the enum fails here even when the
// traits themselves are unchanged. Ids may repeat: 100 and 101 each appear twice, 0 and -1 three
// times.
TEST(ToolTraits, KindsAreInCreationOrderWithTheirIds)
{
    const std::vector<std::pair<const char*, int>> expected = {
        {"CCubicMeshRender", 100},         {"CBrushMeshRender", 101},
        {"CSelectionMeshRender", 0},       {"CFreeHandCubicMeshRender", 100},
        {"CFreeHandBrushMeshRender", 101}, {"CEraserMeshRender", 102},
        {"CBucketFillMeshRender", 0},      {"CSpatulaMeshRender", 0},
        {"CImporterMeshRender", -1},       {"CDummyMeshRender", 1001},
        {"CImageMeshRender", 8798},        {"CStapleMeshRender", 8799},
        {"CZoomMeshRender", -1},           {"CPanMeshRender", -1},
        {"CBonesMeshRender", 8899},
    };
    // Must stop the test on a mismatch, since the loop below indexes expected up to kToolCount.
    ASSERT_EQ(expected.size(), kToolCount);
    for (std::size_t i = 0; i < kToolCount; ++i) {
        const ToolTraits& traits = toolTraits(static_cast<ToolKind>(i));
        // A table row put in the wrong place would otherwise hand one tool the traits of another.
        EXPECT_EQ(static_cast<std::size_t>(traits.kind), i);
        EXPECT_STREQ(traits.className, expected[i].first);
        EXPECT_EQ(toInt(traits.id), expected[i].second) << traits.className;
    }
}

// Documents bind meshes to the first tool in creation order that carries their stored id.
TEST(ToolTraits, StoredIdsBindToThePointClickToolOfTheirFamily)
{
    // Where tools share an id, the earliest created one is expected. Id 0 belongs to the
    // selection, bucket fill and spatula tools, and must give Selection; -1 must give Importer,
    // ahead of Zoom and Pan.
    const std::vector<std::pair<int, ToolKind>> bindings = {
        {100, K::Pen},     {101, K::Brush},  {102, K::Eraser},  {1001, K::Dummy},  {8798, K::Image},
        {8799, K::Staple}, {8899, K::Bones}, {0, K::Selection}, {-1, K::Importer},
    };
    for (const auto& [id, kind] : bindings) {
        // Zoom is the expected result of no row, so a lookup that reports success without writing
        // its result still fails.
        ToolKind found = K::Zoom;
        ASSERT_TRUE(firstKindWithId(id, &found)) << id;
        EXPECT_EQ(found, kind) << id;
    }
    // Neither id may match a tool. With no match expected, there is no result to receive and the
    // out pointer is null.
    EXPECT_FALSE(firstKindWithId(kFreeHandPenSettingId, nullptr));
    EXPECT_FALSE(firstKindWithId(7, nullptr));
}
