// Gradients, the svg element and the final mapping of the SVG parser to the document size.
#include "canvas/svg/SvgParserState.h"

#include <cmath>
#include <cstring>
#include <new>

namespace svg {
namespace {

// Collects gradient definitions and svg attributes while the text is scanned, then turns them into
// finished paints and output coordinates once scanning is over. parseGradient appends a definition
// to p.gradients, and parseGradientStop fills the newest one. resolvePaints looks up the ids
// stored on each shape and builds gradients from the shape's untouched points, so it has to run
// before scaleToViewBox. scaleToViewBox then settles the document size and moves shapes, outlines,
// gradients and strokes into the requested unit in one pass; a second pass would scale them again.
const GradientDefinition* findGradient(const Parser& p, const char* id)
{
    // An empty id means "no reference". Without this test, an empty reference would match the
    // first gradient that has no id.
    if (!id[0])
        return nullptr;
    // With duplicate ids, the definition that was read first wins.
    for (const GradientDefinition& gradient : p.gradients)
        if (std::strcmp(gradient.id, id) == 0)
            return &gradient;
    return nullptr;
}

// The definition whose stops a reference uses: referenced ids are followed, at most 32 steps,
// until one with stops is found.
const GradientDefinition* findStops(const Parser& p, const GradientDefinition* first)
{
    // The walk starts at the definition itself, so its own stops take precedence over those of a
    // referenced one.
    const GradientDefinition* current = first;
    for (int step = 0; current && current->stops.empty() && step < 32; ++step) {
        const GradientDefinition* next = findGradient(p, current->ref);
        // A gradient that refers to itself ends here. Longer loops, such as a to b to a, are ended
        // by the step limit and give null, since none of their members has stops.
        if (next == current)
            break;
        current = next;
    }
    return current && !current->stops.empty() ? current : nullptr;
}

// Box of the shape in its own coordinates, before shape->xform. The stored points are taken back
// through the inverse transform, because createGradient applies shape->xform to the finished
// gradient and it would otherwise count twice.
void localBounds(float* bounds, const SvgShape* shape)
{
    float inverse[6];
    xformInverse(inverse, shape->xform);
    bool first = true;
    for (const SvgPath* path = shape->paths; path; path = path->next) {
        // Neighbouring segments share an end point, hence the step of 3: 7 points give segments at
        // i = 0 and i = 3. Fewer than 4 points give none.
        for (int i = 0; i + 3 < path->npts; i += 3) {
            float curve[8];
            for (int k = 0; k < 4; ++k)
                xformPoint(curve[k * 2], curve[k * 2 + 1], path->pts[(i + k) * 2],
                           path->pts[(i + k) * 2 + 1], inverse);
            float b[4];
            curveBounds(b, curve);
            if (first) {
                std::memcpy(bounds, b, sizeof(b));
                first = false;
            } else {
                bounds[0] = std::min(bounds[0], b[0]);
                bounds[1] = std::min(bounds[1], b[1]);
                bounds[2] = std::max(bounds[2], b[2]);
                bounds[3] = std::max(bounds[3], b[3]);
            }
        }
    }
    // Without a single segment the box was never written, so it is set to zero here for the caller
    // to read.
    if (first)
        bounds[0] = bounds[1] = bounds[2] = bounds[3] = 0;
}

// Builds a new gradient for one paint of one shape. Geometry, units, spread and transform come
// from the definition named by id; only the stops may come from a definition it refers to. Returns
// null, leaving type as it was, when the id is unknown, no stops are found or memory runs out.
SvgGradient* createGradient(const Parser& p, const char* id, const SvgShape* shape,
                            std::int8_t& type)
{
    const GradientDefinition* data = findGradient(p, id);
    const GradientDefinition* stopsFrom = data ? findStops(p, data) : nullptr;
    if (!stopsFrom)
        return nullptr;
    auto* gradient = new (std::nothrow) SvgGradient();
    if (!gradient)
        return nullptr;
    gradient->stops = new (std::nothrow) SvgGradientStop[stopsFrom->stops.size()];
    if (!gradient->stops) {
        delete gradient;
        return nullptr;
    }
    gradient->nstops = int(stopsFrom->stops.size());
    // The stops are copied because the definitions go away with the parser, while the gradient
    // lives on in the image.
    std::copy(stopsFrom->stops.begin(), stopsFrom->stops.end(), gradient->stops);

    // Origin and size that percentages are taken from: the shape's own box or the document area.
    float ox, oy, sw, sh;
    if (data->units == GradientUnits::ObjectBoundingBox) {
        float bounds[4];
        localBounds(bounds, shape);
        ox = bounds[0], oy = bounds[1];
        sw = bounds[2] - bounds[0], sh = bounds[3] - bounds[1];
    } else {
        ox = actualOriginX(p), oy = actualOriginY(p);
        sw = actualWidth(p), sh = actualHeight(p);
    }
    // Reference length for the radius, the diagonal divided by the square root of 2. A box of 30
    // by 40 has a diagonal of 50 and gives about 35.4; a square gives its side.
    const float sl = std::sqrt(sw * sw + sh * sh) / std::sqrt(2.0f);

    if (data->type == SvgPaintLinearGradient) {
        const float x1 = convertToPixels(p, data->x1, ox, sw);
        const float y1 = convertToPixels(p, data->y1, oy, sh);
        const float x2 = convertToPixels(p, data->x2, ox, sw);
        const float y2 = convertToPixels(p, data->y2, oy, sh);
        const float dx = x2 - x1, dy = y2 - y1;
        // Maps (0,0) to the start point and (0,1) to the end point, so the colour offset runs
        // along the y axis of gradient space. From (0,0) to (10,0) the matrix is {0, -10, 10, 0,
        // 0, 0}, which takes (0,1) to (10,0).
        const float xform[6] = {dy, -dx, dx, dy, x1, y1};
        std::memcpy(gradient->xform, xform, sizeof(xform));
    } else {
        const float cx = convertToPixels(p, data->cx, ox, sw);
        const float cy = convertToPixels(p, data->cy, oy, sh);
        const float fx = convertToPixels(p, data->fx, ox, sw);
        const float fy = convertToPixels(p, data->fy, oy, sh);
        const float r = convertToPixels(p, data->r, 0, sl);
        // Maps the unit circle to the circle of radius r around (cx, cy).
        const float xform[6] = {r, 0, 0, r, cx, cy};
        std::memcpy(gradient->xform, xform, sizeof(xform));
        gradient->fx = r != 0.0f ? fx / r : 0.0f;
        gradient->fy = r != 0.0f ? fy / r : 0.0f;
    }
    xformMultiply(gradient->xform, data->xform);
    xformMultiply(gradient->xform, shape->xform);
    gradient->spread = data->spread;
    type = data->type;
    return gradient;
}

void resolvePaint(const Parser& p, SvgPaint& paint, const char* id, const SvgShape* shape)
{
    // Plain colours and absent paints stay as they are; only gradient references are looked up.
    if (paint.type != SvgPaintUnresolved)
        return;
    std::int8_t type = SvgPaintNone;
    paint.gradient = createGradient(p, id, shape, type);
    // A reference that cannot be resolved becomes no paint, so the unresolved marker does not stay
    // on the paint.
    paint.type = paint.gradient ? type : std::int8_t(SvgPaintNone);
}

// Pixels per output unit. Null or unlisted names count as pixels.
float unitSize(const Parser& p, const char* units)
{
    Coordinate one;
    one.value = 1;
    one.units = Units::Px;
    static const struct
    {
        const char* name;
        Units units;
    } table[] = {{"pt", Units::Pt},
                 {"pc", Units::Pc},
                 {"mm", Units::Mm},
                 {"cm", Units::Cm},
                 {"in", Units::In}};
    for (const auto& entry : table)
        if (units && std::strcmp(units, entry.name) == 0)
            one.units = entry.units;
    const float size = convertToPixels(p, one, 0, 1);
    // The caller divides by this value, so a size that is zero, negative or not a number is
    // replaced by 1.
    return size > 0 ? size : 1.0f;
}

// Shifts first and scales afterwards, so tx and ty are in viewBox units. The mapping matrix in
// scaleToViewBox must stay equal to this formula.
void mapPoint(float* pt, float tx, float ty, float sx, float sy, float us)
{
    pt[0] = (pt[0] + tx) * sx * us;
    pt[1] = (pt[1] + ty) * sy * us;
}

} // namespace

// The attributes come as name and value pairs ended by a null name. Defaults are set before the
// loop so that any attribute present replaces them.
void parseGradient(Parser& p, const char** attr, std::int8_t type)
{
    GradientDefinition gradient;
    gradient.type = type;
    if (type == SvgPaintLinearGradient) {
        gradient.x1 = {0, Units::Percent};
        gradient.y1 = {0, Units::Percent};
        gradient.x2 = {100, Units::Percent};
        gradient.y2 = {0, Units::Percent};
    } else {
        gradient.cx = {50, Units::Percent};
        gradient.cy = {50, Units::Percent};
        gradient.r = {50, Units::Percent};
    }
    bool hasFx = false, hasFy = false;
    for (int i = 0; attr[i]; i += 2) {
        const char* name = attr[i];
        const char* value = attr[i + 1];
        if (std::strcmp(name, "id") == 0) {
            copyName(gradient.id, value);
        } else if (std::strcmp(name, "gradientUnits") == 0) {
            // Any value other than objectBoundingBox selects user space; without the attribute the
            // definition keeps its default, the bounding box.
            gradient.units = std::strcmp(value, "objectBoundingBox") == 0
                                 ? GradientUnits::ObjectBoundingBox
                                 : GradientUnits::User;
        } else if (std::strcmp(name, "gradientTransform") == 0) {
            parseTransform(gradient.xform, value);
        } else if (std::strcmp(name, "cx") == 0) {
            gradient.cx = parseCoordinateRaw(value);
        } else if (std::strcmp(name, "cy") == 0) {
            gradient.cy = parseCoordinateRaw(value);
        } else if (std::strcmp(name, "r") == 0) {
            gradient.r = parseCoordinateRaw(value);
        } else if (std::strcmp(name, "fx") == 0) {
            gradient.fx = parseCoordinateRaw(value);
            hasFx = true;
        } else if (std::strcmp(name, "fy") == 0) {
            gradient.fy = parseCoordinateRaw(value);
            hasFy = true;
        } else if (std::strcmp(name, "x1") == 0) {
            gradient.x1 = parseCoordinateRaw(value);
        } else if (std::strcmp(name, "y1") == 0) {
            gradient.y1 = parseCoordinateRaw(value);
        } else if (std::strcmp(name, "x2") == 0) {
            gradient.x2 = parseCoordinateRaw(value);
        } else if (std::strcmp(name, "y2") == 0) {
            gradient.y2 = parseCoordinateRaw(value);
        } else if (std::strcmp(name, "spreadMethod") == 0) {
            if (std::strcmp(value, "reflect") == 0)
                gradient.spread = 1;
            else if (std::strcmp(value, "repeat") == 0)
                gradient.spread = 2;
            else
                gradient.spread = 0;
        } else if (std::strcmp(name, "xlink:href") == 0) {
            // Ids are stored without "#", so the mark is removed for the comparison in
            // findGradient.
            copyName(gradient.ref, value[0] == '#' ? value + 1 : value, MaxNameLength - 1);
        } else {
            parseAttribute(p, name, value);
        }
    }
    // The focal point falls back to the centre. This waits until after the loop because cx and cy
    // may follow in any order.
    if (!hasFx)
        gradient.fx = gradient.cx;
    if (!hasFy)
        gradient.fy = gradient.cy;
    p.gradients.push_back(std::move(gradient));
}

// Adds the stop to the gradient read last, as stops carry no reference to their owner. A stop
// before any gradient is dropped after its attributes are read.
void parseGradientStop(Parser& p, const char** attr)
{
    parseAttributes(p, attr);
    if (p.gradients.empty())
        return;
    const Attributes& current = p.top();
    SvgGradientStop stop;
    // Opacity goes into the alpha byte, truncated: 0.5 gives 127. The OR relies on that byte of
    // stopColor being zero.
    stop.color = current.stopColor | (SvgColor(int(current.stopOpacity * 255.0f)) << 24);
    stop.offset = current.stopOffset;
    std::vector<SvgGradientStop>& stops = p.gradients.back().stops;
    auto at = stops.begin();
    // Keeps the list sorted by offset. Passing equal offsets too leaves such stops in document
    // order, which matters for hard colour edges: a second stop at 0.5 lands after the first.
    while (at != stops.end() && at->offset <= stop.offset)
        ++at;
    stops.insert(at, stop);
}

void parseSvgElement(Parser& p, const char** attr)
{
    for (int i = 0; attr[i]; i += 2) {
        const char* name = attr[i];
        const char* value = attr[i + 1];
        if (std::strcmp(name, "width") == 0) {
            p.image->width = parseCoordinate(p, value, 0, 0);
        } else if (std::strcmp(name, "height") == 0) {
            p.image->height = parseCoordinate(p, value, 0, 0);
        } else if (std::strcmp(name, "viewBox") == 0) {
            float numbers[4] = {0, 0, 0, 0};
            int count = 0;
            const char* s = value;
            // Anything that does not start a number is skipped, so spaces and commas both
            // separate. Missing numbers stay 0, and a zero width or height is filled in by
            // scaleToViewBox.
            while (*s && count < 4) {
                if (startsNumber(s))
                    numbers[count++] = float(parseNumber(s));
                else
                    ++s;
            }
            p.viewMinX = numbers[0], p.viewMinY = numbers[1];
            p.viewWidth = numbers[2], p.viewHeight = numbers[3];
        } else if (std::strcmp(name, "preserveAspectRatio") == 0) {
            if (std::strstr(value, "none")) {
                p.alignType = 0;
            } else {
                if (std::strstr(value, "xMin"))
                    p.alignX = 0;
                else if (std::strstr(value, "xMid"))
                    p.alignX = 1;
                else if (std::strstr(value, "xMax"))
                    p.alignX = 2;
                if (std::strstr(value, "yMin"))
                    p.alignY = 0;
                else if (std::strstr(value, "yMid"))
                    p.alignY = 1;
                else if (std::strstr(value, "yMax"))
                    p.alignY = 2;
                // Any value without "none" keeps the proportions; fitting inside is assumed unless
                // "slice" asks for covering.
                p.alignType = std::strstr(value, "slice") ? 2 : 1;
            }
        }
    }
}

// Runs after the whole text is read, because a shape may name a gradient that is defined further
// down. Fill and stroke each get their own gradient object, even for the same id.
void resolvePaints(Parser& p)
{
    for (SvgShape* shape = p.image->shapes; shape; shape = shape->next) {
        resolvePaint(p, shape->fill, shape->fillGradient, shape);
        resolvePaint(p, shape->stroke, shape->strokeGradient, shape);
    }
}

void scaleToViewBox(Parser& p, const char* units)
{
    SvgImage* image = p.image;
    float bounds[4] = {0, 0, 0, 0};
    bool hasBounds = false;
    for (const SvgShape* shape = image->shapes; shape; shape = shape->next) {
        if (!shape->paths)
            continue;
        // The first box is copied rather than merged, or the initial zeros would stretch the
        // result to the origin.
        if (!hasBounds) {
            std::memcpy(bounds, shape->bounds, sizeof(bounds));
            hasBounds = true;
        } else {
            bounds[0] = std::min(bounds[0], shape->bounds[0]);
            bounds[1] = std::min(bounds[1], shape->bounds[1]);
            bounds[2] = std::max(bounds[2], shape->bounds[2]);
            bounds[3] = std::max(bounds[3], shape->bounds[3]);
        }
    }
    // A missing viewBox width comes from the document width, or else from the content. Content
    // from x = 10 to 110 gives viewMinX 10 and width 100. Only this last case moves the origin.
    if (p.viewWidth == 0) {
        if (image->width > 0) {
            p.viewWidth = image->width;
        } else {
            p.viewMinX = bounds[0];
            p.viewWidth = bounds[2] - bounds[0];
        }
    }
    if (p.viewHeight == 0) {
        if (image->height > 0) {
            p.viewHeight = image->height;
        } else {
            p.viewMinY = bounds[1];
            p.viewHeight = bounds[3] - bounds[1];
        }
    }
    // Done after the viewBox is complete, since a missing document size is taken from it.
    if (image->width == 0)
        image->width = p.viewWidth;
    if (image->height == 0)
        image->height = p.viewHeight;

    float tx = -p.viewMinX;
    float ty = -p.viewMinY;
    float sx = p.viewWidth > 0 ? image->width / p.viewWidth : 0;
    float sy = p.viewHeight > 0 ? image->height / p.viewHeight : 0;
    const float us = 1.0f / unitSize(p, units);

    if (p.alignType == 1 || p.alignType == 2) {
        // One scale for both axes: the smaller fits the whole viewBox in, the larger covers the
        // document. Other align types keep two separate scales and may stretch the drawing.
        sx = sy = (p.alignType == 1) ? std::min(sx, sy) : std::max(sx, sy);
        if (sx > 0) {
            const float leftX = image->width - p.viewWidth * sx;
            const float leftY = image->height - p.viewHeight * sy;
            // Shares out the leftover space: none, half or all of it goes before the drawing. With
            // width 200, viewWidth 100 and scale 1, 100 is left and the middle setting adds 50.
            // The division by sx is needed because mapPoint scales the shift as well.
            tx += leftX * 0.5f * float(p.alignX) / sx;
            ty += leftY * 0.5f * float(p.alignY) / sy;
        }
    }

    // A stroke has a single width, so unequal scales are averaged: 2 and 1 give 1.5 before the
    // unit conversion.
    const float strokeScale = (sx + sy) / 2.0f * us;
    // mapPoint multiplied out as a matrix, so that gradients move exactly with the points they
    // paint.
    const float mapping[6] = {sx * us, 0, 0, sy * us, tx * sx * us, ty * sy * us};
    for (SvgShape* shape = image->shapes; shape; shape = shape->next) {
        mapPoint(&shape->bounds[0], tx, ty, sx, sy, us);
        mapPoint(&shape->bounds[2], tx, ty, sx, sy, us);
        for (SvgPath* path = shape->paths; path; path = path->next) {
            mapPoint(&path->bounds[0], tx, ty, sx, sy, us);
            mapPoint(&path->bounds[2], tx, ty, sx, sy, us);
            for (int i = 0; i < path->npts; ++i)
                mapPoint(&path->pts[i * 2], tx, ty, sx, sy, us);
        }
        // No gradient is shared between paints, so each is mapped once.
        for (SvgGradient* gradient : {shape->fill.gradient, shape->stroke.gradient})
            if (gradient)
                xformMultiply(gradient->xform, mapping);
        shape->strokeWidth *= strokeScale;
        shape->strokeDashOffset *= strokeScale;
        for (int i = 0; i < shape->strokeDashCount; ++i)
            shape->strokeDashArray[i] *= strokeScale;
    }
    // The size stays in pixels until here because sx and sy were computed from it.
    image->width *= us;
    image->height *= us;
}

} // namespace svg
