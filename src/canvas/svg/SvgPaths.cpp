// Outlines of the SVG parser: path data, basic shapes, and turning them into shapes.
#include "canvas/svg/SvgParserState.h"

#include <QtGlobal>

#include <cmath>
#include <cstring>
#include <new>

namespace svg {
namespace {

constexpr float Kappa90 = 0.5522847493f; // handle length of a quarter circle, per radius

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Walks a list of alternating names and values that ends at a null name. The first match wins, and
// null means the attribute is absent, which lets parseRect tell a missing rx from one that is
// zero.
const char* attribute(const char** attr, const char* name)
{
    for (int i = 0; attr[i]; i += 2)
        if (std::strcmp(attr[i], name) == 0)
            return attr[i + 1];
    return nullptr;
}

// The shape functions call this before they commit an outline, because commitPath and addShape
// take the transform and the style from p.top(): whatever parseAttribute changes there has to be
// in place by then.
void parseDrawingAttributes(Parser& p, const char** attr)
{
    for (int i = 0; attr[i]; i += 2)
        parseAttribute(p, attr[i], attr[i + 1]);
}

// A missing attribute gives plain 0; origin is not added to it.
float coordinateOf(Parser& p, const char** attr, const char* name, float origin, float length)
{
    const char* value = attribute(attr, name);
    return value ? parseCoordinate(p, value, origin, length) : 0.0f;
}

// The count tells parsePathData when a set is complete. Both 0 and -1 make it skip the numbers
// that follow, so an unknown letter loses its arguments instead of passing them to another
// command.
int argumentsOf(char command)
{
    switch (command) {
    case 'v':
    case 'V':
    case 'h':
    case 'H':
        return 1;
    case 'm':
    case 'M':
    case 'l':
    case 'L':
    case 't':
    case 'T':
        return 2;
    case 'q':
    case 'Q':
    case 's':
    case 'S':
        return 4;
    case 'c':
    case 'C':
        return 6;
    case 'a':
    case 'A':
        return 7;
    case 'z':
    case 'Z':
        return 0;
    default:
        return -1;
    }
}

// Signed angle from u to v in radians: the arc cosine gives its size and the cross product its
// sign.
float vectorAngle(float ux, float uy, float vx, float vy)
{
    const float r =
        (ux * vx + uy * vy) / (std::sqrt(ux * ux + uy * uy) * std::sqrt(vx * vx + vy * vy));
    // Rounding can push the cosine just past 1, where acos gives NaN. A zero-length vector makes r
    // itself NaN, which slips through both comparisons and is then read as 1, an angle of 0.
    const float clamped = r < -1 ? -1 : (r > 1 ? 1 : r);
    return ((ux * vy < uy * vx) ? -1.0f : 1.0f) * std::acos(std::isnan(clamped) ? 1.0f : clamped);
}

// Path-data cursor: the current point, the subpath start and the last control point.
struct PathCursor
{
    float cpx = 0, cpy = 0;   // current point
    float cpx2 = 0, cpy2 = 0; // control point to reflect for smooth segments
    float startX = 0, startY = 0;
};

// Converts an arc given by its end points into one given by centre and angles, then emits it as
// cubic pieces. args holds both radii, the rotation in degrees, the large-arc flag, the sweep flag
// and the end point.
void arcTo(Parser& p, PathCursor& c, const float* args, bool relative)
{
    float rx = std::fabs(args[0]);
    float ry = std::fabs(args[1]);
    const float rotation = args[2] / 180.0f * float(M_PI);
    const bool largeArc = std::fabs(args[3]) > 1e-6f;
    const bool sweep = std::fabs(args[4]) > 1e-6f;
    const float x1 = c.cpx, y1 = c.cpy;
    const float x2 = relative ? c.cpx + args[5] : args[5];
    const float y2 = relative ? c.cpy + args[6] : args[6];
    const float dx = x1 - x2, dy = y1 - y2;
    const float distance = std::sqrt(dx * dx + dy * dy);
    // Without a chord or a radius there is no ellipse to solve for and the divisions below would
    // fail, so a straight line goes to the end point.
    if (distance < 1e-6f || rx < 1e-6f || ry < 1e-6f) {
        lineTo(p, x2, y2);
        c.cpx = x2, c.cpy = y2;
        return;
    }
    const float sinr = std::sin(rotation), cosr = std::cos(rotation);
    // Half the chord, turned into the ellipse's own axes so that the rotation drops out of the
    // equations.
    const float x1p = cosr * dx / 2.0f + sinr * dy / 2.0f;
    const float y1p = -sinr * dx / 2.0f + cosr * dy / 2.0f;
    float d = (x1p * x1p) / (rx * rx) + (y1p * y1p) / (ry * ry);
    // Above 1 the radii are too small to span the chord, so both grow by the root of d. Radii of
    // 10 with ends 40 apart give d = 400 / 100 = 4, hence radii of 20 and a centre midway.
    if (d > 1) {
        d = std::sqrt(d);
        rx *= d;
        ry *= d;
    }
    float s = 0.0f;
    float sa = (rx * rx) * (ry * ry) - (rx * rx) * (y1p * y1p) - (ry * ry) * (x1p * x1p);
    const float sb = (rx * rx) * (y1p * y1p) + (ry * ry) * (x1p * x1p);
    // For radii that were just scaled up this is 0 in theory, but rounding may leave it slightly
    // negative and sqrt would give NaN.
    if (sa < 0.0f)
        sa = 0.0f;
    if (sb > 0.0f)
        s = std::sqrt(sa / sb);
    // Two centres fit the same ends and radii, one on each side of the chord; the two flags
    // together select one.
    if (largeArc == sweep)
        s = -s;
    const float cxp = s * rx * y1p / ry;
    const float cyp = s * -ry * x1p / rx;
    const float cx = (x1 + x2) / 2.0f + cosr * cxp - sinr * cyp;
    const float cy = (y1 + y2) / 2.0f + sinr * cxp + cosr * cyp;
    const float ux = (x1p - cxp) / rx, uy = (y1p - cyp) / ry;
    const float vx = (-x1p - cxp) / rx, vy = (-y1p - cyp) / ry;
    const float a1 = vectorAngle(1.0f, 0.0f, ux, uy);
    float da = vectorAngle(ux, uy, vx, vy);
    // vectorAngle returns the shorter way round. The sweep flag fixes the direction, so an angle
    // of the wrong sign is swapped for the rest of the circle: 90 degrees without sweep becomes
    // -270.
    if (!sweep && da > 0)
        da -= 2 * float(M_PI);
    else if (sweep && da < 0)
        da += 2 * float(M_PI);

    // Keeps a piece within a quarter turn, where one cubic fits well: 200 degrees give floor(2.22)
    // + 1 = 3 pieces of about 66.7 degrees.
    const int segments = int(std::floor(std::fabs(da) / (float(M_PI) / 2.0f))) + 1;
    const float piece = da / float(segments);
    const float h = piece / 2.0f;
    // Handle length for a piece of angle 2h; a quarter turn gives 0.5523, the same as Kappa90. At
    // h = 0 this is 0 / 0, so small angles take the limit value below instead.
    float kappa = std::fabs(4.0f / 3.0f * (1.0f - std::cos(h)) / std::sin(h));
    if (std::fabs(h) < 0.001f)
        kappa = std::fabs(4.0f / 3.0f * h / 2.0f);
    // The tangents below are worked out for a growing angle; a negative factor turns them round
    // for an arc that runs backwards.
    if (da < 0.0f)
        kappa = -kappa;

    float px = 0, py = 0, ptanx = 0, ptany = 0;
    // One pass more than there are pieces: the first only records the start point and its tangent,
    // and each later one closes a curve.
    for (int i = 0; i <= segments; ++i) {
        const float a = a1 + piece * float(i);
        const float ex = std::cos(a), ey = std::sin(a);
        const float x = cx + cosr * rx * ex - sinr * ry * ey;
        const float y = cy + sinr * rx * ex + cosr * ry * ey;
        const float tanx = (-cosr * rx * ey - sinr * ry * ex) * kappa;
        const float tany = (-sinr * rx * ey + cosr * ry * ex) * kappa;
        if (i > 0)
            cubicTo(p, px + ptanx, py + ptany, x - tanx, y - tany, x, y);
        px = x, py = y, ptanx = tanx, ptany = tany;
    }
    // Uses the end point as given, not the last computed one, so that rounding does not build up
    // over later relative commands.
    c.cpx = x2, c.cpy = y2;
}

// Runs one path command with a complete set of arguments.
void runCommand(Parser& p, PathCursor& c, char command, const float* a, char lastCommand)
{
    // Relative commands are offset by the current point and absolute ones by zero, so both forms
    // share one formula in the cases below.
    const bool rel = command >= 'a' && command <= 'z';
    const float ox = rel ? c.cpx : 0.0f, oy = rel ? c.cpy : 0.0f;
    // Setting this bit turns an ASCII capital into its small letter. The initial lastCommand of 0
    // becomes a space, which matches no curve command.
    const char lower = char(command | 0x20);
    const char last = char(lastCommand | 0x20);
    switch (lower) {
    case 'm':
        // A moveto ends the subpath before it without closing it. If only a start point was
        // collected, commitPath adds nothing.
        commitPath(p, false);
        resetPath(p);
        c.cpx = ox + a[0], c.cpy = oy + a[1];
        c.startX = c.cpx, c.startY = c.cpy;
        moveTo(p, c.cpx, c.cpy);
        c.cpx2 = c.cpx, c.cpy2 = c.cpy;
        break;
    case 'l':
        c.cpx = ox + a[0], c.cpy = oy + a[1];
        lineTo(p, c.cpx, c.cpy);
        c.cpx2 = c.cpx, c.cpy2 = c.cpy;
        break;
    case 'h':
        c.cpx = ox + a[0];
        lineTo(p, c.cpx, c.cpy);
        c.cpx2 = c.cpx, c.cpy2 = c.cpy;
        break;
    case 'v':
        c.cpy = oy + a[0];
        lineTo(p, c.cpx, c.cpy);
        c.cpx2 = c.cpx, c.cpy2 = c.cpy;
        break;
    case 'c': {
        const float x2 = ox + a[2], y2 = oy + a[3];
        const float x = ox + a[4], y = oy + a[5];
        cubicTo(p, ox + a[0], oy + a[1], x2, y2, x, y);
        c.cpx2 = x2, c.cpy2 = y2, c.cpx = x, c.cpy = y;
        break;
    }
    case 's': {
        float x1 = c.cpx, y1 = c.cpy;
        // The old control point is mirrored only after another cubic; otherwise the first handle
        // is the current point. A current point of (10, 10) and an old control point of (8, 6)
        // give (12, 14).
        if (last == 'c' || last == 's')
            x1 = 2 * c.cpx - c.cpx2, y1 = 2 * c.cpy - c.cpy2;
        const float x2 = ox + a[0], y2 = oy + a[1];
        const float x = ox + a[2], y = oy + a[3];
        cubicTo(p, x1, y1, x2, y2, x, y);
        c.cpx2 = x2, c.cpy2 = y2, c.cpx = x, c.cpy = y;
        break;
    }
    case 'q': {
        const float qx = ox + a[0], qy = oy + a[1];
        const float x = ox + a[2], y = oy + a[3];
        // Raises the quadratic to a cubic by placing each handle two thirds of the way from its
        // end to the control point. From (0, 0) by (3, 3) to (6, 0) the handles are (2, 2) and (4,
        // 2).
        cubicTo(p, c.cpx + 2.0f / 3.0f * (qx - c.cpx), c.cpy + 2.0f / 3.0f * (qy - c.cpy),
                x + 2.0f / 3.0f * (qx - x), y + 2.0f / 3.0f * (qy - y), x, y);
        // Keeps the quadratic control point, not a cubic handle, because a following smooth
        // quadratic mirrors this one.
        c.cpx2 = qx, c.cpy2 = qy, c.cpx = x, c.cpy = y;
        break;
    }
    case 't': {
        float qx = c.cpx, qy = c.cpy;
        // In a run of these commands each one mirrors the point that the one before it derived,
        // which is why qx and qy are stored below.
        if (last == 'q' || last == 't')
            qx = 2 * c.cpx - c.cpx2, qy = 2 * c.cpy - c.cpy2;
        const float x = ox + a[0], y = oy + a[1];
        cubicTo(p, c.cpx + 2.0f / 3.0f * (qx - c.cpx), c.cpy + 2.0f / 3.0f * (qy - c.cpy),
                x + 2.0f / 3.0f * (qx - x), y + 2.0f / 3.0f * (qy - y), x, y);
        c.cpx2 = qx, c.cpy2 = qy, c.cpx = x, c.cpy = y;
        break;
    }
    case 'a':
        arcTo(p, c, a, rel);
        c.cpx2 = c.cpx, c.cpy2 = c.cpy;
        break;
    default:
        break;
    }
}

// Collects numbers until the command has its full set, runs it, and starts a new set under the
// same letter, so that L 1 1 2 2 draws two lines. Finished subpaths gather in p.paths, where
// addShape collects them.
void parsePathData(Parser& p, const char* s)
{
    char command = 0;
    char lastCommand = 0;
    float args[10];
    int nargs = 0;
    int required = 0;
    bool started = false; // a moveto was seen
    PathCursor cursor;
    resetPath(p);
    while (*s) {
        if (isSpace(*s) || *s == ',') {
            ++s;
            continue;
        }
        // Arc flags are single digits and may touch the next number. In a5 5 0 0110 10 the flags
        // are 0 and 1 and the end point is 10 10; read as a number, 0110 would swallow all three.
        const bool isFlag = (command == 'a' || command == 'A') && (nargs == 3 || nargs == 4);
        if (isFlag && (*s == '0' || *s == '1')) {
            args[nargs++] = float(*s - '0');
            ++s;
        } else if (startsNumber(s)) {
            // The loop relies on parseNumber moving s forward, also for a value that is then
            // skipped.
            const double value = parseNumber(s);
            if (required <= 0)
                continue; // numbers without a command that takes them are skipped
            args[nargs++] = float(value);
        } else {
            command = *s++;
            // A new letter discards an incomplete set: in L 5 M 1 1 the 5 is lost.
            nargs = 0;
            required = argumentsOf(command);
            if (command == 'M' || command == 'm') {
                started = true;
            } else if ((command == 'Z' || command == 'z') && started) {
                // A closepath has no arguments and so never gets as far as runCommand. The points
                // restart at the subpath's start, so a drawing command may follow without a new
                // moveto.
                commitPath(p, true);
                resetPath(p);
                cursor.cpx = cursor.startX, cursor.cpy = cursor.startY;
                cursor.cpx2 = cursor.cpx, cursor.cpy2 = cursor.cpy;
                moveTo(p, cursor.cpx, cursor.cpy);
                lastCommand = command;
            }
            continue;
        }
        if (nargs < required)
            continue;
        // Until the first moveto, arguments are read and dropped, since there is no current point
        // to draw from.
        if (started)
            runCommand(p, cursor, command, args, lastCommand);
        lastCommand = command;
        nargs = 0;
        // Further pairs after a moveto are linetos.
        if (command == 'm')
            command = 'l';
        else if (command == 'M')
            command = 'L';
    }
    commitPath(p, false);
}

// Four sides and four corner curves that end where they began. The handles lie k radii from the
// corner: a radius of 10 puts them 4.48 from it, which is 5.52 from the end of the side. The radii
// must not exceed half the width and height; parseRect limits them.
void addRoundedRect(Parser& p, float x, float y, float w, float h, float rx, float ry)
{
    const float k = 1.0f - Kappa90;
    moveTo(p, x + rx, y);
    lineTo(p, x + w - rx, y);
    cubicTo(p, x + w - rx * k, y, x + w, y + ry * k, x + w, y + ry);
    lineTo(p, x + w, y + h - ry);
    cubicTo(p, x + w, y + h - ry * k, x + w - rx * k, y + h, x + w - rx, y + h);
    lineTo(p, x + rx, y + h);
    cubicTo(p, x + rx * k, y + h, x, y + h - ry * k, x, y + h - ry);
    lineTo(p, x, y + ry);
    cubicTo(p, x, y + ry * k, x + rx * k, y, x + rx, y);
}

// Starts at the point of greatest x and returns to it, one quarter per curve.
void addEllipse(Parser& p, float cx, float cy, float rx, float ry)
{
    moveTo(p, cx + rx, cy);
    cubicTo(p, cx + rx, cy + ry * Kappa90, cx + rx * Kappa90, cy + ry, cx, cy + ry);
    cubicTo(p, cx - rx * Kappa90, cy + ry, cx - rx, cy + ry * Kappa90, cx - rx, cy);
    cubicTo(p, cx - rx, cy - ry * Kappa90, cx - rx * Kappa90, cy - ry, cx, cy - ry);
    cubicTo(p, cx + rx * Kappa90, cy - ry, cx + rx, cy - ry * Kappa90, cx + rx, cy);
}

void appendPoint(Parser& p, float x, float y)
{
    p.points.push_back(x);
    p.points.push_back(y);
}

// A closed ellipse of four quarter curves; nothing when a radius is not positive.
void addEllipseShape(Parser& p, float cx, float cy, float rx, float ry)
{
    if (rx <= 0.0f || ry <= 0.0f)
        return;
    resetPath(p);
    addEllipse(p, cx, cy, rx, ry);
    commitPath(p, true);
    addShape(p);
}

// The union of the bounds of the shape's paths; the shape has at least one.
void shapeBounds(SvgShape* shape)
{
    // The order is least x, least y, greatest x, greatest y. Both callers make sure that paths is
    // not null before they come here.
    std::memcpy(shape->bounds, shape->paths->bounds, sizeof(shape->bounds));
    for (const SvgPath* path = shape->paths->next; path; path = path->next) {
        shape->bounds[0] = std::min(shape->bounds[0], path->bounds[0]);
        shape->bounds[1] = std::min(shape->bounds[1], path->bounds[1]);
        shape->bounds[2] = std::max(shape->bounds[2], path->bounds[2]);
        shape->bounds[3] = std::max(shape->bounds[3], path->bounds[3]);
    }
}

// A has of 1 is a plain colour with the opacity in the top byte: 0.5 gives int(127.5) = 127. That
// byte must be empty in color, as the two are merged by OR. A has of 2 only marks the paint as
// unresolved, and other values keep the defaults of SvgPaint.
SvgPaint paintOf(std::uint8_t has, SvgColor color, float opacity)
{
    SvgPaint paint;
    if (has == 1) {
        paint.type = SvgPaintColor;
        paint.color = color | (SvgColor(int(opacity * 255.0f)) << 24);
    } else if (has == 2) {
        paint.type = SvgPaintUnresolved;
    }
    return paint;
}

} // namespace

// Empties only the outline being built; subpaths already committed to p.paths stay.
void resetPath(Parser& p)
{
    p.points.clear();
}

// Overwrites the last point when there is one, so that repeated moves leave a single start point.
// After a drawn segment this would shift its end, so the callers here reset the points first.
void moveTo(Parser& p, float x, float y)
{
    if (p.points.empty()) {
        appendPoint(p, x, y);
    } else {
        p.points[p.points.size() - 2] = x;
        p.points[p.points.size() - 1] = y;
    }
}

// Stores a line as a cubic with handles at one and two thirds, so that paths hold a single kind of
// segment. From 0 to 9 the added values are 3, 6 and 9.
void lineTo(Parser& p, float x, float y)
{
    if (p.points.empty())
        return;
    const float px = p.points[p.points.size() - 2];
    const float py = p.points[p.points.size() - 1];
    const float dx = x - px, dy = y - py;
    cubicTo(p, px + dx / 3.0f, py + dy / 3.0f, x - dx / 3.0f, y - dy / 3.0f, x, y);
}

// Adds three points per segment after the start point, so an outline of n segments has 3n + 1
// points. Without a start point nothing is added.
void cubicTo(Parser& p, float cx1, float cy1, float cx2, float cy2, float x, float y)
{
    if (p.points.empty())
        return;
    appendPoint(p, cx1, cy1);
    appendPoint(p, cx2, cy2);
    appendPoint(p, x, y);
}

// Copies the points, transformed by the current attributes, into a new path at the head of
// p.paths. The points themselves remain, so a caller that starts another subpath has to call
// resetPath. If memory runs out, the subpath is dropped.
void commitPath(Parser& p, bool closed)
{
    int npts = int(p.points.size() / 2);
    // Four points make one segment; a lone start point is no outline.
    if (npts < 4)
        return;
    // Adds the closing segment, even if the outline already ends at its start, where it has no
    // length.
    if (closed)
        lineTo(p, p.points[0], p.points[1]);
    npts = int(p.points.size() / 2);
    if ((npts - 1) % 3 != 0)
        return;

    auto* path = new (std::nothrow) SvgPath();
    if (!path)
        return;
    path->pts = new (std::nothrow) float[size_t(npts) * 2];
    if (!path->pts) {
        delete path;
        return;
    }
    const float* xform = p.top().xform;
    for (int i = 0; i < npts; ++i)
        xformPoint(path->pts[i * 2], path->pts[i * 2 + 1], p.points[size_t(i) * 2],
                   p.points[size_t(i) * 2 + 1], xform);
    path->npts = npts;
    path->closed = closed;
    pathBounds(path->bounds, path->pts, npts);
    // Prepending puts the subpaths in reverse order of drawing.
    path->next = p.paths;
    p.paths = path;
}

// Neighbouring curves share an end point, hence the step of 3: with 7 points the curves start at 0
// and 3. At least one point is needed to seed the box.
void pathBounds(float* bounds, const float* pts, int npts)
{
    bounds[0] = bounds[2] = pts[0];
    bounds[1] = bounds[3] = pts[1];
    for (int i = 0; i + 3 < npts; i += 3) {
        float curve[4];
        curveBounds(curve, &pts[i * 2]);
        bounds[0] = std::min(bounds[0], curve[0]);
        bounds[1] = std::min(bounds[1], curve[1]);
        bounds[2] = std::max(bounds[2], curve[2]);
        bounds[3] = std::max(bounds[3], curve[3]);
    }
}

void curveBounds(float* bounds, const float* curve)
{
    // The exact extremes: the end points and the roots of the derivative in x and in y.
    const float* v0 = &curve[0];
    const float* v1 = &curve[2];
    const float* v2 = &curve[4];
    const float* v3 = &curve[6];
    bounds[0] = std::min(v0[0], v3[0]);
    bounds[1] = std::min(v0[1], v3[1]);
    bounds[2] = std::max(v0[0], v3[0]);
    bounds[3] = std::max(v0[1], v3[1]);
    for (int axis = 0; axis < 2; ++axis) {
        // a, b and c are the coefficients of the derivative. Values 0, 4, 4, 0 give a = 0, b = -24
        // and c = 12, so the root is 0.5 and the curve reaches 3 there, though its handles lie at
        // 4.
        const double p0 = v0[axis], p1 = v1[axis], p2 = v2[axis], p3 = v3[axis];
        const double a = -3 * p0 + 9 * p1 - 9 * p2 + 3 * p3;
        const double b = 6 * p0 - 12 * p1 + 6 * p2;
        const double c = 3 * p1 - 3 * p0;
        double roots[2];
        int count = 0;
        // Without a square term the derivative is linear and has one root at most; if b vanishes
        // too, the curve has no turning point on this axis.
        if (std::fabs(a) < 1e-12) {
            if (std::fabs(b) > 1e-12)
                roots[count++] = -c / b;
        } else {
            const double disc = b * b - 4 * c * a;
            if (disc >= 0) {
                const double sq = std::sqrt(disc);
                roots[count++] = (-b + sq) / (2 * a);
                roots[count++] = (-b - sq) / (2 * a);
            }
        }
        for (int i = 0; i < count; ++i) {
            const double t = roots[i];
            // Roots outside the curve do not count, and the end points are already in the box.
            if (t <= 0 || t >= 1)
                continue;
            const double mt = 1 - t;
            const double v =
                mt * mt * mt * p0 + 3 * mt * mt * t * p1 + 3 * mt * t * t * p2 + t * t * t * p3;
            bounds[axis] = std::min(bounds[axis], float(v));
            bounds[axis + 2] = std::max(bounds[axis + 2], float(v));
        }
    }
}

// Moves everything in p.paths into a new shape with the style of p.top() and appends it to the
// image. Afterwards p.paths is null, so the next element starts with none. Without paths no shape
// is made.
void addShape(Parser& p)
{
    if (!p.paths)
        return;
    auto* shape = new (std::nothrow) SvgShape();
    if (!shape) {
        // With no shape to own them the paths are freed here; left in p.paths they would join the
        // next element's shape.
        for (SvgPath* path = p.paths; path;) {
            SvgPath* next = path->next;
            delete[] path->pts;
            delete path;
            path = next;
        }
        p.paths = nullptr;
        return;
    }
    const Attributes& attr = p.top();
    std::memcpy(shape->clipPath, attr.clipPath, sizeof(shape->clipPath));
    std::memcpy(shape->id, attr.id, sizeof(shape->id));
    const float* t = attr.xform;
    // The points are already transformed, so stroke lengths must follow. One factor stands for
    // both axes: scaling by 2 and 4 gives (2 + 4) / 2 = 3, and a width of 2 becomes 6.
    const float scale =
        (std::sqrt(t[0] * t[0] + t[2] * t[2]) + std::sqrt(t[1] * t[1] + t[3] * t[3])) / 2.0f;
    shape->fill = paintOf(attr.hasFill, attr.fillColor, attr.fillOpacity);
    shape->stroke = paintOf(attr.hasStroke, attr.strokeColor, attr.strokeOpacity);
    shape->opacity = attr.opacity;
    shape->strokeWidth = attr.strokeWidth * scale;
    shape->strokeDashOffset = attr.strokeDashOffset * scale;
    shape->strokeDashCount = std::uint8_t(attr.strokeDashCount);
    for (int i = 0; i < attr.strokeDashCount; ++i)
        shape->strokeDashArray[i] = attr.strokeDashArray[i] * scale;
    shape->strokeLineJoin = attr.strokeLineJoin;
    shape->strokeLineCap = attr.strokeLineCap;
    shape->miterLimit = attr.miterLimit;
    shape->fillRule = attr.fillRule;
    shape->flags = attr.visible ? SvgFlagsVisible : 0;
    std::memcpy(shape->fillGradient, attr.fillGradient, sizeof(shape->fillGradient));
    std::memcpy(shape->strokeGradient, attr.strokeGradient, sizeof(shape->strokeGradient));
    std::memcpy(shape->xform, attr.xform, sizeof(shape->xform));
    shape->paths = p.paths;
    p.paths = nullptr;
    shapeBounds(shape);
    // A clip shape carries the clip path's id instead of its own. The id is cleared once used, so
    // another shape added before it is set again gets an empty one.
    if (p.inClipPath) {
        shape->isClipShape = true;
        std::memcpy(shape->id, p.clipPathId, sizeof(shape->id));
        p.clipPathId[0] = 0;
        shape->inDefs = p.inDefs;
    }
    // Appending through lastShape keeps the shapes in the order they were added.
    if (p.lastShape)
        p.lastShape->next = shape;
    else
        p.image->shapes = shape;
    p.lastShape = shape;
}

// The path data waits until the other attributes are parsed, wherever it stands among them,
// because commitPath applies the transform while the data is read.
void parsePath(Parser& p, const char** attr)
{
    const char* data = nullptr;
    for (int i = 0; attr[i]; i += 2) {
        if (std::strcmp(attr[i], "d") == 0)
            data = attr[i + 1];
        else
            parseAttribute(p, attr[i], attr[i + 1]);
    }
    if (data)
        parsePathData(p, data);
    addShape(p);
}

void parseRect(Parser& p, const char** attr)
{
    parseDrawingAttributes(p, attr);
    const float x = coordinateOf(p, attr, "x", actualOriginX(p), actualWidth(p));
    const float y = coordinateOf(p, attr, "y", actualOriginY(p), actualHeight(p));
    const float w = coordinateOf(p, attr, "width", 0, actualWidth(p));
    const float h = coordinateOf(p, attr, "height", 0, actualHeight(p));
    const bool hasRx = attribute(attr, "rx") != nullptr;
    const bool hasRy = attribute(attr, "ry") != nullptr;
    float rx = std::fabs(coordinateOf(p, attr, "rx", 0, actualWidth(p)));
    float ry = std::fabs(coordinateOf(p, attr, "ry", 0, actualHeight(p)));
    // One radius given alone serves for both axes, and each is then limited to half its side. With
    // width 20, height 10 and rx 8, ry becomes 8 too and ends as 5.
    if (hasRx && !hasRy)
        ry = rx;
    if (hasRy && !hasRx)
        rx = ry;
    rx = std::min(rx, w / 2.0f);
    ry = std::min(ry, h / 2.0f);
    // Leaves before anything is committed, so an empty rectangle adds neither path nor shape.
    if (w == 0.0f || h == 0.0f)
        return;
    resetPath(p);
    // When either radius is practically zero the corners are square; commitPath adds the fourth
    // side.
    if (rx < 0.00001f || ry < 0.0001f) {
        moveTo(p, x, y);
        lineTo(p, x + w, y);
        lineTo(p, x + w, y + h);
        lineTo(p, x, y + h);
    } else {
        addRoundedRect(p, x, y, w, h, rx, ry);
    }
    commitPath(p, true);
    addShape(p);
}

// The radius is resolved against actualLength, as it belongs to neither axis. A missing one is 0,
// and addEllipseShape then adds nothing.
void parseCircle(Parser& p, const char** attr)
{
    parseDrawingAttributes(p, attr);
    const float cx = coordinateOf(p, attr, "cx", actualOriginX(p), actualWidth(p));
    const float cy = coordinateOf(p, attr, "cy", actualOriginY(p), actualHeight(p));
    const float r = std::fabs(coordinateOf(p, attr, "r", 0, actualLength(p)));
    addEllipseShape(p, cx, cy, r, r);
}

void parseEllipse(Parser& p, const char** attr)
{
    parseDrawingAttributes(p, attr);
    const float cx = coordinateOf(p, attr, "cx", actualOriginX(p), actualWidth(p));
    const float cy = coordinateOf(p, attr, "cy", actualOriginY(p), actualHeight(p));
    const float rx = std::fabs(coordinateOf(p, attr, "rx", 0, actualWidth(p)));
    const float ry = std::fabs(coordinateOf(p, attr, "ry", 0, actualHeight(p)));
    addEllipseShape(p, cx, cy, rx, ry);
}

void parseLine(Parser& p, const char** attr)
{
    parseDrawingAttributes(p, attr);
    const float x1 = coordinateOf(p, attr, "x1", actualOriginX(p), actualWidth(p));
    const float y1 = coordinateOf(p, attr, "y1", actualOriginY(p), actualHeight(p));
    const float x2 = coordinateOf(p, attr, "x2", actualOriginX(p), actualWidth(p));
    const float y2 = coordinateOf(p, attr, "y2", actualOriginY(p), actualHeight(p));
    resetPath(p);
    moveTo(p, x1, y1);
    lineTo(p, x2, y2);
    commitPath(p, false);
    addShape(p);
}

// Reads the numbers in pairs and steps over other characters. An odd last number is dropped: 0,0
// 10,0 10 gives two points. With no points attribute or a single point, nothing is committed and
// addShape makes no shape.
void parsePoly(Parser& p, const char** attr, bool closed)
{
    parseDrawingAttributes(p, attr);
    const char* s = attribute(attr, "points");
    resetPath(p);
    int count = 0;
    float pair[2];
    int inPair = 0;
    while (s && *s) {
        if (startsNumber(s)) {
            pair[inPair++] = float(parseNumber(s));
            if (inPair == 2) {
                if (count++ == 0)
                    moveTo(p, pair[0], pair[1]);
                else
                    lineTo(p, pair[0], pair[1]);
                inPair = 0;
            }
        } else {
            ++s;
        }
    }
    commitPath(p, closed);
    addShape(p);
}

namespace {

// Checks the control points as well as the end points.
bool isFinitePath(const SvgPath* path)
{
    for (int i = 0; i < path->npts * 2; ++i)
        if (!std::isfinite(path->pts[i]))
            return false;
    return true;
}

void zeroIfNonFinite(float& value)
{
    if (!std::isfinite(value))
        value = 0;
}

} // namespace

// Walks both lists through a pointer to the link that leads to the current node, so that the first
// node is removed like any other. After a removal the link stays put, since it already leads to
// the next node.
void dropNonFiniteGeometry(SvgImage* image)
{
    SvgShape** shapeLink = &image->shapes;
    while (SvgShape* shape = *shapeLink) {
        SvgPath** link = &shape->paths;
        while (SvgPath* path = *link) {
            if (isFinitePath(path)) {
                link = &path->next;
                continue;
            }
            *link = path->next;
            delete[] path->pts;
            delete path;
        }
        // A shape left without paths draws nothing: it goes, as one that never had any.
        if (!shape->paths) {
            *shapeLink = shape->next;
            // deleteShapes frees a whole chain, so the shape has to be cut off from the ones after
            // it.
            shape->next = nullptr;
            deleteShapes(shape);
            continue;
        }
        // The old box may include a path that was just removed.
        shapeBounds(shape);
        zeroIfNonFinite(shape->strokeWidth);
        zeroIfNonFinite(shape->strokeDashOffset);
        for (float& dash : shape->strokeDashArray)
            zeroIfNonFinite(dash);
        for (float& bound : shape->bounds)
            zeroIfNonFinite(bound);
        shapeLink = &shape->next;
    }
}

// Frees a whole list with its paths and gradients; null is accepted. The next pointers are read
// before their nodes are deleted.
void deleteShapes(SvgShape* shape)
{
    while (shape) {
        SvgShape* next = shape->next;
        for (SvgPath* path = shape->paths; path;) {
            SvgPath* nextPath = path->next;
            delete[] path->pts;
            delete path;
            path = nextPath;
        }
        // The paint type is not checked, so gradient has to be null unless that paint alone owns
        // it; a shared one would be deleted twice.
        for (SvgGradient* gradient : {shape->fill.gradient, shape->stroke.gradient}) {
            if (gradient) {
                delete[] gradient->stops;
                delete gradient;
            }
        }
        delete shape;
        shape = next;
    }
}

} // namespace svg
