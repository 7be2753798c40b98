/*
 * Checks the curves drawn through a mesh's points in two forms: Bezier control points, four to a
 * segment, and cubic polynomials, one per segment and axis. Expected values come from simple
 * arithmetic, from the points themselves or from the open interpolation under the closed one.
 */
#include "FakeMeshDocument.h"

#include "model/C2DMesh.h"
#include "model/CCubicArray.h"
#include "model/CSplineCubicInterpolation.h"

#include <gtest/gtest.h>

namespace {

void addPoints(C2DMesh& mesh, std::initializer_list<QPointF> points)
{
    for (const QPointF& p : points)
        mesh.addVertex(float(p.x()), float(p.y()), nullptr, -1);
}

} // namespace

TEST(Spline, EvenCollinearPointsGiveStraightThirds)
{
    C2DMesh mesh(nullptr);
    addPoints(mesh, {{0, 0}, {10, 0}, {20, 0}});
    const CSplineCubicInterpolation spline(&mesh, false, CanvasView());
    ASSERT_EQ(spline.controlPointCount(), 8);
    // Each segment of length 10 is cut in thirds, and the middle point appears twice, as the end
    // of one segment and the start of the next.
    const double expected[] = {0, 10.0 / 3, 20.0 / 3, 10, 10, 40.0 / 3, 50.0 / 3, 20};
    for (int i = 0; i < 8; ++i) {
        EXPECT_NEAR(spline.controlPoint(i).x(), expected[i], 1e-9) << i;
        EXPECT_EQ(spline.controlPoint(i).y(), 0.0) << i;
    }
}

TEST(Spline, ClosedOutlineStartsWhereItsRepeatContinues)
{
    C2DMesh square(nullptr);
    addPoints(square, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    const CSplineCubicInterpolation closed(&square, true, CanvasView());

    // The underlying open interpolation runs through the points 0, 1, 2, 3, 0, 1, 2.
    std::vector<QPointF> seven;
    for (int i : {0, 1, 2, 3, 0, 1, 2})
        seven.push_back(square.vertices[size_t(i)]->pos());
    const auto open = CSplineCubicInterpolation::naturalBezier(seven);
    ASSERT_EQ(closed.controlPointCount(), 24);
    // Seven points give six segments, so 24 control points. Entry 17 is 4 * 4 + 1, the first
    // handle of the second run from point 0 to 1, where the curve has already come from point 3.
    // Entry 5 is the same in both.
    EXPECT_EQ(closed.controlPoint(1), open[17]);
    EXPECT_EQ(closed.controlPoint(5), open[5]);

    C2DMesh two(nullptr);
    addPoints(two, {{0, 0}, {10, 0}});
    EXPECT_EQ(CSplineCubicInterpolation(&two, true, CanvasView()).controlPointCount(), 12);
    C2DMesh one(nullptr);
    addPoints(one, {{3, 3}});
    const CSplineCubicInterpolation lone(&one, true, CanvasView());
    EXPECT_FALSE(lone.isClosed);
    EXPECT_EQ(lone.controlPointCount(), 0);
}

TEST(Spline, MapsToTheCanvasView)
{
    FakeMeshDocument doc;
    doc.host.setView({2.0f, 10.0f, 20.0f});
    C2DMesh mesh(nullptr);
    addPoints(mesh, {{5, 5}, {6, 6}});
    const CSplineCubicInterpolation spline(&mesh, false, true);
    // The view scales by 2, then shifts: 5 * 2 + 10 = 20 and 5 * 2 + 20 = 30.
    EXPECT_EQ(spline.controlPoint(0), QPointF(20, 30));
    const CSplineCubicInterpolation plain(&mesh, false, false);
    EXPECT_EQ(plain.controlPoint(0), QPointF(5, 5));
}

TEST(Spline, SolversReproduceTheirPoints)
{
    C2DMesh mesh(nullptr);
    addPoints(mesh, {{0, 0}, {7, 3}, {12, -4}, {20, 9}});
    const int n = 3;
    CCubicArray xs(n), ys(n);
    calcNaturalCubic(&mesh, n, &xs, &ys, CanvasView());
    for (int i = 0; i < n; ++i) {
        EXPECT_FLOAT_EQ(xs[i].eval(0), mesh.vertices[size_t(i)]->x);
        EXPECT_NEAR(xs[i].eval(1), mesh.vertices[size_t(i + 1)]->x, 1e-4);
        EXPECT_NEAR(ys[i].eval(1), mesh.vertices[size_t(i + 1)]->y, 1e-4);
    }
    // Natural ends: no curvature at the first and last point.
    EXPECT_NEAR(xs[0].c, 0.0f, 1e-4);

    // n is the index of the last point here, and a closed curve has one more cubic, from that
    // point back to the first.
    CCubicArray cx(n + 1), cy(n + 1);
    mesh.calcClosedNaturalCubicX(n, &cx);
    mesh.calcClosedNaturalCubicY(n, &cy);
    for (int i = 0; i <= n; ++i) {
        const C2DVertex* next = mesh.vertices[size_t((i + 1) % (n + 1))];
        EXPECT_NEAR(cx[i].eval(1), next->x, 1e-3) << i;
        EXPECT_NEAR(cy[i].eval(1), next->y, 1e-3) << i;
        // The closed curve is smooth where segments meet, the closing one included.
        const CCubic& a = cx[i];
        const CCubic& b = cx[(i + 1) % (n + 1)];
        // The slope at the end of a cubic is b + 2c + 3d, and at the start of the next it is b
        // alone.
        EXPECT_NEAR(a.b + 2 * a.c + 3 * a.d, b.b, 1e-3) << i;
    }

    C2DMesh pair(nullptr);
    addPoints(pair, {{0, 0}, {10, 4}});
    CCubicArray px(2), py(2);
    // Two points make a curve there and back: the first cubic ends at 10, the second returns to 0.
    pair.calcClosedNaturalCubicX(1, &px);
    EXPECT_FLOAT_EQ(px[0].eval(1), 10.0f);
    EXPECT_FLOAT_EQ(px[1].eval(1), 0.0f);
}
