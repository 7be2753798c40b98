// Internal state of the SVG parser, shared by its scanner, attribute, path and gradient parts.
#pragma once

#include "canvas/svg/SvgImage.h"

#include <vector>

namespace svg {

enum class Units
{
    User,
    Px,
    Pt,
    Pc,
    Mm,
    Cm,
    In,
    Percent,
    Em,
    Ex,
};

struct Coordinate
{
    float value = 0;
    Units units = Units::User;
};

// Drawing attributes; one record per level of the group stack, copied on push.
struct Attributes
{
    char clipPath[64] = {0};
    char id[64] = {0};
    float xform[6] = {1, 0, 0, 1, 0, 0};
    SvgColor fillColor = 0;
    SvgColor strokeColor = 0;
    float opacity = 1;
    float fillOpacity = 1;
    float strokeOpacity = 1;
    char fillGradient[64] = {0};
    char strokeGradient[64] = {0};
    float strokeWidth = 1;
    float strokeDashOffset = 0;
    float strokeDashArray[8] = {0};
    int strokeDashCount = 0;
    std::uint8_t strokeLineJoin = 0;
    std::uint8_t strokeLineCap = 0;
    float miterLimit = 4;
    std::uint8_t fillRule = 0;
    float fontSize = 0;
    SvgColor stopColor = 0;
    float stopOpacity = 1;
    float stopOffset = 0;
    std::uint8_t hasFill = 1; // 0 none, 1 colour, 2 gradient
    std::uint8_t hasStroke = 0;
    std::uint8_t visible = 1;
};

enum class GradientUnits
{
    User,
    ObjectBoundingBox,
};

struct GradientDefinition
{
    char id[64] = {0};
    char ref[64] = {0};
    std::int8_t type = SvgPaintLinearGradient;
    Coordinate x1, y1, x2, y2;    // linear
    Coordinate cx, cy, r, fx, fy; // radial
    GradientUnits units = GradientUnits::ObjectBoundingBox;
    std::uint8_t spread = 0;
    float xform[6] = {1, 0, 0, 1, 0, 0};
    std::vector<SvgGradientStop> stops;
};

constexpr int AttributeStackSize = 128;
constexpr int MaxNameLength = 63;

struct Parser
{
    Attributes attributes[AttributeStackSize];
    int attributeHead = 0;
    std::vector<bool> groupPushed; // per open "g": whether it pushed a record
    std::vector<float> points;     // x,y pairs of the subpath being read
    SvgPath* paths = nullptr;      // paths of the element being read
    SvgImage* image = nullptr;
    SvgShape* lastShape = nullptr;
    std::vector<GradientDefinition> gradients;
    float viewMinX = 0, viewMinY = 0, viewWidth = 0, viewHeight = 0;
    int alignX = 1, alignY = 1,
        alignType = 0; // align 0 min, 1 mid, 2 max; type 0 none, 1 meet, 2 slice
    float dpi = 96;
    bool inDefs = false;
    int hiddenDepth = 0; // nesting of masks, patterns, markers and symbols
    bool inClipPath = false;
    char clipPathId[64] = {0};

    Attributes& top() { return attributes[attributeHead]; }
};

// Attribute values.
double parseNumber(const char*& s);
bool startsNumber(const char* s);
Coordinate parseCoordinateRaw(const char* s);
float convertToPixels(const Parser& p, Coordinate c, float origin, float length);
float parseCoordinate(const Parser& p, const char* s, float origin, float length);
float actualOriginX(const Parser& p);
float actualOriginY(const Parser& p);
float actualWidth(const Parser& p);
float actualHeight(const Parser& p);
float actualLength(const Parser& p);
SvgColor parseColor(const char* s);
void parseTransform(float* xform, const char* s);
void copyName(char* target, const char* source, int maxLength = MaxNameLength);

// Transform arithmetic, x' = a*x + c*y + e, y' = b*x + d*y + f.
void xformIdentity(float* t);
void xformMultiply(float* t, const float* s); // t := t applied after s
void xformPremultiply(float* t, const float* s);
void xformPoint(float& dx, float& dy, float x, float y, const float* t);
bool xformInverse(float* inverse, const float* t);

// Attribute records.
bool pushAttributes(Parser& p);
void popAttributes(Parser& p);
bool parseAttribute(Parser& p, const char* name, const char* value);
void parseAttributes(Parser& p, const char** attr);

// Outlines.
void resetPath(Parser& p);
void moveTo(Parser& p, float x, float y);
void lineTo(Parser& p, float x, float y);
void cubicTo(Parser& p, float cx1, float cy1, float cx2, float cy2, float x, float y);
void commitPath(Parser& p, bool closed);
void addShape(Parser& p);
void parsePath(Parser& p, const char** attr);
void parseRect(Parser& p, const char** attr);
void parseCircle(Parser& p, const char** attr);
void parseEllipse(Parser& p, const char** attr);
void parseLine(Parser& p, const char** attr);
void parsePoly(Parser& p, const char** attr, bool closed);
void curveBounds(float* bounds, const float* curve);
void pathBounds(float* bounds, const float* pts, int npts);

// Gradients and the document.
void parseGradient(Parser& p, const char** attr, std::int8_t type);
void parseGradientStop(Parser& p, const char** attr);
void parseSvgElement(Parser& p, const char** attr);
void resolvePaints(Parser& p);
void scaleToViewBox(Parser& p, const char* units);

// Overflowing transforms or scales leave infinite or undefined points: such paths are dropped
// (a shape may be left without paths), and such stroke values become 0.
void dropNonFiniteGeometry(SvgImage* image);

void deleteShapes(SvgShape* shape);

} // namespace svg
