// The parsed form of an SVG file: a flat list of shapes whose outlines are cubic Bezier paths in
// the requested units, with paint already resolved to a colour or a gradient.
#pragma once

#include <cstdint>

// Colours: red in bits 0-7, green 8-15, blue 16-23, alpha 24-31.
using SvgColor = std::uint32_t;

enum SvgPaintType : std::int8_t
{
    SvgPaintUnresolved = -1, // a gradient reference, during parsing only
    SvgPaintNone = 0,
    SvgPaintColor = 1,
    SvgPaintLinearGradient = 2,
    SvgPaintRadialGradient = 3,
};

struct SvgGradientStop
{
    SvgColor color = 0; // stop opacity in the alpha byte
    float offset = 0;   // 0..1
};

struct SvgGradient
{
    float xform[6] = {1, 0, 0, 1, 0, 0}; // gradient space to user space
    std::uint8_t spread = 0;             // 0 pad, 1 reflect, 2 repeat
    float fx = 0, fy = 0;                // focal point, relative to the radius
    int nstops = 0;
    SvgGradientStop* stops = nullptr; // sorted by offset
};

struct SvgPaint
{
    std::int8_t type = SvgPaintNone;
    SvgColor color = 0;
    SvgGradient* gradient = nullptr;
};

struct SvgPath
{
    float* pts = nullptr; // x,y pairs: start point, then 3 points per cubic segment
    int npts = 0;
    bool closed = false;
    float bounds[4] = {0, 0, 0, 0};
    SvgPath* next = nullptr;
};

struct SvgShape
{
    char clipPath[64] = {0};
    char id[64] = {0};
    SvgPaint fill;
    SvgPaint stroke;
    float opacity = 1;
    float strokeWidth = 1;
    float strokeDashOffset = 0;
    float strokeDashArray[8] = {0};
    std::uint8_t strokeDashCount = 0;
    std::uint8_t strokeLineJoin = 0; // 0 miter, 1 round, 2 bevel
    std::uint8_t strokeLineCap = 0;  // 0 butt, 1 round, 2 square
    float miterLimit = 4;
    std::uint8_t fillRule = 0; // 0 nonzero, 1 evenodd
    std::uint8_t flags = 0;    // bit 0: visible
    float bounds[4] = {0, 0, 0, 0};
    char fillGradient[64] = {0};
    char strokeGradient[64] = {0};
    float xform[6] = {1, 0, 0, 1, 0, 0};
    bool isClipShape = false;
    SvgPath* paths = nullptr; // later subpaths first
    bool inDefs = false;
    SvgShape* next = nullptr;
};

struct SvgImage
{
    float width = 0;
    float height = 0;
    SvgShape* shapes = nullptr; // document order
};

constexpr std::uint8_t SvgFlagsVisible = 0x01;
