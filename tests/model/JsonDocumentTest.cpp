/*
 * Feeds JSON drawings to CDrawn::open and checks the document that results. The helpers build the
 * text from the inside out: keys go into points, points into shapes, shapes into a root object,
 * which the test fixture writes to a temporary file and opens. Opening either replaces the drawing
 * or adds to it, depending on the replace flag. Refused text must leave the open drawing
 * untouched, while accepted text has its numbers brought into range and its handle meshes placed
 * by the file's version.
 */
#include "DrawnFixture.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// With editedHandles the two handles lie 5 to the left and right at the point's own height, so a
// point at x 1 has handles at -4 and 6. The pen alpha of 51 is out of 255 and reads as 0.2.
QJsonObject point(double x, double y, QJsonArray keys, bool editedHandles = false)
{
    QJsonObject o{{"x", x},      {"y", y},           {"pen_w", 4.0}, {"pen_angle", 30.0},
                  {"pen_a", 51}, {"keyframes", keys}};
    if (editedHandles) {
        o["isControlPointsEditables"] = true;
        o["cp1x"] = x - 5;
        o["cp1y"] = y;
        o["cp2x"] = x + 5;
        o["cp2y"] = y;
    }
    return o;
}

// Both handles coincide with the key's position.
QJsonObject key(double x, double y)
{
    return {{"x", x}, {"y", y}, {"cp1x", x}, {"cp1y", y}, {"cp2x", x}, {"cp2y", y}};
}

QJsonObject shape(int kind, QJsonArray points, bool opaque = true)
{
    return {{"obj_kind", kind}, {"obj_opaque", opaque}, {"obj_points", points}};
}

// Puts the shapes into a single frame. Version 0 means that the version entry is left out
// altogether, not written as 0.
QJsonObject document(int version, QJsonArray shapes, QJsonArray groups = {})
{
    QJsonObject root{{"frames_data", QJsonArray{QJsonObject{{"objs_data", shapes}}}},
                     {"groups_data", groups},
                     {"drawn_width", 800},
                     {"drawn_height", 600},
                     {"drawn_frame_rate", 12}};
    if (version)
        root["drawn_version"] = version;
    return root;
}

class JsonDocument : public ::testing::Test
{
protected:
    bool open(const QByteArray& text, bool replace = true)
    {
        const QString path = dir.filePath("old.lmv");
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write(text);
        // Closing flushes the text to disk before the document reads the same path.
        file.close();
        return f.drawn->open(path, replace);
    }
    bool open(const QJsonObject& root, bool replace = true)
    {
        return open(QJsonDocument(root).toJson(), replace);
    }
    int kindAt(int i) const { return f.mesh(i)->tool->toolId; }

    QTemporaryDir dir;
    DrawnFixture f;
};

} // namespace

TEST_F(JsonDocument, TextThatIsNoDocumentIsRefusedAndChangesNothing)
{
    f.addShape({{1, 1}});
    f.drawn->filePath = "/kept.lmv";
    // Some of these are valid JSON: an empty object and an array are refused as well as broken
    // text. The others are objects with one or two values out of bounds, such as a frame rate of 0
    // or a negative width.
    for (const QByteArray& text :
         {QByteArray(), QByteArray("{}"), QByteArray("[1, 2]"), QByteArray("{ not json"),
          QJsonDocument(QJsonObject{{"drawn_frame_rate", 0}}).toJson(),
          QJsonDocument(QJsonObject{{"drawn_width", -3}}).toJson(),
          QJsonDocument(QJsonObject{{"drawn_width", 3000001}}).toJson(),
          QJsonDocument(QJsonObject{{"drawn_frame_start", 1 << 24}, {"drawn_frame_end", 24}})
              .toJson()}) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_FALSE(open(text));
        // Checked after each refusal, so a failed open that had already cleared the shape or taken
        // over the path would show up under the text that caused it.
        EXPECT_EQ(f.meshCount(), 1);
        EXPECT_EQ(f.drawn->filePath, QString("/kept.lmv"));
    }
}

TEST_F(JsonDocument, KeysTakeThePensValuesAndTheFirstKeyIsTheLivePosition)
{
    QJsonObject partial = key(7, 8);
    // A key that lacks x still counts as a key: its x reads as -1 while its y keeps the stored 8.
    partial.remove("x");
    ASSERT_TRUE(
        open(document(0, {shape(100, {point(1, 2, {key(3, 4), partial}), point(9, 9, {})})})));
    EXPECT_EQ(QSize(f.drawn->width, f.drawn->height), QSize(800, 600));
    EXPECT_EQ(f.drawn->frameRate, 12);
    ASSERT_EQ(f.meshCount(), 1);
    const C2DVertex* v = f.mesh(0)->vertices[0];
    ASSERT_EQ(v->keyFrames.size(), 2);
    // The first key at 3 wins over the point's own x of 1.
    EXPECT_FLOAT_EQ(v->x, 3.0f);
    EXPECT_FLOAT_EQ(v->keyFrames[1].x, -1.0f);
    EXPECT_FLOAT_EQ(v->keyFrames[1].y, 8.0f);
    // The keys in this file carry no pen values, so width 4, angle 30 and alpha 51/255 = 0.2 come
    // from the point.
    EXPECT_FLOAT_EQ(v->keyFrames[0].width, 4.0f);
    EXPECT_FLOAT_EQ(v->keyFrames[0].angle, 30.0f);
    EXPECT_FLOAT_EQ(v->keyFrames[0].alpha, 0.2f);
    // A point without keys gets one of its own position and pen, which every frame repeats.
    const C2DVertex* still = f.mesh(0)->vertices[1];
    ASSERT_EQ(still->keyFrames.size(), 1);
    EXPECT_EQ(QPointF(still->keyFrames[0].x, still->keyFrames[0].y), QPointF(9, 9));
    EXPECT_FLOAT_EQ(still->keyFrames[0].width, 4.0f);
    EXPECT_FLOAT_EQ(still->x, 9.0f);
}

// JSON numbers are doubles: 1e39 and 1e308 are numbers there, but beyond a float.
TEST_F(JsonDocument, NumbersBeyondAFloatReadAsFiniteValuesInTheirRange)
{
    for (const double stored : {1e39, -1e39, 1e308}) {
        SCOPED_TRACE(stored);
        QJsonObject p = point(stored, 2, {key(stored, 4)});
        for (const char* pen : {"pen_w", "pen_angle", "pen_s", "pen_n", "pen_pn"})
            p[pen] = stored;
        QJsonObject root = document(0, {shape(100, {p})});
        root["drawn_effects_saturation_value"] = stored;
        ASSERT_TRUE(open(root)); // replaces the drawing the last case opened
        const C2DVertex* v = f.mesh(0)->vertices[0];
        // The sign picks the expected end of the range. Position and angle stop at plus or minus
        // 1e9, width runs from 0, spacement from 1, and saturation from 0 to 2. The limit 1e9 is
        // exact in a float, so plain equality works.
        const bool high = stored > 0;
        EXPECT_EQ(v->x, high ? 1e9f : -1e9f);
        EXPECT_EQ(v->pen->width, high ? 1e9f : 0.0f);
        EXPECT_EQ(v->pen->angle, high ? 1e9f : -1e9f);
        EXPECT_EQ(v->pen->spacement, high ? 1e9f : 1.0f);
        // Stored as numbers, read as whole numbers: beyond an int they read as 0.
        EXPECT_EQ(v->pen->noise, 0.0f);
        EXPECT_EQ(v->keyFrames[0].width, v->pen->width);
        EXPECT_EQ(f.drawn->postEffects.saturationValue(), high ? 2.0f : 0.0f);
    }
}

TEST_F(JsonDocument, HandleMeshesArePlacedAsTheirVersionSays)
{
    // The first point has edited handles and the second has none, so one handle mesh is expected
    // for this shape and none for the plain one.
    const QJsonArray edited{point(1, 1, {key(1, 1)}, true), point(2, 2, {key(2, 2)})};
    const QJsonArray plain{point(5, 5, {key(5, 5)})};

    for (int version : {100, 7}) { // versions below 100 read like 100
        ASSERT_TRUE(open(document(version, {shape(100, edited), shape(100, plain)})));
        ASSERT_EQ(f.meshCount(), 3) << version;
        // Here the handle mesh comes directly after its shape and pushes the plain shape to index
        // 2. Its second point is the right handle, at 1 + 5 = 6.
        EXPECT_EQ(kindAt(1), 1001);
        EXPECT_EQ(f.mesh(1)->joinVertex(), f.mesh(0)->vertices[0]);
        EXPECT_EQ(f.mesh(1)->vertices[1]->x, 6.0f);
    }

    // From version 101 the handle mesh goes behind the shapes instead, so the plain shape keeps
    // index 1.
    ASSERT_TRUE(open(document(101, {shape(100, edited), shape(100, plain)})));
    ASSERT_EQ(f.meshCount(), 3);
    EXPECT_EQ(kindAt(1), 100);
    EXPECT_EQ(kindAt(2), 1001);

    // In version 102 the handle mesh is stored as a shape of its own that names its parent shape
    // and point. None is made from the edited point, so the count is 2, and point 0 loses its
    // edited flag because the stored mesh joins point 1.
    QJsonObject handles = shape(1001, {point(0, 0, {}), point(3, 3, {})});
    handles["obj_join_parent_index"] = 0;
    handles["obj_join_vertex_index"] = 1;
    ASSERT_TRUE(open(document(102, {shape(100, edited), handles})));
    ASSERT_EQ(f.meshCount(), 2);
    EXPECT_EQ(f.mesh(1)->joinVertex(), f.mesh(0)->vertices[1]);
    EXPECT_FALSE(f.mesh(0)->vertices[0]->isControlPointsEditables);
}

TEST_F(JsonDocument, BrushStrokesAreNeverFilledAndSkippedShapesShiftNothing)
{
    // The group counts shapes as the file lists them. Index 2 is the third stored shape, which
    // becomes mesh 1 because the unknown kind 4242 is skipped; looking the index up among the
    // loaded meshes would miss it.
    const QJsonArray groups{QJsonObject{
        {"name", "g"}, {"data", QJsonArray{QJsonObject{{"ptIndex", 0}, {"objIndex", 2}}}}}};
    ASSERT_TRUE(open(document(102,
                              {shape(101, {point(0, 0, {})}, true), shape(4242, {point(1, 1, {})}),
                               shape(100, {point(7, 7, {})})},
                              groups)));
    ASSERT_EQ(f.meshCount(), 2);
    // The file says opaque, but for a stroke of kind 101 that value is overridden.
    EXPECT_FALSE(f.mesh(0)->isOpaque);
    ASSERT_EQ(f.drawn->groups.size(), 1u);
    ASSERT_EQ(f.drawn->groups[0]->vertexCount(), 1);
    EXPECT_EQ(f.drawn->groups[0]->vertices[0], f.mesh(1)->vertices[0]);
}

TEST_F(JsonDocument, ImportKeepsTheOpenDocumentsPageAndShapes)
{
    for (int i = 0; i < 3; ++i)
        f.addShape({{0, 0}});
    f.drawn->width = 321;
    ASSERT_TRUE(open(document(101, {shape(100, {point(1, 1, {key(1, 1)}, true)})}), false));
    EXPECT_EQ(f.drawn->width, 321);
    // Three shapes were there, and the import adds one shape and its handle mesh behind them: 3 +
    // 2 = 5. The width stays at 321 although the file says 800.
    ASSERT_EQ(f.meshCount(), 5);
    EXPECT_EQ(kindAt(3), 100);
    EXPECT_EQ(kindAt(4), 1001);
}
