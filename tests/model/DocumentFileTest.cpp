/*
 * Checks CDrawn's document files from both sides: the bytes a save writes, and what an open makes
 * of current, older, damaged and imported ones. Documents come either from a DrawnFixture that is
 * filled and saved, or from OldDocumentBytes, which builds the stream field by field for a given
 * version. They pass through real files in a temporary directory, and the second argument of open
 * chooses between replacing the document (true) and importing into it (false). The binary stream
 * has no field names, so builder calls must keep the file's order: textures, meshes, groups, tree,
 * settings.
 */
#include "DrawnFixture.h"
#include "OldDocumentBytes.h"

#include "model/C2DKeyFrame.h"
#include "model/CDrawnReader.h"
#include "model/CGroupTreeNode.h"
#include "model/CTexture.h"
#include "model/IDrawnAudio.h"
#include "model/IGroupsView.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>

namespace {

// A file that cannot be opened gives an empty array, just like an empty file. A test that compares
// two contents must therefore also check that they are not empty.
QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces what the file held. The bytes are on disk on return, because QFile closes in its
// destructor, so a caller may open the path at once. The ASSERT leaves this function alone: after
// a failure the calling test goes on.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A key whose handles lie one unit to each side at the same height: keyAt(11, 12) has them at (10,
// 12) and (12, 12). The width of 2 differs on purpose from the pen width of 3 that vertexWith
// sets, so a test can tell which of the two a reader took.
OldKey keyAt(double x, double y, double width = 2.0)
{
    OldKey key;
    key.x = x;
    key.y = y;
    key.cp1x = x - 1;
    key.cp1y = y;
    key.cp2x = x + 1;
    key.cp2y = y;
    key.width = width;
    key.angle = 15;
    key.alpha = 0.5;
    return key;
}

// The point stands where its first key does, or at (0, 0) without keys, in which case the caller
// sets x and y itself.
OldVertex vertexWith(std::vector<OldKey> keys, bool hasPen = true)
{
    OldVertex v;
    v.x = keys.empty() ? 0 : keys[0].x;
    v.y = keys.empty() ? 0 : keys[0].y;
    v.hasPen = hasPen;
    v.penWidth = 3.0;
    // Has to come after x and y are taken from keys[0], since the move leaves the parameter
    // without its keys.
    v.keys = std::move(keys);
    return v;
}

// One shape of two points with two keys each, in the given version.
QByteArray oneShapeDocument(int version, int kind = 100, bool opaque = true, bool hidden = true)
{
    OldDocumentBytes doc(version);
    doc.noTextures();
    doc.meshCount(1);
    OldKey second = keyAt(11, 12);
    second.hidden = hidden;
    // The first point has two keys, the second of them hidden on request; the second point has a
    // single key. The tests read the first point to see how a version treats its fields.
    doc.mesh(kind, opaque, {vertexWith({keyAt(1, 2), second}), vertexWith({keyAt(5, 6)})});
    doc.noGroups();
    doc.emptyTree();
    // The last argument holds the frame markers as pairs of frame and type: type 2 at frame 3 and
    // type 1 at frame 9. Both types differ from 0, so a reader that ignores the stored type shows.
    doc.settings(640, 480, 24, 0, {{3, 2}, {9, 1}});
    return doc.bytes();
}

// Gives each test an empty directory of its own and one slot for a document opened from bytes.
// Tests that need a second document, or want to keep one across several opens, make their own
// DrawnFixture.
class DocumentFile : public ::testing::Test
{
protected:
    QString path(const QString& name) const { return dir.filePath(name); }

    // Opens bytes written to a file of that name in a fresh document.
    bool openBytes(const QByteArray& bytes, const QString& name = "doc.lmv")
    {
        writeFile(path(name), bytes);
        // Replaces the fixture of an earlier call, so nothing of the previous document can pass
        // for a result of this open. Mesh and point pointers taken from the old reader are dead
        // from here on.
        reader = std::make_unique<DrawnFixture>();
        return reader->drawn->open(path(name), true);
    }

    // Declared before reader, so it is destroyed after it: the directory still exists while the
    // document is torn down.
    QTemporaryDir dir;
    // Null until openBytes has run.
    std::unique_ptr<DrawnFixture> reader;
};

// A document with something of every kind the file holds.
void fillDocument(DrawnFixture& f, const QString& audioPath)
{
    CDrawn& d = *f.drawn;
    C2DMesh* shape = f.addShape({{10.125f, 20.5f}, {30.3f, 40.7f}, {50, 10}});
    shape->isClosed = true;
    shape->fillColor = QColor(1, 2, 3, 4);
    shape->foregroundColor = QColor(5, 6, 7, 8);
    shape->noiseScalesWithWidth = 0;
    C2DMesh* stroke = f.addShape({{0, 0}, {1.1f, 2.2f}}, 101);
    stroke->isOpaque = true;
    for (C2DVertex* v : stroke->vertices) {
        v->pen->texture = d.textureByName("brush2");
        v->pen->textureName = "brush2";
    }
    shape->addBrush(stroke);
    shape->vertices[1]->brushFrozen = true;
    shape->vertices[1]->frozenStampValues = {3, 1, 4};
    shape->vertices[2]->setControlPointsEditables(true);
    // The edit made while frame 6 is current has to end up in that frame's key, and going back to
    // frame 0 has to bring back the first position. After reopening, x is therefore 10.125 on the
    // point and 99.9 in keyFrames[6].
    d.setCurrentFrame(6);
    shape->vertices[0]->x = 99.9f;
    d.setCurrentFrame(0);

    C2DMesh* a = d.createGroup(shape, "outline", true);
    a->locked = true;
    C2DMesh* b = d.createGroup(stroke, "stroke", true);
    // Tree nodes name groups by their position in d.groups, so both groups must exist before the
    // tree is restored. The stroke's group (1) becomes a child of the outline's group (0), which
    // makes the nesting and the expanded flag visible after a reload.
    QVector<CGroupTreeNode> tree(1);
    tree[0].groupIndex = 0;
    tree[0].expanded = true;
    tree[0].children.resize(1);
    tree[0].children[0].groupIndex = 1;
    d.groupsView()->restoreTreeState(tree, true);

    d.width = 1280;
    d.height = 720;
    d.backgroundColor = QColor(9, 9, 9);
    d.gridEnabled = true;
    d.gridLineWidth = 2.5f;
    d.gridColor = QColor(1, 100, 200, 50);
    d.snapScale = 8.0;
    d.gridSize = QSize(16, 32);
    d.postEffects.setSaturationEnabled(true);
    d.postEffects.setSaturationValue(1.3f);
    d.postEffects.setGlareEnabled(true);
    d.postEffects.setBrightThreshold(0.33f);
    d.frameStart = 2;
    d.frameEnd = 48;
    d.frameRate = 12;
    d.pngSequenceName = "walk";
    d.spriteSheetColumnCount = 5;
    d.videoCodec = 1;
    d.videoSSAA = true;
    // Set on the document and not on its first track; after reading, tracks[0] is expected to hold
    // the same markers.
    d.keyFrames = {{0, 0}, {6, 3}};
    d.tracks[0].name = "Body";
    d.tracks.append(CTrack::named("Arm"));
    d.tracks[1].group = b;
    d.tracks[1].keyFrames = {{4, 1}};
    // As in writeFile, a failure here skips the rest of this function but does not stop the test
    // that called it.
    ASSERT_TRUE(d.audio()->load(audioPath));
    d.audio()->setOffset(0.75f);
}

} // namespace

TEST_F(DocumentFile, SavedDocumentReadsBackTheSame)
{
    const QString clip = path("voice.wav");
    writeFile(clip, "RIFF");
    {
        DrawnFixture f;
        fillDocument(f, clip);
        f.drawn->commitDrawn();
        // Given without an extension, so that save has to add one and keep the full name in
        // filePath and the window title.
        f.drawn->filePath = path("scene");
        ASSERT_TRUE(f.drawn->save());
        EXPECT_EQ(f.drawn->filePath, path("scene.lmv"));
        EXPECT_FALSE(f.drawn->hasCommits());
        EXPECT_EQ(f.host.title(), "Lumevora - " + path("scene.lmv"));
    }
    // QDataStream writes a QString as big-endian UTF-16, two bytes a character. The search for the
    // clip's name further down therefore uses 17 bytes: the nine characters of voice.wav with the
    // eight zero bytes between them.
    const QByteArray bytes = contentOf(path("scene.lmv"));
    EXPECT_TRUE(bytes.startsWith("LMV22"));

    DrawnFixture f;
    ASSERT_TRUE(f.drawn->open(path("scene.lmv"), true));
    CDrawn& d = *f.drawn;
    ASSERT_EQ(f.meshCount(), 3); // the shape, the stroke and a handle mesh
    C2DMesh* shape = f.mesh(0);
    C2DMesh* stroke = f.mesh(1);
    EXPECT_TRUE(shape->isClosed);
    EXPECT_EQ(shape->fillColor, QColor(1, 2, 3, 4));
    EXPECT_EQ(shape->foregroundColor, QColor(5, 6, 7, 8));
    EXPECT_EQ(shape->noiseScalesWithWidth, 0);
    EXPECT_TRUE(stroke->isOpaque);
    EXPECT_EQ(shape->brushes, std::vector<C2DMesh*>{stroke});
    // Exact comparison is right here even for values such as 40.7f: a float widened to double in
    // the file and narrowed again gives the same float.
    EXPECT_EQ(shape->vertices[0]->x, 10.125f);
    EXPECT_EQ(shape->vertices[1]->y, 40.7f);
    EXPECT_EQ(shape->vertices[0]->keyFrames[6].x, 99.9f);
    EXPECT_TRUE(shape->vertices[1]->brushFrozen);
    EXPECT_EQ(shape->vertices[1]->frozenStampValues, QVector<int>({3, 1, 4}));
    // The third mesh was never added by hand. It comes from making the control points of the
    // shape's third point editable, and it must find its way back to that very point.
    EXPECT_EQ(f.mesh(2)->joinVertex(), shape->vertices[2]);
    EXPECT_TRUE(shape->vertices[2]->isControlPointsEditables);
    EXPECT_EQ(stroke->vertices[0]->pen->texture, d.textureByName("brush2"));

    ASSERT_EQ(d.groups.size(), 2u);
    EXPECT_EQ(d.groups[0]->name, QString("outline"));
    EXPECT_EQ(d.groups[0]->vertexCount(), 3);
    // fillDocument locked the group, not its points; reading has to carry the lock over to them.
    EXPECT_TRUE(shape->vertices[0]->locked);
    const QVector<CGroupTreeNode> tree = d.groupsView()->captureTreeState();
    ASSERT_EQ(tree.size(), 1);
    EXPECT_TRUE(tree[0].expanded);
    ASSERT_EQ(tree[0].children.size(), 1);
    EXPECT_EQ(tree[0].children[0].groupIndex, 1);

    EXPECT_EQ(QSize(d.width, d.height), QSize(1280, 720));
    EXPECT_EQ(d.backgroundColor, QColor(9, 9, 9));
    EXPECT_TRUE(d.gridEnabled);
    EXPECT_EQ(d.gridLineWidth, 2.5f);
    EXPECT_EQ(d.gridColor, QColor(1, 100, 200, 50));
    EXPECT_EQ(d.snapScale, 8.0);
    EXPECT_EQ(d.gridSize, QSize(16, 32));
    // Left untouched by fillDocument. A flag that stays false among neighbours that were set shows
    // up a reader that mixes the fields.
    EXPECT_FALSE(d.snapToGrid);
    EXPECT_TRUE(d.postEffects.isSaturationEnabled());
    EXPECT_EQ(d.postEffects.saturationValue(), 1.3f);
    EXPECT_EQ(d.postEffects.brightThreshold(), 0.33f);
    EXPECT_EQ(d.frameStart, 2);
    EXPECT_EQ(d.frameEnd, 48);
    EXPECT_EQ(d.frameRate, 12);
    EXPECT_EQ(d.pngSequenceName, QString("walk"));
    EXPECT_EQ(d.spriteSheetColumnCount, 5);
    EXPECT_EQ(d.videoCodec, 1);
    EXPECT_TRUE(d.videoSSAA);
    EXPECT_EQ(d.keyFrames, (QVector<QPair<int, int>>{{0, 0}, {6, 3}}));
    ASSERT_EQ(d.tracks.size(), 2);
    EXPECT_EQ(d.tracks[0].name, QString("Body"));
    EXPECT_EQ(d.tracks[0].keyFrames, d.keyFrames);
    EXPECT_EQ(d.tracks[1].group, d.groups[1]);
    EXPECT_EQ(d.audio()->fileName(), clip);
    EXPECT_FLOAT_EQ(d.audio()->offset(), 0.75f);
    EXPECT_FALSE(d.isAudioMissing());
    // The clip lay beside the document: its bare name is stored.
    EXPECT_TRUE(bytes.contains(QByteArray("v\0o\0i\0c\0e\0.\0w\0a\0v", 17)));
    EXPECT_FALSE(bytes.contains(QFile::encodeName(dir.path())));
}

// Pins the file format: the expected stream is put together by hand and compared byte for byte. A
// round trip alone would not notice a change made alike in writer and reader, which would make
// existing files unreadable. A deliberate change of the layout has to be repeated here.
TEST_F(DocumentFile, WriterFollowsTheByteLayout)
{
    DrawnFixture f;
    CDrawn& d = *f.drawn;
    d.clearTextures();
    C2DMesh* mesh = f.addShape({{1.5f, -2.0f}});
    // Without a pen the writer stores a false flag and no pen fields, which keeps the expected
    // point short. The pointer must be cleared after the delete, or the writer would follow freed
    // memory.
    delete mesh->vertices[0]->pen;
    mesh->vertices[0]->pen = nullptr;
    mesh->vertices[0]->color = QColor(4, 3, 2, 1);
    d.groupsView()->clearAll();
    d.tracks.clear();
    d.filePath = path("layout.lmv");
    ASSERT_TRUE(d.writeToFile());

    // The five header bytes stand raw at the start. They are not streamed, because QDataStream
    // would put a length before a QByteArray; Append makes the stream go on behind them.
    QByteArray expected("LMV22");
    QDataStream s(&expected, QIODevice::Append);
    s << qint64(0);                                     // textures
    s << qint64(1) << true << qint32(0) << qint32(100); // one mesh at 0, pen tool
    s << false << true << true;                         // closed, opaque, brush correction
    for (const QColor& c : {mesh->fillColor, mesh->foregroundColor})
        s << qint32(c.red()) << qint32(c.green()) << qint32(c.blue()) << qint32(c.alpha());
    s << qint32(1) << false;                               // noise with width, no join
    s << qint64(1) << 1.5 << -2.0 << false;                // vertex x, y, k
    s << qint32(4) << qint32(3) << qint32(2) << qint32(1); // its colour
    s << false << false << false << qint32(0);             // handles, pen, frozen, stamps
    QByteArray records;
    // Key records have a stream of their own because they are compressed as one block. A record is
    // nine doubles and one bool, 9 * 8 + 1 = 73 bytes, the size the damaged key test counts with.
    QDataStream inner(&records, QIODevice::WriteOnly);
    const C2DKeyFrame& key = mesh->vertices[0]->keyFrames[0];
    inner << double(key.x) << double(key.y) << 0.0 << 0.0 << 0.0 << 0.0 << false
          << double(key.width) << double(key.angle) << double(key.alpha);
    // The key count stands outside the compressed block, so a reader knows how many keys a point
    // has even when the block cannot be unpacked. The compression level must match the writer's,
    // as another level may give other bytes.
    s << qint64(1) << qCompress(records, 1) << qint64(0); // keys, no brushes
    s << qint64(0) << qint64(0);                          // groups, tree
    s << qint32(1920) << qint32(1080) << qint32(255) << qint32(255) << qint32(255) << qint32(255)
      << d.targetPath << false;
    s << false << 1.0 << QColor(Qt::black) << 1.0 << QSize(50, 50);
    s << false << 1.0 << false << 1.0 << 1.0;
    s << qint64(0) << qint64(100) << qint64(30) << QString() << QString() << QString() << qint32(2)
      << qint32(0) << qint32(0) << qint32(0);
    s << QString() << qint32(2) << qint32(100) << qint32(48000) << qint32(16) << false;
    // The cast matters: 0.9f widened is about 0.89999998, so a plain 0.9 would differ in its last
    // bytes.
    s << qint32(0) << false << double(0.9f) << 3.0 << 0.5; // floats travel widened
    const QByteArray written = contentOf(d.filePath);
    QFile::remove("/tmp/rt1.lmv");
    QFile::remove("/tmp/rt2.lmv");
    QFile::copy(path("first.lmv"), "/tmp/rt1.lmv");
    QFile::copy(path("second.lmv"), "/tmp/rt2.lmv");
    // Counts the equal bytes from the start, so a failure names the first differing position
    // instead of printing two blocks of binary. If the written file merely goes on longer, this
    // count still reaches the expected size, which is why the sizes are compared too.
    int at = 0;
    while (at < written.size() && at < expected.size() && written[at] == expected[at])
        ++at;
    EXPECT_EQ(written.size(), expected.size());
    EXPECT_EQ(at, expected.size()) << "first difference at byte " << at;
}

TEST_F(DocumentFile, OlderVersionsReadTheirOwnFields)
{
    struct Case
    {
        int version;
        bool secondKeyHidden;
        float firstKeyWidth;
        float firstKeyAngle;
        // The type expected for the first marker, which the file stores as 2. It also tells what
        // to expect of the second one: where types are read it keeps its stored 1, elsewhere both
        // are 0.
        int markerType;
    };
    // Version 3 stores the hidden flag without using it; version 4 has no widths (the pen's
    // is used); before 9 angle and alpha come from the pen; before 17 markers are Linear.
    const Case cases[] = {
        {3, false, 3.0f, 0.0f, 0},  {4, true, 3.0f, 0.0f, 0},   {5, true, 2.0f, 0.0f, 0},
        {9, true, 2.0f, 15.0f, 0},  {13, true, 2.0f, 15.0f, 0}, {14, true, 2.0f, 15.0f, 0},
        {17, true, 2.0f, 15.0f, 2}, {22, true, 2.0f, 15.0f, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        ASSERT_TRUE(openBytes(oneShapeDocument(c.version)));
        CDrawn& d = *reader->drawn;
        ASSERT_EQ(reader->meshCount(), 1);
        const C2DVertex* v = reader->mesh(0)->vertices[0];
        ASSERT_EQ(v->keyFrames.size(), 2);
        EXPECT_EQ(v->keyFrames[1].hidden != 0, c.secondKeyHidden);
        // The sources can be told apart by their numbers: 2 is the key's own width from keyAt, 3
        // is the pen's from vertexWith.
        EXPECT_FLOAT_EQ(v->keyFrames[0].width, c.firstKeyWidth);
        EXPECT_FLOAT_EQ(v->keyFrames[0].angle, c.firstKeyAngle);
        EXPECT_FLOAT_EQ(v->keyFrames[1].x, 11.0f);
        EXPECT_EQ(QSize(d.width, d.height), QSize(640, 480));
        EXPECT_EQ(d.frameRate, 24);
        const QVector<QPair<int, int>> markers{{3, c.markerType}, {9, c.markerType == 2 ? 1 : 0}};
        using Markers = QVector<QPair<int, int>>;
        // Files before version 7 carry no markers, so the list must be empty rather than filled
        // with defaults.
        EXPECT_EQ(d.keyFrames, c.version >= 7 ? markers : Markers());
        // A file without tracks gets one "Default" track holding its markers.
        ASSERT_EQ(d.tracks.size(), 1);
        EXPECT_EQ(d.tracks[0].keyFrames, d.keyFrames);
        // Before version 21 the file has no grid colour, and the document must show its standard
        // one, not black or a colour left from elsewhere.
        EXPECT_EQ(d.gridColor, c.version >= 21 ? QColor(9, 8, 7) : QColor::fromRgb(0, 0, 100, 70));
        EXPECT_EQ(d.pngSequenceName, QString("seq"));
    }
}

// Every real of a file is a double: 1e39 is one, but as a float it became an infinity, so a pen
// with that angle or spacing drew nothing and was saved so again. Each value is held to its range;
// a width's is wider than a typed size's, since scaling a shape multiplies its widths.
TEST_F(DocumentFile, NumbersBeyondTheirRangeReadAsFiniteValuesInTheirRange)
{
    const float tiny = float(1e-45); // the smallest float above 0
    const struct
    {
        // Written to pen, key and position alike, while the columns give what each of them should
        // read. The same number can end differently: 3.5 stays 3.5 as a width, angle and spacing,
        // but as an opacity it is cut to 1. NaN needs a row of its own because it compares false
        // with any bound, so a clamp made of plain comparisons could let it through; it reads as
        // 0, and as 5 for the spacing.
        double stored;
        float width;   // pen and key width
        float angle;   // pen and key angle, key position
        float spacing; // pen spacing
        float alpha;   // key opacity
    } cases[] = {
        {1e39, 1e9f, 1e9f, 1e9f, 1.0f},
        {-1e39, 0.0f, -1e9f, 1.0f, 0.0f},
        {1e308, 1e9f, 1e9f, 1e9f, 1.0f},
        {1e-45, tiny, tiny, 1.0f, tiny},
        {std::nan(""), 0.0f, 0.0f, 5.0f, 0.0f},
        // A width past the typed size's top, as scaling a shape or the page with it gives; an
        // angle and a spacing typed past their sliders.
        {400.0, 400.0f, 400.0f, 400.0f, 1.0f},
        {3.5, 3.5f, 3.5f, 3.5f, 1.0f},
    };
    // Run for an older and for the current version, since the limits must hold whichever way a
    // version stores its numbers.
    for (const int version : {13, 22}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(QString("version %1, %2").arg(version).arg(c.stored).toStdString());
            OldKey key = keyAt(1, 2);
            key.x = key.width = key.angle = key.alpha = c.stored;
            OldVertex v = vertexWith({key});
            v.penWidth = v.penAngle = v.penSpacement = c.stored;
            OldDocumentBytes doc(version);
            doc.noTextures();
            doc.meshCount(1);
            doc.mesh(100, true, {v});
            doc.noGroups();
            doc.emptyTree();
            doc.settings();
            ASSERT_TRUE(openBytes(doc.bytes()));
            const C2DVertex* read = reader->mesh(0)->vertices[0];
            EXPECT_EQ(read->pen->width, c.width);
            EXPECT_EQ(read->pen->angle, c.angle);
            EXPECT_EQ(read->pen->spacement, c.spacing);
            ASSERT_EQ(read->keyFrames.size(), 1);
            EXPECT_EQ(read->keyFrames[0].x, c.angle);
            EXPECT_EQ(read->keyFrames[0].width, c.width);
            EXPECT_EQ(read->keyFrames[0].angle, c.angle);
            EXPECT_EQ(read->keyFrames[0].alpha, c.alpha);
        }
    }
}

// What an earlier edit left in a drawing (an infinite angle, spacing or effect) is saved as it is,
// and reopens as a value the pen, key or effect can draw with.
TEST_F(DocumentFile, InfinitiesSavedByAnEarlierEditReopenAsFiniteValues)
{
    const float inf = std::numeric_limits<float>::infinity();
    {
        DrawnFixture f;
        C2DMesh* stroke = f.addShape({{0, 0}, {10, 0}}, 101);
        for (C2DVertex* v : stroke->vertices) {
            // Assigned straight to the fields, so the infinities are in the document when it is
            // saved. The writer passes them on unchanged, and bringing them into range is left to
            // the reader.
            v->pen->angle = inf;
            v->pen->spacement = inf;
            v->pen->width = -inf;
            // The key of the current frame is the live point's: a later one keeps its own.
            v->keyFrames.resize(3);
            v->keyFrames[2].angle = -inf;
            v->keyFrames[2].width = inf;
        }
        CPostEffects& fx = f.drawn->postEffects;
        fx.setSaturationValue(inf);
        fx.setExposureValue(-inf);
        fx.setExposureGamma(std::nanf(""));
        fx.setBrightThreshold(inf);
        fx.setBlurAmount(inf);
        fx.setGlareMix(-inf);
        f.drawn->gridLineWidth = inf;
        // Finite, but no usable scale: 0 has to come back as 1.
        f.drawn->snapScale = 0;
        f.drawn->filePath = path("inf.lmv");
        ASSERT_TRUE(f.drawn->save());
    }
    DrawnFixture f;
    ASSERT_TRUE(f.drawn->open(path("inf.lmv"), true));
    for (const C2DVertex* v : f.mesh(0)->vertices) {
        EXPECT_EQ(v->pen->angle, 1e9f);
        EXPECT_EQ(v->pen->spacement, 1e9f);
        EXPECT_EQ(v->pen->width, 0.0f);
        ASSERT_EQ(v->keyFrames.size(), 3);
        EXPECT_EQ(v->keyFrames[2].angle, -1e9f);
        EXPECT_EQ(v->keyFrames[2].width, 1e9f);
    }
    const CPostEffects& fx = f.drawn->postEffects;
    // Here the effects have their own ranges, much narrower than a pen's: plus infinity lands on
    // the top (saturation 2, threshold 1, blur 200) and minus infinity on the bottom (exposure and
    // glare mix 0).
    EXPECT_EQ(fx.saturationValue(), 2.0f);
    EXPECT_EQ(fx.exposureValue(), 0.0f);
    EXPECT_EQ(fx.exposureGamma(), 0.0f); // a NaN reads as 0
    EXPECT_EQ(fx.brightThreshold(), 1.0f);
    EXPECT_EQ(fx.blurAmount(), 200.0f);
    EXPECT_EQ(fx.glareMix(), 0.0f);
    EXPECT_EQ(f.drawn->gridLineWidth, 50.0f);
    EXPECT_EQ(f.drawn->snapScale, 1.0);
}

// Tries the versions on both sides of the change with the same stored flag: kind 101 stored as
// opaque reads as not opaque from version 10 and as opaque from version 11.
TEST_F(DocumentFile, OldBrushStrokesLoseTheirFillUntilVersionEleven)
{
    ASSERT_TRUE(openBytes(oneShapeDocument(10, 101, true)));
    EXPECT_FALSE(reader->mesh(0)->isOpaque);
    ASSERT_TRUE(openBytes(oneShapeDocument(11, 101, true)));
    EXPECT_TRUE(reader->mesh(0)->isOpaque);
}

// The version is the two characters after LMV read as a decimal number, and anything that is not a
// number counts as version 1. The file below therefore gets the letters xy in place of its digits
// and must still open with version 1's fields.
TEST_F(DocumentFile, HeaderNamesTheVersion)
{
    EXPECT_EQ(CDrawnReader::versionOfHeader("LMV07"), 7);
    EXPECT_EQ(CDrawnReader::versionOfHeader("LMVab"), 1);
    EXPECT_EQ(CDrawnReader::versionOfHeader("LMV22"), 22);
    // Version 1 holds nothing after the frame rate.
    OldDocumentBytes doc(1);
    // No emptyTree call here, unlike in the other documents: version 1 has no group tree, and its
    // bytes would be taken for settings.
    doc.noTextures();
    doc.meshCount(0);
    doc.noGroups();
    doc.settings();
    QByteArray bytes = doc.bytes();
    bytes.replace(3, 2, "xy");
    ASSERT_TRUE(openBytes(bytes));
    EXPECT_EQ(reader->drawn->frameRate, 24);
    EXPECT_TRUE(reader->drawn->pngSequenceName.isEmpty());
}

// Opens one broken file after another over a document with known content. A refusal must name an
// error and leave the open document, its path, its undo stack and the file on disk as they were.
// That holds only if a reader changes nothing in the document before the whole file has proved
// readable.
TEST_F(DocumentFile, DamagedFilesAreRefusedAndCostNothing)
{
    const QByteArray good = oneShapeDocument(22);
    auto corrupt = [&](std::function<void(QByteArray&)> change) {
        QByteArray bytes = good;
        change(bytes);
        return bytes;
    };
    // Builds a stream from scratch for faults that cannot be made by editing finished bytes, such
    // as a count that promises more than follows.
    auto withStream = [](int version, std::function<void(OldDocumentBytes&)> body) {
        OldDocumentBytes doc(version);
        body(doc);
        return doc.bytes();
    };
    OldDocumentBytes twoMeshes(22);
    const struct
    {
        const char* what;
        QByteArray bytes;
        // True unless a case says otherwise. An import stops before the settings, so a fault that
        // lies in them cannot make it fail, and those cases pass false to leave out the import
        // check.
        bool faultBeforeSettings = true;
    } cases[] = {
        {"half of the file", good.left(good.size() / 2)},
        {"cut in the settings", good.left(good.size() - 10), false},
        {"old version cut in the settings",
         oneShapeDocument(6).left(oneShapeDocument(6).size() - 6), false},
        {"newer version", corrupt([](QByteArray& b) { b.replace(3, 2, "23"); })},
        {"texture count beyond the file",
         withStream(22, [](OldDocumentBytes& d) { d.stream() << qint64(1) << QString("x"); })},
        {"huge mesh count",
         withStream(22, [](OldDocumentBytes& d) { d.noTextures(), d.meshCount(1LL << 40); })},
        {"unknown shape kind", oneShapeDocument(22, 4242)},
        {"zero frame rate",
         withStream(22,
                    [](OldDocumentBytes& d) {
                        d.noTextures(), d.meshCount(0), d.noGroups();
                        d.emptyTree(), d.settings(640, 480, 0);
                    }),
         false},
        {"empty page",
         withStream(22,
                    [](OldDocumentBytes& d) {
                        d.noTextures(), d.meshCount(0), d.noGroups();
                        d.emptyTree(), d.settings(0, 480);
                    }),
         false},
        {"page longer than the program makes",
         withStream(22,
                    [](OldDocumentBytes& d) {
                        d.noTextures(), d.meshCount(0), d.noGroups();
                        d.emptyTree(), d.settings(640, largestPageSide + 1);
                    }),
         false},
        {"negative first frame",
         withStream(22,
                    [](OldDocumentBytes& d) {
                        d.noTextures(), d.meshCount(0), d.noGroups();
                        d.emptyTree(), d.settings(640, 480, 24, -5);
                    }),
         false},
        {"first frame after the last",
         withStream(22,
                    [](OldDocumentBytes& d) {
                        d.noTextures(), d.meshCount(0), d.noGroups();
                        d.emptyTree(), d.settings(640, 480, 24, 1 << 24);
                    }),
         false},
        {"negative key frame",
         withStream(22,
                    [](OldDocumentBytes& d) {
                        d.noTextures(), d.meshCount(0), d.noGroups();
                        d.emptyTree();
                        d.settings(640, 480, 24, 0, {{-3, 0}});
                    }),
         false},
        {"key count beyond reason",
         withStream(22,
                    [](OldDocumentBytes& d) {
                        d.noTextures(), d.meshCount(1);
                        QDataStream& s = d.stream();
                        // Written by hand, field after field as in the layout test, because the
                        // mesh helper takes its key count from real keys. The fields up to the
                        // count are well formed, so the count is what the reader has to stumble
                        // over.
                        s << true << qint32(0) << qint32(100) << false << true << true;
                        for (int i = 0; i < 8; ++i)
                            s << qint32(0);
                        s << qint32(1) << false << qint64(1) << 0.0 << 0.0 << false;
                        for (int i = 0; i < 4; ++i)
                            s << qint32(0);
                        s << false << false << false << qint32(0);
                        // The count is 2^40, about 1.1 million million keys; at 73 bytes each,
                        // reserving room for them would ask for some 80 TB. Such a count refuses
                        // the whole file, unlike a believable count with a broken block, which the
                        // next test lets open.
                        s << (qint64(1) << 40) << QByteArray("\0\0\1\155garbage", 11);
                    })},
        {"tree nested beyond reason", withStream(22,
                                                 [](OldDocumentBytes& d) {
                                                     d.noTextures(), d.meshCount(0), d.noGroups();
                                                     // Each node announces one child, so the tree goes
                                                     // 200 levels deep, and the final 0 ends it properly.
                                                     // The stream is complete, which leaves the depth as
                                                     // the reason for the refusal.
                                                     for (int i = 0; i < 200; ++i)
                                                         d.stream()
                                                             << qint64(1) << qint32(0) << false;
                                                     d.stream() << qint64(0);
                                                     d.settings();
                                                 })},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DrawnFixture f;
        CDrawn& d = *f.drawn;
        f.addShape({{1, 1}, {2, 2}});
        d.createGroup(f.mesh(0), "kept", true);
        d.filePath = path("current.lmv");
        d.commitDrawn();
        // Differs from the 24 that the damaged copies of the good file hold, so settings taken
        // over from a file that is then refused would show.
        d.frameRate = 25;
        writeFile(path("damaged.lmv"), c.bytes);

        EXPECT_FALSE(d.open(path("damaged.lmv"), true));
        EXPECT_FALSE(d.lastError().isEmpty());
        EXPECT_EQ(f.meshCount(), 1);
        EXPECT_EQ(f.mesh(0)->vertexCount(), 2);
        EXPECT_EQ(d.groups.size(), 1u);
        EXPECT_EQ(d.filePath, path("current.lmv"));
        EXPECT_TRUE(d.hasCommits());
        EXPECT_EQ(d.frameRate, 25);
        EXPECT_EQ(d.tracks.size(), 1);
        // Opening must not write to the file either, even when it fails.
        EXPECT_EQ(contentOf(path("damaged.lmv")), c.bytes);
        // An import reads no settings; a fault before them refuses it as well.
        if (c.faultBeforeSettings) {
            EXPECT_FALSE(d.open(path("damaged.lmv"), false));
            EXPECT_EQ(f.meshCount(), 1);
        }
    }
}

// A compressed key block that cannot be used costs its point the keys, not the user the document.
// The point gets as many zero keys as the stored count says, the points and meshes around it keep
// theirs, and the notice tells how many points were hit.
TEST_F(DocumentFile, DamagedKeyBlocksGiveZeroKeysAndTheRestOpens)
{
    // Imitates the output of qCompress: four bytes with the unpacked size, highest byte first,
    // then the zlib data. For 3 * 73 = 219 these are 0, 0, 0 and 219. With the size chosen freely,
    // it can contradict the data behind it.
    auto packedWithSize = [](quint32 statedSize, const QByteArray& zlib) {
        QByteArray packed(4, '\0');
        for (int i = 0; i < 4; ++i)
            packed[i] = char(statedSize >> (24 - 8 * i));
        return packed + zlib;
    };
    // One valid record where three are promised. It is filled with ones so that its hidden flag is
    // set: if this record were used in part, the check that no key is hidden would fail.
    const QByteArray oneRecord = qCompress(QByteArray(73, '\1'), 1);
    const struct
    {
        const char* what;
        QByteArray packed;
    } damages[] = {
        {"zlib data that does not inflate", packedWithSize(3 * 73, "not a zlib stream")},
        {"a size far beyond the count", packedWithSize(1u << 30, oneRecord.mid(4))},
        {"fewer records than the count", oneRecord},
        {"no bytes at all", QByteArray("")},
    };
    for (const auto& damage : damages) {
        SCOPED_TRACE(damage.what);
        OldVertex broken = vertexWith({keyAt(7, 8), keyAt(9, 9), keyAt(1, 1)});
        // Takes the place of the packed block while the stored count remains that of the three
        // keys above.
        broken.packedKeys = damage.packed;
        OldDocumentBytes doc(22);
        doc.noTextures();
        doc.meshCount(2);
        // The broken point comes after a good one and before another mesh, so the test also shows
        // that reading goes on at the right byte behind a bad block. Used here and in the second
        // mesh, it makes the 2 points of the notice.
        doc.mesh(100, true, {vertexWith({keyAt(1, 2), keyAt(3, 4)}), broken});
        doc.mesh(100, true, {broken});
        doc.noGroups();
        doc.emptyTree();
        doc.settings();
        writeFile(path("keys.lmv"), doc.bytes());

        DrawnFixture f;
        ASSERT_TRUE(f.drawn->open(path("keys.lmv"), true)) << qPrintable(f.drawn->lastError());
        ASSERT_EQ(f.meshCount(), 2);
        EXPECT_EQ(f.drawn->frameRate, 24);
        const QVector<C2DKeyFrame>& kept = f.mesh(0)->vertices[0]->keyFrames;
        ASSERT_EQ(kept.size(), 2);
        EXPECT_EQ(kept[1].x, 3);
        EXPECT_EQ(kept[1].alpha, 0.5f);
        for (C2DMesh* mesh : {f.mesh(0), f.mesh(1)}) {
            const QVector<C2DKeyFrame>& zeroed = mesh->vertices.back()->keyFrames;
            ASSERT_EQ(zeroed.size(), 3) << "the stored count decides";
            for (const C2DKeyFrame& key : zeroed) {
                EXPECT_EQ(key.x, 0);
                EXPECT_EQ(key.width, 0);
                EXPECT_EQ(key.alpha, 0);
                EXPECT_FALSE(key.hidden);
            }
        }
        EXPECT_TRUE(f.drawn->openNotice().contains("2 points"))
            << qPrintable(f.drawn->openNotice());

        // Opened in the same document on purpose: the notice of the last file must not linger
        // after one that has no damage.
        writeFile(path("good.lmv"), oneShapeDocument(22));
        ASSERT_TRUE(f.drawn->open(path("good.lmv"), true));
        EXPECT_TRUE(f.drawn->openNotice().isEmpty());
    }
}

// A point stored with no keys stands where the file puts it, with its pen's width, on every
// frame, and is saved so; it was drawn from the page's corner and saved there with width 0.
TEST_F(DocumentFile, PointWithoutKeysStandsAtItsOwnPositionOnEveryFrame)
{
    for (int version : {13, 22}) {
        SCOPED_TRACE(version);
        OldVertex keyless = vertexWith({});
        keyless.x = 300;
        keyless.y = 300;
        OldDocumentBytes doc(version);
        doc.noTextures();
        doc.meshCount(1);
        doc.mesh(100, true, {vertexWith({keyAt(100, 100), keyAt(110, 100)}), keyless});
        doc.noGroups();
        doc.emptyTree();
        doc.settings();
        ASSERT_TRUE(openBytes(doc.bytes()));
        // The first round looks at the built file, the second at the document after this program
        // has saved and reopened it, so the position must survive writing as well.
        for (int round = 0; round < 2; ++round) {
            CDrawn& d = *reader->drawn;
            d.frameEnd = 10;
            // The other point of the shape has two keys, so frame 5 lies behind the last key of
            // both and shows what holds beyond the stored ones.
            for (int frame : {0, 1, 5}) {
                d.setCurrentFrame(frame);
                const C2DVertex* v = reader->mesh(0)->vertices[1];
                EXPECT_EQ(v->pos(), QPointF(300, 300)) << "round " << round << " frame " << frame;
                EXPECT_EQ(v->keyFrames[0].width, 3.0f) << "round " << round;
                EXPECT_FALSE(reader->mesh(0)->isHidden) << "round " << round;
            }
            // Saves from frame 0 in both rounds, so the result does not depend on the frame last
            // looked at.
            d.setCurrentFrame(0);
            d.filePath = path("saved.lmv");
            ASSERT_TRUE(d.writeToFile());
            ASSERT_TRUE(reader->drawn->open(path("saved.lmv"), true));
        }
    }
}

// One changed bit in a texture's picture: the drawing opens, that texture is blank, and the user
// is told which one, in either form of the file.
TEST_F(DocumentFile, ADamagedTexturePictureIsToldAndTheRestOpens)
{
    QByteArray saved;
    QString hex;
    {
        DrawnFixture f;
        f.addShape({{10, 20}, {30, 40}, {50, 10}});
        f.drawn->filePath = path("textured.lmv");
        ASSERT_TRUE(f.drawn->save());
        saved = contentOf(path("textured.lmv"));
        hex = CTexture::imageToPngHex(*f.drawn->textureByName("brush2"));
    }
    // Makes sure that digit 300, changed below, has at least a hundred digits behind it and does
    // not touch the end of the picture.
    ASSERT_GT(hex.size(), 400);
    // The same bit of the same hex digit, well inside the picture's data, in both forms.
    const int digit = 300;
    QString damagedHex = hex;
    // Flips the lowest bit of the character: a 6 becomes a 7, while an f becomes a g and is no hex
    // digit any more. Both kinds of damage have to be noticed.
    damagedHex[digit] = QChar(damagedHex[digit].unicode() ^ 1);
    // Gives the characters as QDataStream stores them, high byte first, but without the length in
    // front, so the result can be searched for inside the saved file.
    auto utf16 = [](const QString& text) {
        QByteArray bytes;
        for (QChar c : text)
            bytes.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xff));
        return bytes;
    };
    const int at = saved.indexOf(utf16(hex));
    ASSERT_GE(at, 0) << "the saved file holds the picture as text";
    QByteArray binary = saved;
    // The replacement has the same length, so the string's stored length and the position of
    // whatever follows stay right, and the picture is the one thing that is wrong.
    binary.replace(at, utf16(hex).size(), utf16(damagedHex));
    const QByteArray text =
        R"({"drawn_version": 100, "texture_data": [{"name": "brush2", "data": ")" +
        damagedHex.toLatin1() + R"("}, {"name": "fine", "data": ")" + hex.toLatin1() + R"("}]})";
    const struct
    {
        const char* form;
        QByteArray bytes;
        int meshes;
    } forms[] = {{"binary", binary, 1}, {"text", text, 0}};
    for (const auto& form : forms) {
        SCOPED_TRACE(form.form);
        writeFile(path("damaged.lmv"), form.bytes);
        DrawnFixture f;
        ASSERT_TRUE(f.drawn->open(path("damaged.lmv"), true)) << qPrintable(f.drawn->lastError());
        EXPECT_EQ(f.meshCount(), form.meshes);
        ASSERT_NE(f.drawn->textureByName("brush2"), nullptr);
        EXPECT_TRUE(f.drawn->textureByName("brush2")->isNull());
        EXPECT_TRUE(f.drawn->openNotice().contains("\"brush2\" was damaged"))
            << qPrintable(f.drawn->openNotice());
        // The quote directly after the word keeps this from matching brush2, so it fails if the
        // notice also names a texture called brush.
        EXPECT_FALSE(f.drawn->openNotice().contains("brush\""));
    }
    writeFile(path("good.lmv"), saved);
    DrawnFixture f;
    ASSERT_TRUE(f.drawn->open(path("good.lmv"), true));
    EXPECT_TRUE(f.drawn->openNotice().isEmpty()) << qPrintable(f.drawn->openNotice());
}

TEST_F(DocumentFile, FailedSaveKeepsTheOldFileAndTheUndoStack)
{
    DrawnFixture f;
    CDrawn& d = *f.drawn;
    f.addShape({{1, 1}});
    d.commitDrawn();
    // The folder does not exist, so the file cannot be created, whatever rights the user running
    // the test has.
    d.filePath = path("missing-folder/x.lmv");
    EXPECT_FALSE(d.save());
    EXPECT_TRUE(d.hasCommits());
    EXPECT_FALSE(d.lastError().isEmpty());

    writeFile(path("kept.lmv"), "old content");
    // Takes the right to write from the directory, not from the file: a save that first writes a
    // new file beside the old one then fails. Some systems and users are not bound by this, so the
    // save may succeed, and the checks below run only when it did not.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    d.filePath = path("kept.lmv");
    const bool saved = d.save();
    // Restored before anything is checked, since the temporary directory could not be emptied and
    // removed without the right to write.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (!saved) {
        EXPECT_TRUE(d.hasCommits());
        EXPECT_EQ(contentOf(path("kept.lmv")), QByteArray("old content"));
    }
}

// Indices in an imported file count from its own start and have to be moved behind what is already
// open. With five meshes and two groups there, the file's shape goes from 1 to 6, its stroke from
// 2 to 7 and its group from 0 to 2. Page size and path remain those of the open document.
TEST_F(DocumentFile, ImportAppendsAfterTheOpenDocument)
{
    {
        DrawnFixture f;
        CDrawn& d = *f.drawn;
        // Puts the shape at position 1 rather than 0, so that a reference left at 0 by mistake
        // does not look right.
        f.addShape({{0, 0}});
        C2DMesh* shape = f.addShape({{1, 1}, {2, 2}, {3, 3}, {4, 4}});
        C2DMesh* stroke = f.addShape({{5, 5}}, 101);
        shape->addBrush(stroke);
        C2DMesh* g = d.createGroup(nullptr, "imported", true);
        g->appendVertex(shape->vertices[3]);
        d.width = 333;
        d.filePath = path("part.lmv");
        ASSERT_TRUE(d.save());
    }
    DrawnFixture f;
    CDrawn& d = *f.drawn;
    for (int i = 0; i < 5; ++i)
        f.addShape({{100, 100}});
    d.createGroup(nullptr, "a", true);
    d.createGroup(nullptr, "b", true);
    d.filePath = path("main.lmv");
    ASSERT_TRUE(d.open(path("part.lmv"), false));
    EXPECT_EQ(d.importBaseIndex(), 5);
    ASSERT_EQ(f.meshCount(), 8);
    ASSERT_EQ(d.groups.size(), 3u);
    EXPECT_EQ(d.groups[2]->vertices.at(0), f.mesh(6)->vertices[3]);
    EXPECT_EQ(f.mesh(6)->brushes, std::vector<C2DMesh*>{f.mesh(7)});
    EXPECT_EQ(d.groupsView()->captureTreeState().last().groupIndex, 2);
    EXPECT_EQ(d.width, 1920);
    EXPECT_EQ(d.filePath, path("main.lmv"));
}

// An imported drawing whose texture has the name of one of the drawing's but another picture
// brings it in under a name of its own: each side's strokes keep their look. Textures equal to
// the drawing's (the default ones) come in once.
TEST_F(DocumentFile, ImportKeepsTheLookOfBothSidesStrokesWhenTextureNamesClash)
{
    const auto texturedStroke = [](DrawnFixture& f, const QColor& colour) {
        auto* texture = new CTexture("soft");
        // Assigns the image part of the texture alone, so the name given to the constructor stays.
        static_cast<QImage&>(*texture) = QImage(4, 4, QImage::Format_ARGB32);
        texture->fill(colour);
        f.drawn->addTexture(texture);
        C2DMesh* stroke = f.addShape({{1, 1}, {5, 5}}, 101);
        for (C2DVertex* v : stroke->vertices) {
            v->pen->texture = texture;
            v->pen->textureName = "soft";
        }
        return texture;
    };
    {
        DrawnFixture f;
        texturedStroke(f, Qt::black);
        f.drawn->filePath = path("black.lmv");
        ASSERT_TRUE(f.drawn->save());
    }
    DrawnFixture f;
    CDrawn& d = *f.drawn;
    const CTexture* white = texturedStroke(f, Qt::white);
    // Counted after the white texture was added. One more after the import means that the clashing
    // picture came in and the textures equal on both sides did not come in twice.
    const size_t textures = d.textures.size();
    ASSERT_TRUE(d.open(path("black.lmv"), false));
    ASSERT_EQ(f.meshCount(), 2);
    EXPECT_EQ(d.textures.size(), textures + 1);
    EXPECT_EQ(d.textureByName("soft"), white);
    EXPECT_EQ(f.mesh(0)->vertices[0]->pen->texture, white);
    const CPen* imported = f.mesh(1)->vertices[0]->pen;
    EXPECT_EQ(imported->textureName, "soft 2");
    ASSERT_TRUE(imported->texture);
    EXPECT_EQ(imported->texture->pixelColor(0, 0), QColor(Qt::black));
}

TEST_F(DocumentFile, MissingAudioIsReportedWithAnEscapedPath)
{
    OldDocumentBytes doc(15);
    doc.noTextures();
    doc.meshCount(0);
    doc.noGroups();
    doc.emptyTree();
    QDataStream& s = doc.stream();
    // The settings are streamed by hand up to the audio fields, because the test needs a clip name
    // of its own. The name is stored bare, so the reader has to look for it in the document's
    // folder, and audioFilePath gives the full path.
    s << qint32(640) << qint32(480) << qint32(0) << qint32(0) << qint32(0) << qint32(255)
      << QString() << false << false << 1.0 << false << 1.0 << 1.0 << qint64(0) << qint64(10)
      << qint64(24) << QString() << QString() << QString() << qint32(2) << qint32(0) << qint32(0)
      << qint32(1) << QString("<i>&gone.wav") << 2.5;
    ASSERT_TRUE(openBytes(doc.bytes()));
    CDrawn& d = *reader->drawn;
    EXPECT_TRUE(d.isAudioMissing());
    EXPECT_EQ(d.audioFilePath(), path("<i>&gone.wav"));
    EXPECT_FLOAT_EQ(d.audioOffset(), 2.5f);
    // The message is marked up (it puts the path in bold), so characters of a file name that mean
    // something in markup must arrive escaped, or part of the name would vanish from the text.
    EXPECT_TRUE(d.audioErrorMessage().contains("&lt;i&gt;&amp;gone.wav"));
    EXPECT_TRUE(d.audioErrorMessage().startsWith("It was not possible open audio file <b>"));
}

// The text form is read whole: beyond what one string holds it is refused in words, unread.
TEST_F(DocumentFile, ATextDocumentBeyondItsLimitIsRefusedInWords)
{
    // Starting with a brace and the drawn_version key makes this the text form; the binary form
    // starts with LMV.
    writeFile(path("huge.lmv"), "{\"drawn_version\": 100, \"x\": \"");
    QFile file(path("huge.lmv"));
    // One byte over the limit: 512 * 1024 * 1024 + 1 = 536,870,913.
    ASSERT_TRUE(file.resize((qint64(512) << 20) + 1)); // sparse: nothing is written
    DrawnFixture f;
    EXPECT_FALSE(f.drawn->open(path("huge.lmv"), true));
    EXPECT_TRUE(f.drawn->lastError().contains("at most 512 MB"))
        << qPrintable(f.drawn->lastError());
}

TEST_F(DocumentFile, ExtensionIsAddedOnceAndCheckedOnOpen)
{
    DrawnFixture f;
    CDrawn& d = *f.drawn;
    const struct
    {
        const char* given;
        // The extension is compared without regard to case and, when it is missing, added behind
        // whatever is there: a.LMV stays as it is, and a.png becomes a.png.lmv instead of losing
        // its own ending.
        const char* kept;
    } cases[] = {{"a.LMV", "a.LMV"}, {"a", "a.lmv"}, {"a.png", "a.png.lmv"}};
    for (const auto& c : cases) {
        d.filePath = c.given;
        d.ensureFileExtension();
        EXPECT_EQ(d.filePath, QString(c.kept));
    }
    d.filePath = path("twice");
    ASSERT_TRUE(d.saveAs());
    ASSERT_TRUE(d.save());
    EXPECT_EQ(d.filePath, path("twice.lmv"));

    QFile::copy(path("twice.lmv"), path("Twice.Lmv"));
    QFile::copy(path("twice.lmv"), path("twice.lmv.bak"));
    EXPECT_TRUE(d.open(path("Twice.Lmv"), true));
    // The content is the same as that of the file just opened, so the name alone causes the
    // refusal. The path of the open document must not change with it.
    EXPECT_FALSE(d.open(path("twice.lmv.bak"), true));
    EXPECT_EQ(d.filePath, path("Twice.Lmv"));
}

// Whatever the damage, an open has to end in one of two ways: a document with a usable frame rate,
// or a refusal with an error text. Which one it is does not matter here, as a changed byte may
// well give another valid file.
TEST_F(DocumentFile, RandomlyDamagedFilesNeverBreakTheReader)
{
    const QString clip = path("voice.wav");
    writeFile(clip, "RIFF");
    {
        DrawnFixture f;
        fillDocument(f, clip);
        f.drawn->filePath = path("good.lmv");
        ASSERT_TRUE(f.drawn->save());
    }
    const QByteArray good = contentOf(path("good.lmv"));
    // A fixed seed gives the same damage on each run, so a failing round can be repeated.
    std::mt19937 random(20261228);
    // One document takes all the files in turn, so what one of them leaves behind is there when
    // the next is opened.
    DrawnFixture f;
    for (int round = 0; round < 300; ++round) {
        QByteArray bytes = good;
        // One to four bytes change, and in every third round the file is also cut. Positions start
        // at 5 so that the header survives and the reader gets past the version check.
        const int changes = 1 + int(random() % 4);
        for (int i = 0; i < changes; ++i)
            bytes[int(5 + random() % (bytes.size() - 5))] = char(random());
        if (round % 3 == 0)
            bytes.truncate(int(5 + random() % (bytes.size() - 5)));
        writeFile(path("bad.lmv"), bytes);
        if (f.drawn->open(path("bad.lmv"), true))
            EXPECT_GT(f.drawn->frameRate, 0);
        else
            EXPECT_FALSE(f.drawn->lastError().isEmpty());
    }
}

TEST_F(DocumentFile, ReferencesThatNameNothingAreDropped)
{
    OldDocumentBytes doc(22);
    doc.noTextures();
    doc.meshCount(3);
    // The last list names brush strokes by mesh position: none, the stroke, and the shape itself.
    doc.mesh(100, true, {vertexWith({keyAt(1, 1)})}, {-1, 2, 0});
    // Takes position 1 without giving a mesh. The stroke behind it still counts as position 2,
    // although it is the second mesh that is really made.
    doc.absentMesh();
    doc.mesh(101, false, {vertexWith({keyAt(2, 2)})});
    // Pairs of mesh and point. Only the first pair names an existing point: the shape has a single
    // point, so 1 and 9 are past its end, and there is no mesh 5.
    doc.groups("g", {{0, 0}, {0, 1}, {5, 2}, {0, 9}});
    QDataStream& s = doc.stream();
    // Two roots. The first names group 7, which does not exist, and has group 0 as its child; the
    // second names group 0 once more. A group can stand in the tree once, so a single node is
    // expected in the end.
    s << qint64(2) << qint32(7) << true << qint64(1) << qint32(0) << false << qint64(0);
    s << qint32(0) << false << qint64(0);
    doc.settings();
    writeFile(path("refs.lmv"), doc.bytes());

    DrawnFixture f;
    // Three shapes make the import base 3. Adding it blindly to -1 would give 2, a real mesh of
    // the open document.
    for (int i = 0; i < 3; ++i)
        f.addShape({{0, 0}});
    ASSERT_TRUE(f.drawn->open(path("refs.lmv"), false));
    ASSERT_EQ(f.meshCount(), 5);
    C2DMesh* shape = f.mesh(3);
    // -1 names no mesh even after the import base is added; position 2 is the stroke of the
    // file, not the open document's third shape; 0 is a shape, not a brush stroke.
    EXPECT_EQ(shape->brushes, std::vector<C2DMesh*>{f.mesh(4)});
    ASSERT_EQ(f.drawn->groups.size(), 1u);
    EXPECT_EQ(f.drawn->groups[0]->vertices, std::vector<C2DVertex*>{shape->vertices[0]});
    // The node of a group that does not exist is dropped; its child takes its place.
    const QVector<CGroupTreeNode> tree = f.drawn->groupsView()->captureTreeState();
    ASSERT_EQ(tree.size(), 1);
    EXPECT_EQ(tree[0].groupIndex, 0);
}

// A point without a pen of its own reads back with a default pen, which the next save stores;
// from then on a save of the reopened document gives the file it was opened from.
TEST_F(DocumentFile, ReopenedDocumentSavesTheSameBytesAfterOneRound)
{
    const QString clip = path("voice.wav");
    writeFile(clip, "RIFF");
    {
        DrawnFixture f;
        fillDocument(f, clip);
        f.drawn->filePath = path("first");
        ASSERT_TRUE(f.drawn->save());
    }
    // The first save may differ from the second, because points without a pen gain one on reading.
    // The second and the third must agree, which shows that reading and writing no longer change
    // anything.
    const std::pair<const char*, const char*> rounds[] = {{"first.lmv", "second"},
                                                          {"second.lmv", "third"}};
    for (const auto& [from, to] : rounds) {
        DrawnFixture f;
        ASSERT_TRUE(f.drawn->open(path(from), true));
        f.drawn->filePath = path(to);
        ASSERT_TRUE(f.drawn->save());
    }
    const QByteArray second = contentOf(path("second.lmv"));
    const QByteArray third = contentOf(path("third.lmv"));
    // contentOf gives an empty array for a file it cannot open, and two of those would compare
    // equal.
    ASSERT_FALSE(second.isEmpty());
    EXPECT_EQ(second, third);
}

// What an earlier edit could leave: a point's handle keys hidden at (0, 0) on frames where the
// point is shown, and a shape with one point hidden on a frame where the rest is shown. The file
// reopens with the handles on their point's handles, and neither is ever drawn from (0, 0).
TEST_F(DocumentFile, HandleKeysLeftHiddenUnderAShownPointReopenOnThePointsHandles)
{
    {
        DrawnFixture f;
        C2DMesh* shape = f.addShape({{100, 100}, {200, 100}, {200, 200}});
        C2DVertex* corner = shape->vertices[1];
        corner->setControlPointsEditables(true);
        ASSERT_NE(corner->handleMesh, nullptr);
        for (C2DVertex* v : shape->vertices) {
            v->keyFrames.resize(5);
            for (int frame = 0; frame < 5; ++frame) {
                C2DKeyFrame key;
                // Moves the points one unit to the right per frame, so each frame has its own
                // numbers. The corner at x = 200 stands at 203 on frame 3, with its handles at 193
                // and 213, and a key taken from the wrong frame would show.
                key.x = v->x + float(frame);
                key.y = v->y;
                key.cp1 = {key.x - 10, key.y};
                key.cp2 = {key.x + 10, key.y};
                v->keyFrames[frame] = key;
            }
        }
        // The handle mesh has one point for each handle: side 0 stands for cp1 and side 1 for cp2.
        for (int side = 0; side < 2; ++side) {
            C2DVertex* handle = corner->handleMesh->vertices[size_t(side)];
            handle->keyFrames = corner->keyFrames;
            for (int frame = 0; frame < 5; ++frame) {
                const C2DPoint at =
                    side == 0 ? corner->keyFrames[frame].cp1 : corner->keyFrames[frame].cp2;
                handle->keyFrames[frame].x = at.x;
                handle->keyFrames[frame].y = at.y;
                // Frames 0 and 1 keep good handle keys and frames 2 to 4 get hidden ones, while
                // the corner is shown on all five. Reading therefore has to repair some keys and
                // leave others alone.
                if (frame >= 2)
                    handle->keyFrames[frame].invalidate();
            }
        }
        // The hidden point is not the corner, so on frame 4 the shape disappears although the
        // corner and its handles have shown keys.
        shape->vertices[2]->keyFrames[4].invalidate();
        f.drawn->filePath = path("damaged");
        ASSERT_TRUE(f.drawn->save());
    }
    DrawnFixture f;
    ASSERT_TRUE(f.drawn->open(path("damaged.lmv"), true));
    C2DMesh* shape = f.mesh(0);
    C2DVertex* corner = shape->vertices[1];
    ASSERT_NE(corner->handleMesh, nullptr);
    for (int frame = 0; frame < 5; ++frame) {
        SCOPED_TRACE(frame);
        for (int side = 0; side < 2; ++side) {
            const C2DKeyFrame& handle =
                corner->handleMesh->vertices[size_t(side)]->keyFrames[frame];
            const C2DPoint at =
                side == 0 ? corner->keyFrames[frame].cp1 : corner->keyFrames[frame].cp2;
            EXPECT_EQ(handle.hidden, 0);
            EXPECT_EQ(handle.x, at.x);
            EXPECT_EQ(handle.y, at.y);
        }
        // Loads the frame into every mesh, the handle mesh included, before their hidden states
        // are compared; otherwise one of them would still show the frame before.
        for (C2DMesh* mesh : *f.drawn->meshes())
            mesh->loadKeyFrame(frame, false);
        EXPECT_EQ(shape->isHidden, frame == 4) << "a shape with a hidden point is absent";
        // The handle keys are shown on all frames by now, so on frame 4 the handle mesh must take
        // its hidden state from the shape it belongs to.
        EXPECT_EQ(corner->handleMesh->isHidden, shape->isHidden);
        EXPECT_EQ(corner->cp1.x, corner->keyFrames[frame].cp1.x);
        EXPECT_EQ(corner->cp2.x, corner->keyFrames[frame].cp2.x);
    }
}
