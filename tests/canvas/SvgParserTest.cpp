/*
 * Feeds short SVG texts to the parser and checks the shapes, paths, paints and sizes it returns.
 * The result is an image that heads a linked list of shapes, each of which heads a list of paths;
 * the helpers turn the first list into a vector and count the second. Points are stored as x, y
 * pairs, and every segment is a cubic curve, so a path has one start point plus three points per
 * segment. Shapes and gradients belong to the image, which therefore has to stay alive while a
 * test looks at them.
 */
#include "canvas/svg/SvgParser.h"

#include <QByteArray>
#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// The image has to be released by the parser's own function, not by delete. A unique_ptr does not
// call its deleter for null, so a failed parse needs no special care.
struct ImageDeleter
{
    void operator()(SvgImage* image) const { SvgParser::deleteImage(image); }
};
using Image = std::unique_ptr<SvgImage, ImageDeleter>;

// The parser takes a writable buffer, which a string literal is not, so it works on a copy. That
// copy is gone when this returns: whatever the tests read later, such as ids, must live in the
// image itself.
Image parse(const char* text, const char* units = "px")
{
    QByteArray copy(text);
    return Image(SvgParser::parse(copy.data(), units, 96.0f));
}

// The pointers are borrowed from the image and are valid no longer than it is.
std::vector<const SvgShape*> shapesOf(const Image& image)
{
    std::vector<const SvgShape*> shapes;
    for (const SvgShape* s = image->shapes; s; s = s->next)
        shapes.push_back(s);
    return shapes;
}

int pathCount(const SvgShape* shape)
{
    int n = 0;
    for (const SvgPath* p = shape->paths; p; p = p->next)
        ++n;
    return n;
}

// Drops the top byte, which holds the alpha; tests that care about opacity read it with a shift by
// 24.
unsigned rgbOf(SvgColor c)
{
    return c & 0xffffffu;
}

unsigned rgb(unsigned r, unsigned g, unsigned b)
{
    // Red sits in the lowest byte and blue in the third, so rgb(255, 0, 0) is 0x0000ff, the
    // reverse of the order in SVG's hex notation.
    return r | (g << 8) | (b << 16);
}

} // namespace

TEST(SvgParser, ClosedPathEndsWithALineBackToItsStart)
{
    Image image = parse("<svg width='20' height='20'><path d='M 0 0 L 10 0 L 10 10 Z'/></svg>");
    auto shapes = shapesOf(image);
    ASSERT_EQ(shapes.size(), 1u);
    const SvgPath* path = shapes[0]->paths;
    // One start point and three lines of three points each, the third line being the one that Z
    // adds.
    ASSERT_EQ(path->npts, 10);
    EXPECT_TRUE(path->closed);
    // A straight line is stored as a curve whose control points lie at its thirds: from (0, 0) to
    // (10, 0) they are at x = 3.33 and 6.67.
    const float expected[] = {0,         0,         10.0f / 3, 0,         20.0f / 3, 0,  10,
                              0,         10,        10.0f / 3, 10,        20.0f / 3, 10, 10,
                              20.0f / 3, 20.0f / 3, 10.0f / 3, 10.0f / 3, 0,         0};
    for (int i = 0; i < 20; ++i)
        EXPECT_NEAR(path->pts[i], expected[i], 1e-4) << "coordinate " << i;
}

TEST(SvgParser, LaterSubpathsComeFirst)
{
    Image image = parse("<svg width='9' height='9'><path d='M0 0 L1 0 M5 5 L6 5'/></svg>");
    auto shapes = shapesOf(image);
    ASSERT_EQ(shapes.size(), 1u);
    ASSERT_EQ(pathCount(shapes[0]), 2);
    // The path list is in reverse order of writing, so its head is the subpath starting at (5, 5).
    // Code that needs the written order cannot simply follow the links.
    EXPECT_FLOAT_EQ(shapes[0]->paths->pts[0], 5);
    EXPECT_FLOAT_EQ(shapes[0]->paths->next->pts[0], 0);
}

TEST(SvgParser, RectanglesNeedSizeAndShareTheirCornerRadius)
{
    Image image = parse("<svg width='100' height='100'>"
                        "<rect x='0' y='0' width='0' height='10'/>"
                        "<rect x='10' y='10' width='40' height='20' rx='5'/></svg>");
    auto shapes = shapesOf(image);
    // The rectangle of zero width yields no shape at all, not an empty one.
    ASSERT_EQ(shapes.size(), 1u);
    const SvgPath* path = shapes[0]->paths;
    EXPECT_FLOAT_EQ(path->pts[0], 15); // starts at x + rx
    EXPECT_FLOAT_EQ(path->pts[1], 10);
    // The bounds are left, top, right, bottom: the last is 10 + 20 = 30, not the height.
    EXPECT_FLOAT_EQ(shapes[0]->bounds[0], 10);
    EXPECT_FLOAT_EQ(shapes[0]->bounds[3], 30);
    // The first corner ends rx below the top edge: ry took rx.
    EXPECT_FLOAT_EQ(path->pts[6 * 2 + 1], 15);
}

TEST(SvgParser, ColoursInEveryNotation)
{
    // Short hex digits are doubled, so a becomes aa, or 170. Percentages are rounded, 50% being
    // 127.5 and so 128, and 300 is capped at 255. The name orange and the unreadable rgb() both
    // give mid grey, unlike green, which is found by name.
    const struct
    {
        const char* fill;
        unsigned expected;
    } cases[] = {
        {"#abc", rgb(170, 187, 204)},
        {"#102030", rgb(16, 32, 48)},
        {"rgb(100%, 0%, 50%)", rgb(255, 0, 128)},
        {"rgb(1, 2, 300)", rgb(1, 2, 255)},
        {"orange", rgb(128, 128, 128)},
        {"green", rgb(0, 128, 0)},
        {"rgb(1.5%, x)", rgb(128, 128, 128)},
    };
    for (const auto& c : cases) {
        const QByteArray text = QByteArray("<svg width='9' height='9'><rect width='2' height='2' "
                                           "fill='") +
                                c.fill + "'/></svg>";
        Image image = parse(text.constData());
        auto shapes = shapesOf(image);
        ASSERT_EQ(shapes.size(), 1u) << c.fill;
        EXPECT_EQ(shapes[0]->fill.type, SvgPaintColor) << c.fill;
        EXPECT_EQ(rgbOf(shapes[0]->fill.color), c.expected) << c.fill;
        EXPECT_EQ(shapes[0]->fill.color >> 24, 255u) << c.fill;
    }
}

TEST(SvgParser, ClipPathsAndDefs)
{
    Image image = parse("<svg width='50' height='50'><defs>"
                        "<rect width='5' height='5'/>"
                        "<clipPath id='c1'><path d='M0 0 L5 0 L5 5 Z'/>"
                        "<path d='M1 1 L2 1 L2 2 Z'/></clipPath></defs>"
                        "<g clip-path='url(#c1)'><circle cx='10' cy='10' r='4' id='dot'/></g>"
                        "</svg>");
    auto shapes = shapesOf(image);
    // The plain rectangle in defs is left out, while both paths of the clipPath are kept and
    // marked. The id of the clipPath goes to its first path, and the second has an empty one.
    ASSERT_EQ(shapes.size(), 3u);
    EXPECT_TRUE(shapes[0]->isClipShape);
    EXPECT_TRUE(shapes[0]->inDefs);
    EXPECT_STREQ(shapes[0]->id, "c1");
    EXPECT_TRUE(shapes[1]->isClipShape);
    EXPECT_STREQ(shapes[1]->id, "");
    EXPECT_FALSE(shapes[2]->isClipShape);
    // The clip reference is inherited from the group and kept as written, with url() around it;
    // resolving it is left to whoever uses the shape.
    EXPECT_STREQ(shapes[2]->clipPath, "url(#c1)");
    EXPECT_STREQ(shapes[2]->id, "dot");
}

TEST(SvgParser, OnlyContentDrawnWhereItStandsBecomesShapes)
{
    // Comments and character data may hold ">" and tags; masks, patterns, markers and symbols
    // are drawn elsewhere or never, though a gradient defined inside one stays usable. A
    // clipPath without an id does not take the id of an earlier, empty one.
    Image image = parse("<svg width='50' height='50'>"
                        "<!-- a > b <rect width='1' height='1'/> -->"
                        "<style><![CDATA[ g > rect { } <rect width='2' height='2'/> ]]></style>"
                        "<mask id='m'><g><rect width='50' height='50' fill='white'/></g></mask>"
                        "<pattern id='p'><circle r='3'/></pattern><symbol><rect width='3' "
                        "height='3'/></symbol><marker><linearGradient id='lg'><stop offset='0' "
                        "stop-color='blue'/></linearGradient></marker>"
                        "<clipPath id='empty'></clipPath><clipPath><rect width='4' "
                        "height='4'/></clipPath>"
                        "<g id='kept'><rect width='6' height='6' fill='url(#lg)'/></g></svg>");
    auto shapes = shapesOf(image);
    // The rectangles in the comment, the character data, the mask and the symbol are gone, as is
    // the pattern's circle. What remains is the clipPath's rectangle and the one in the last
    // group.
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_TRUE(shapes[0]->isClipShape);
    EXPECT_STREQ(shapes[0]->id, "");
    EXPECT_STREQ(shapes[1]->id, "kept"); // the mask's group did not close the outer one
    EXPECT_FLOAT_EQ(shapes[1]->bounds[2], 6);
    ASSERT_EQ(shapes[1]->fill.type, SvgPaintLinearGradient);
    EXPECT_EQ(rgbOf(shapes[1]->fill.gradient->stops[0].color), rgb(0, 0, 255));
}

TEST(SvgParser, OverflowingGeometryIsDroppedNotPassedOn)
{
    // scale(1e30) twice overflows a float: the path would hold only infinities and NaNs, so the
    // first rectangle leaves no path and no shape; the second loses only its stroke width.
    Image image = parse("<svg><g transform='scale(1e30) scale(1e30)'><rect id='lost' width='1' "
                        "height='1'/></g><rect id='kept' x='2' y='2' width='5' height='5' "
                        "stroke='red' stroke-width='1e38' transform='scale(100)'/><g "
                        "transform='scale(1e30) scale(1e30)'><circle r='1'/></g></svg>");
    auto shapes = shapesOf(image);
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_STREQ(shapes[0]->id, "kept");
    ASSERT_NE(shapes[0]->paths, nullptr);
    for (int i = 0; i < shapes[0]->paths->npts * 2; ++i)
        EXPECT_TRUE(std::isfinite(shapes[0]->paths->pts[i]));
    // 1e38 times the scale of 100 is beyond a float, so the width falls back to 0 while the
    // outline stays.
    EXPECT_EQ(shapes[0]->strokeWidth, 0);
    // The svg element gives no width, so it is taken from the shapes: x runs from 2 * 100 to 7 *
    // 100, which makes 500.
    EXPECT_EQ(image->width, 500); // the size comes from the finite shape alone
}

TEST(SvgParser, DocumentSizeUnitsAndViewBoxScaling)
{
    Image mm = parse("<svg width='100mm' height='10'><rect width='1' height='1'/></svg>");
    // 100 mm at 96 dots per inch: 100 / 25.4 * 96 = 377.95.
    EXPECT_NEAR(mm->width, 377.95276f, 1e-3);

    // Without preserveAspectRatio each axis gets its own factor: 200 / 100 = 2 across and 200 / 50
    // = 4 down.
    Image stretched = parse("<svg width='200' height='200' viewBox='0 0 100 50'>"
                            "<rect x='10' y='10' width='10' height='10'/></svg>");
    auto shapes = shapesOf(stretched);
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_FLOAT_EQ(shapes[0]->bounds[0], 20); // x scaled by 2
    EXPECT_FLOAT_EQ(shapes[0]->bounds[1], 40); // y scaled by 4

    // With meet, the smaller factor of 2 serves both axes. The content is then 100 high in a space
    // of 200, and half of what is left over goes above it.
    Image meet = parse("<svg width='200' height='200' viewBox='0 0 100 50' "
                       "preserveAspectRatio='xMidYMid meet'>"
                       "<rect x='0' y='0' width='10' height='10'/></svg>");
    shapes = shapesOf(meet);
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_FLOAT_EQ(shapes[0]->bounds[0], 0);
    EXPECT_FLOAT_EQ(shapes[0]->bounds[1], 50); // centred: (200 - 100) / 2
    EXPECT_FLOAT_EQ(shapes[0]->bounds[2], 20);
}

TEST(SvgParser, TransformsApplyRightToLeftInsideTheirGroups)
{
    Image image = parse("<svg width='100' height='100'><g transform='translate(10,0)'>"
                        "<rect transform='scale(2) translate(5)' x='0' y='0' width='1' "
                        "height='1'/></g></svg>");
    auto shapes = shapesOf(image);
    ASSERT_EQ(shapes.size(), 1u);
    // In the other order, with the scale applied before the translation, the left edge would be at
    // 10 + 5 = 15.
    EXPECT_FLOAT_EQ(shapes[0]->bounds[0], 20); // 10 + 2 * 5
    EXPECT_FLOAT_EQ(shapes[0]->bounds[2], 22);
}

TEST(SvgParser, GradientsResolveThroughReferences)
{
    Image image = parse("<svg width='100' height='100'><defs>"
                        "<linearGradient id='base'><stop offset='1' stop-color='#0000ff'/>"
                        "<stop offset='0' stop-color='red' stop-opacity='0.5'/></linearGradient>"
                        "<linearGradient id='use' xlink:href='#base' x1='0%' x2='100%'/>"
                        "</defs><rect width='10' height='10' fill='url(#use)'/>"
                        "<rect width='10' height='10' fill='url(#missing)'/></svg>");
    auto shapes = shapesOf(image);
    ASSERT_EQ(shapes.size(), 2u);
    ASSERT_EQ(shapes[0]->fill.type, SvgPaintLinearGradient);
    const SvgGradient* gradient = shapes[0]->fill.gradient;
    // The gradient used has no stops of its own and takes them from the one it refers to. They
    // were written with offset 1 first and come out sorted by offset, so red leads.
    ASSERT_EQ(gradient->nstops, 2);
    EXPECT_FLOAT_EQ(gradient->stops[0].offset, 0);
    EXPECT_EQ(rgbOf(gradient->stops[0].color), rgb(255, 0, 0));
    // Half opacity is 127.5 and is cut to 127, whereas a colour percentage of 50 is rounded to
    // 128.
    EXPECT_EQ(gradient->stops[0].color >> 24, 127u);
    // A reference to a gradient that does not exist leaves the shape in place, without a fill.
    EXPECT_EQ(shapes[1]->fill.type, SvgPaintNone);
}

TEST(SvgParser, ArcsBecomeQuarterPiecesOnTheCircle)
{
    Image image = parse("<svg width='100' height='100'><path d='M 10 50 A 40 40 0 1 1 90 50'/>"
                        "</svg>");
    auto shapes = shapesOf(image);
    ASSERT_EQ(shapes.size(), 1u);
    const SvgPath* path = shapes[0]->paths;
    EXPECT_EQ(path->npts, 1 + 3 * 3); // a half turn is split in three pieces
    // Steps over the control points, which lie off the circle; every third point is an end of a
    // curve and must be 40 away from the centre (50, 50).
    for (int i = 0; i < path->npts; i += 3) {
        const float dx = path->pts[i * 2] - 50, dy = path->pts[i * 2 + 1] - 50;
        EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), 40, 1e-3);
    }
}

TEST(SvgParser, HostileTextNeverCrashesOrHangs)
{
    // Cut-off tags, numbers outside the range of a float, commands lacking coordinates, surplus
    // closing tags, a gradient that refers to itself and a view box of zero size. No particular
    // shapes are expected: each text has to return, and with an image rather than null.
    const char* samples[] = {
        "",
        "<",
        ">",
        "<svg",
        "<svg><path d='M",
        "<svg><path d=\"M 1e999999 1 L -1e308 4 Z\"/>",
        "<svg><path d='Z Z Z L 1 1 C'/><path d='A 0 0 0 1 1 0 0'/></svg>",
        "<svg><g><g><g></svg></g></g></g></g></g>",
        "<svg><rect width='%' height='1e40%'/>",
        "<svg><stop offset='5'/><linearGradient id='a' xlink:href='#a'/><rect width='1' "
        "height='1' fill='url(#a'/></svg>",
        "<svg viewBox='0 0 0 0' width='0' height='0' preserveAspectRatio='xMaxYMax slice'>"
        "<circle r='-1'/><polygon points='1 2 3'/></svg>",
        "<!-- > <svg> --><?xml?><svg style='fill:;;:stroke' fill='url()'/>",
    };
    for (const char* sample : samples) {
        Image image = parse(sample);
        EXPECT_NE(image, nullptr) << sample;
    }
    // Deeply nested groups and random bytes.
    QByteArray deep = "<svg>";
    // None of the groups is closed, yet the rectangle must still become a shape. The factor is
    // kept close to 1 because 5000 of them multiply to about 148; a larger one would overflow and
    // the rectangle would be dropped for that reason.
    for (int i = 0; i < 5000; ++i)
        deep += "<g transform='scale(1.001)'>";
    deep += "<rect width='1' height='1'/>";
    EXPECT_EQ(shapesOf(parse(deep.constData())).size(), 1u);

    // The fixed seed gives the same 200 texts in every run, so a failure can be repeated.
    QRandomGenerator random(7);
    const char alphabet[] = "<>/='\" svgpathdMLCZAaz0123456789.-e#rgb(),;:";
    for (int round = 0; round < 200; ++round) {
        QByteArray noise;
        // The - 1 keeps the string's terminating zero out of the choice; picked, it would end the
        // text early.
        for (int i = 0; i < 400; ++i)
            noise += alphabet[random.bounded(int(sizeof(alphabet) - 1))];
        Image image = parse(noise.constData());
        EXPECT_NE(image, nullptr);
    }
}

// Null is the answer for a file that cannot be read, while damaged text still gives an image, so
// callers can tell the two apart.
TEST(SvgParser, UnreadableFileGivesNull)
{
    EXPECT_EQ(SvgParser::parseFromFile("/nonexistent/file.svg", "px", 96), nullptr);
}
