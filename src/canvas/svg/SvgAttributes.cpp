// Numbers, lengths, colours, transforms and the attribute records of the SVG parser.
#include "canvas/svg/SvgParserState.h"

#include <cmath>
#include <cstring>

namespace svg {
namespace {

// Compares with fixed characters, so the result does not depend on the C locale and a negative
// char needs no cast, as it would for std::isspace.
bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

const char* skipSpace(const char* s)
{
    while (*s && isSpace(*s))
        ++s;
    return s;
}

// A text shorter than the prefix gives false, since strncmp stops at its terminator.
bool startsWith(const char* s, const char* prefix)
{
    return std::strncmp(s, prefix, std::strlen(prefix)) == 0;
}

// Reads up to `maxCount` numbers of a parenthesised argument list; returns where it stopped.
const char* parseArguments(const char* s, float* args, int maxCount, int& count)
{
    count = 0;
    while (*s && *s != '(')
        ++s;
    // Without an opening parenthesis the scan has reached the terminator, and the caller gets a
    // count of 0.
    if (!*s)
        return s;
    ++s;
    while (*s && *s != ')') {
        if (startsNumber(s)) {
            // Numbers beyond maxCount are still read, to move past them, but dropped, so count
            // never exceeds maxCount. Entries of args that get no number keep what the caller put
            // there.
            const double value = parseNumber(s);
            if (count < maxCount)
                args[count++] = float(value);
        } else {
            // Commas, spaces and stray characters all count as separators; stepping over them one
            // at a time keeps the loop moving.
            ++s;
        }
    }
    if (*s == ')')
        ++s;
    return s;
}

Units parseUnits(const char* s)
{
    static const struct
    {
        const char* name;
        Units units;
    } table[] = {{"px", Units::Px},     {"pt", Units::Pt}, {"pc", Units::Pc},
                 {"mm", Units::Mm},     {"cm", Units::Cm}, {"in", Units::In},
                 {"%", Units::Percent}, {"em", Units::Em}, {"ex", Units::Ex}};
    // Matches by prefix, so text after the unit is ignored. No match, including an empty rest,
    // means user units.
    for (const auto& entry : table)
        if (startsWith(s, entry.name))
            return entry.units;
    return Units::User;
}

// Red sits in the lowest byte and blue in the third: rgb(0, 128, 0) is 128 << 8 = 32768. Channels
// are not masked, so one above 255 would spill into the next; callers limit them first.
SvgColor rgb(unsigned r, unsigned g, unsigned b)
{
    return SvgColor(r) | (SvgColor(g) << 8) | (SvgColor(b) << 16);
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

SvgColor parseColorHex(const char* s)
{
    // Counts leading hex digits, at most six. The terminator has the value -1, so the count stops
    // at the end of a short text.
    int digits = 0;
    while (digits < 6 && hexValue(s[digits]) >= 0)
        ++digits;
    if (digits == 6)
        return rgb(hexValue(s[0]) * 16 + hexValue(s[1]), hexValue(s[2]) * 16 + hexValue(s[3]),
                   hexValue(s[4]) * 16 + hexValue(s[5]));
    // Three to five digits use the first three, each doubled by the factor 17 (0xf * 17 = 255):
    // "f80" gives 255, 136, 0. Fewer than three fall through to mid grey.
    if (digits >= 3)
        return rgb(hexValue(s[0]) * 17, hexValue(s[1]) * 17, hexValue(s[2]) * 17);
    return rgb(128, 128, 128);
}

// Steps over white space and then the separator; false when the separator is not there.
bool skipSeparator(const char*& s, char separator)
{
    // The pointer moves past the white space even when the result is false; both callers give up
    // in that case.
    s = skipSpace(s);
    if (*s != separator)
        return false;
    ++s;
    return true;
}

// "rgb(" followed by three whole numbers: the integer form, as a C scanner would read it.
bool parseRgbIntegers(const char* s, unsigned* channels)
{
    for (int i = 0; i < 3; ++i) {
        s = skipSpace(s);
        if (!isDigit(*s))
            return false;
        unsigned value = 0;
        while (isDigit(*s)) {
            // Stops growing once above 100000, so a long run of digits cannot wrap round to a
            // small number. The value stays far above 255 and is clamped in parseColorRgb.
            value = value > 100000 ? value : value * 10 + unsigned(*s - '0');
            ++s;
        }
        channels[i] = value;
        // Only the first two numbers need a comma after them. For "50%, ..." the '%' fails this
        // test, which sends parseColorRgb on to the percentage form.
        if (i < 2 && !skipSeparator(s, ','))
            return false;
    }
    return true;
}

bool parseRgbPercentages(const char* s, unsigned* channels)
{
    for (int i = 0; i < 3; ++i) {
        s = skipSpace(s);
        if (!startsNumber(s))
            return false;
        const double value = parseNumber(s);
        if (!skipSeparator(s, '%'))
            return false;
        // Rounds to the nearest step: 50% gives 127.5 + 0.5, so 128.
        const double scaled = std::floor(value * 255.0 / 100.0 + 0.5);
        // Both limits are applied before the cast, because converting a negative or too large
        // double to unsigned is undefined.
        channels[i] = scaled < 0 ? 0u : unsigned(std::fmin(scaled, 100000.0));
        if (i < 2 && !skipSeparator(s, ','))
            return false;
    }
    return true;
}

SvgColor parseColorRgb(const char* s)
{
    unsigned c[3] = {0, 0, 0};
    // The second reader starts again from s and overwrites any channels the first one filled. When
    // both fail, the partly filled array is not used.
    if (!parseRgbIntegers(s, c) && !parseRgbPercentages(s, c))
        return rgb(128, 128, 128);
    return rgb(std::min(c[0], 255u), std::min(c[1], 255u), std::min(c[2], 255u));
}

SvgColor parseColorName(const char* s)
{
    static const struct
    {
        const char* name;
        SvgColor color;
    } names[] = {
        {"red", rgb(255, 0, 0)},       {"green", rgb(0, 128, 0)},    {"blue", rgb(0, 0, 255)},
        {"yellow", rgb(255, 255, 0)},  {"cyan", rgb(0, 255, 255)},   {"magenta", rgb(255, 0, 255)},
        {"black", rgb(0, 0, 0)},       {"grey", rgb(128, 128, 128)}, {"gray", rgb(128, 128, 128)},
        {"white", rgb(255, 255, 255)},
    };
    // Trailing white space is trimmed here; parseColor has already skipped the leading part.
    const char* end = s + std::strlen(s);
    while (end > s && isSpace(end[-1]))
        --end;
    const size_t length = size_t(end - s);
    for (const auto& entry : names)
        if (std::strlen(entry.name) == length && std::strncmp(entry.name, s, length) == 0)
            return entry.color;
    return rgb(128, 128, 128);
}

float clamp01(double v)
{
    return float(v < 0 ? 0 : (v > 1 ? 1 : v));
}

// Text that does not start with a number gives 0, fully transparent.
float parseOpacity(const char* s)
{
    s = skipSpace(s);
    return clamp01(startsNumber(s) ? parseNumber(s) : 0);
}

// The caller must have checked the "url(" prefix, since the first four characters are skipped
// unread. "url(#g1)" gives "g1". Up to MaxNameLength characters and a terminator are written, so
// the target needs one place more than MaxNameLength.
void parseUrl(char* id, const char* s)
{
    s += 4; // "url("
    if (*s == '#')
        ++s;
    int i = 0;
    while (i < MaxNameLength && *s && *s != ')')
        id[i++] = *s++;
    id[i] = 0;
}

// Sets has to 0 for no paint, 1 for a plain colour and 2 for a reference to a gradient. Just the
// field that belongs to the chosen form is written; the other keeps its inherited value, so
// readers have to look at has first.
void parsePaint(const char* value, std::uint8_t& has, SvgColor& color, char* gradient)
{
    value = skipSpace(value);
    if (std::strcmp(value, "none") == 0) {
        has = 0;
    } else if (startsWith(value, "url(")) {
        has = 2;
        parseUrl(gradient, value);
    } else {
        has = 1;
        color = parseColor(value);
    }
}

std::uint8_t parseLineCap(const char* s)
{
    if (std::strcmp(s, "round") == 0)
        return 1;
    if (std::strcmp(s, "square") == 0)
        return 2;
    return 0;
}

std::uint8_t parseLineJoin(const char* s)
{
    if (std::strcmp(s, "round") == 0)
        return 1;
    if (std::strcmp(s, "bevel") == 0)
        return 2;
    return 0;
}

void parseDashArray(Parser& p, Attributes& attr, const char* s)
{
    // Clears the pattern copied from the parent before anything else, so that "none", recognised
    // by its first letter, really turns dashes off.
    attr.strokeDashCount = 0;
    if (*s == 'n')
        return;
    double sum = 0;
    while (*s) {
        if (startsNumber(s)) {
            const char* start = s;
            // This call just moves s past the number; the value is read again from start, together
            // with its unit. The unit's letters are then skipped by the else branch.
            parseNumber(s);
            // Eight dashes are stored at most; further numbers are read and dropped.
            if (attr.strokeDashCount < 8) {
                const float v =
                    std::fabs(convertToPixels(p, parseCoordinateRaw(start), 0, actualLength(p)));
                attr.strokeDashArray[attr.strokeDashCount++] = v;
                sum += v;
            }
        } else {
            ++s;
        }
    }
    // A pattern whose lengths add up to nothing, such as "0 0", would never advance along a path,
    // so it becomes a solid line.
    if (sum <= 1e-6)
        attr.strokeDashCount = 0;
}

void parseStyle(Parser& p, const char* style)
{
    // Pairs "name: value" separated by ";", white space trimmed.
    while (*style) {
        while (*style && (isSpace(*style) || *style == ';'))
            ++style;
        const char* start = style;
        while (*style && *style != ';')
            ++style;
        const char* end = style;
        // The first colon splits the pair, so the value may itself contain colons. A piece without
        // one is skipped, as is the empty piece left by trailing spaces.
        const char* colon = start;
        while (colon < end && *colon != ':')
            ++colon;
        if (colon == end)
            continue;
        char name[128];
        char value[512];
        const char* nameEnd = colon;
        while (nameEnd > start && isSpace(nameEnd[-1]))
            --nameEnd;
        const char* valueStart = colon + 1;
        while (valueStart < end && isSpace(*valueStart))
            ++valueStart;
        const char* valueEnd = end;
        while (valueEnd > valueStart && isSpace(valueEnd[-1]))
            --valueEnd;
        // Longer names and values are cut to 127 and 511 characters, which leaves room for the
        // terminator.
        const size_t nameLength = std::min(size_t(nameEnd - start), sizeof(name) - 1);
        const size_t valueLength = std::min(size_t(valueEnd - valueStart), sizeof(value) - 1);
        std::memcpy(name, start, nameLength);
        name[nameLength] = 0;
        std::memcpy(value, valueStart, valueLength);
        value[valueLength] = 0;
        // parseAttribute calls this function for "style", so a nested "style" is ignored to keep
        // the two from calling each other without end.
        if (std::strcmp(name, "style") != 0)
            parseAttribute(p, name, value);
    }
}

} // namespace

// Looks ahead without moving the caller's pointer: "-.5" and "+3" pass, while "-", "." and "e5" do
// not. When it is true, parseNumber consumes at least one character, which the scanning loops rely
// on.
bool startsNumber(const char* s)
{
    if (*s == '+' || *s == '-')
        ++s;
    if (*s == '.')
        ++s;
    return isDigit(*s);
}

// Collects the digits as one whole number and counts the decimal places, then scales once at the
// end. "-1.25e2" gives sign -1, mantissa 125 and scale -2 + 2 = 0, so -125. On return s stands
// after the number.
double parseNumber(const char*& s)
{
    // Locale-independent; at most 63 characters of a number are read, malformed parts read as 0.
    const char* start = s;
    auto within = [&] {
        return s - start < MaxNameLength;
    };
    double sign = 1;
    if (*s == '+' || *s == '-') {
        sign = *s == '-' ? -1 : 1;
        ++s;
    }
    double mantissa = 0;
    int scale = 0;
    while (within() && isDigit(*s)) {
        mantissa = mantissa * 10 + (*s - '0');
        ++s;
    }
    if (within() && *s == '.') {
        ++s;
        while (within() && isDigit(*s)) {
            mantissa = mantissa * 10 + (*s - '0');
            --scale;
            ++s;
        }
    }
    // An 'e' followed by 'm' or 'x' is left alone, so that "2em" and "2ex" keep their units for
    // parseUnits.
    if (within() && (*s == 'e' || *s == 'E') && s[1] != 'm' && s[1] != 'x') {
        const char* e = s + 1;
        int expSign = 1;
        if (*e == '+' || *e == '-') {
            expSign = *e == '-' ? -1 : 1;
            ++e;
        }
        // Without a digit after it, the 'e' is not consumed and s stays in front of it.
        if (isDigit(*e)) {
            int exponent = 0;
            while (isDigit(*e)) {
                // The cap keeps the int from overflowing on a long exponent.
                exponent = std::min(exponent * 10 + (*e - '0'), 10000);
                ++e;
            }
            scale += expSign * exponent;
            s = e;
        }
    }
    while (isDigit(*s)) // digits past the length limit are cut
        ++s;
    const double value = sign * mantissa * std::pow(10.0, scale);
    // An exponent such as 1e400 gives infinity, and 0e400 gives zero times infinity, which is NaN;
    // both become 0.
    return std::isfinite(value) ? value : 0.0;
}

// Splits "12.5mm" into 12.5 and Units::Mm. The unit has to follow the number directly, as no white
// space is skipped between them.
Coordinate parseCoordinateRaw(const char* s)
{
    Coordinate c;
    s = skipSpace(s);
    if (startsNumber(s))
        c.value = float(parseNumber(s));
    c.units = parseUnits(s);
    return c;
}

float actualOriginX(const Parser& p)
{
    return p.viewMinX;
}

float actualOriginY(const Parser& p)
{
    return p.viewMinY;
}

float actualWidth(const Parser& p)
{
    return p.viewWidth;
}

float actualHeight(const Parser& p)
{
    return p.viewHeight;
}

// The reference length for percentages that belong to neither axis: the diagonal divided by the
// square root of 2. A 300 by 400 view gives 500 / 1.414, about 353.6; a square view gives its
// side.
float actualLength(const Parser& p)
{
    const float w = actualWidth(p), h = actualHeight(p);
    return std::sqrt(w * w + h * h) / std::sqrt(2.0f);
}

// Here origin and length matter for percentages alone: 50% with origin 10 and length 200 gives
// 110. Physical units go through inches, so 25.4 mm at 96 dpi is 96 pixels.
float convertToPixels(const Parser& p, Coordinate c, float origin, float length)
{
    const Attributes& attr = p.attributes[p.attributeHead];
    switch (c.units) {
    case Units::User:
    case Units::Px:
        return c.value;
    case Units::Pt:
        return c.value / 72.0f * p.dpi;
    case Units::Pc:
        return c.value / 6.0f * p.dpi;
    case Units::Mm:
        return c.value / 25.4f * p.dpi;
    case Units::Cm:
        return c.value / 2.54f * p.dpi;
    case Units::In:
        return c.value * p.dpi;
    // Uses the font size in force at this moment; for a font-size given in em that is still the
    // inherited one.
    case Units::Em:
        return c.value * attr.fontSize;
    case Units::Ex:
        return c.value * attr.fontSize * 0.52f;
    case Units::Percent:
        return origin + c.value / 100.0f * length;
    }
    return c.value;
}

float parseCoordinate(const Parser& p, const char* s, float origin, float length)
{
    return convertToPixels(p, parseCoordinateRaw(s), origin, length);
}

SvgColor parseColor(const char* s)
{
    s = skipSpace(s);
    if (*s == '#')
        return parseColorHex(s + 1);
    if (startsWith(s, "rgb("))
        return parseColorRgb(s + 4);
    return parseColorName(s);
}

// Writes up to maxLength characters plus a terminator, so target needs maxLength + 1 places.
// Longer names are cut silently, and names that differ only after the cut become equal.
void copyName(char* target, const char* source, int maxLength)
{
    int i = 0;
    while (i < maxLength && source[i]) {
        target[i] = source[i];
        ++i;
    }
    target[i] = 0;
}

// A transform is six floats: x' = x*t[0] + y*t[2] + t[4] and y' = x*t[1] + y*t[3] + t[5].
void xformIdentity(float* t)
{
    t[0] = 1, t[1] = 0, t[2] = 0, t[3] = 1, t[4] = 0, t[5] = 0;
}

void xformMultiply(float* t, const float* s)
{
    // t := s applied after t
    const float t0 = t[0] * s[0] + t[1] * s[2];
    const float t2 = t[2] * s[0] + t[3] * s[2];
    const float t4 = t[4] * s[0] + t[5] * s[2] + s[4];
    // These three lines still read the old t[0], t[2] and t[4], which is why their new values wait
    // in locals until the end. s must not be the same array as t. Scaling by 2 and then
    // translating by 10 gives t[0] = 2 and t[4] = 10, so x = 1 goes to 12.
    t[1] = t[0] * s[1] + t[1] * s[3];
    t[3] = t[2] * s[1] + t[3] * s[3];
    t[5] = t[4] * s[1] + t[5] * s[3] + s[5];
    t[0] = t0, t[2] = t2, t[4] = t4;
}

void xformPremultiply(float* t, const float* s)
{
    // t := t applied after s
    float r[6];
    std::memcpy(r, s, sizeof(r));
    xformMultiply(r, t);
    std::memcpy(t, r, sizeof(r));
}

// x and y are copies, so a caller may pass the same variables for input and output.
void xformPoint(float& dx, float& dy, float x, float y, const float* t)
{
    dx = x * t[0] + y * t[2] + t[4];
    dy = x * t[1] + y * t[3] + t[5];
}

bool xformInverse(float* inverse, const float* t)
{
    const double det = double(t[0]) * t[3] - double(t[2]) * t[1];
    // A transform that flattens the plane, such as a scale by 0, cannot be inverted; the caller
    // gets the identity and false.
    if (std::fabs(det) < 1e-12) {
        xformIdentity(inverse);
        return false;
    }
    const double invdet = 1.0 / det;
    // The results are written while t is still being read, so inverse has to be a separate array.
    // For scale 2 and translation 10, det is 4 and the inverse has scale 0.5 and translation -5,
    // taking 12 back to 1.
    inverse[0] = float(t[3] * invdet);
    inverse[2] = float(-t[2] * invdet);
    inverse[4] = float((double(t[2]) * t[5] - double(t[3]) * t[4]) * invdet);
    inverse[1] = float(-t[1] * invdet);
    inverse[3] = float(t[0] * invdet);
    inverse[5] = float((double(t[1]) * t[4] - double(t[0]) * t[5]) * invdet);
    return true;
}

void parseTransform(float* xform, const char* s)
{
    xformIdentity(xform);
    const float degrees = float(M_PI / 180.0);
    while (*s) {
        float args[6] = {0, 0, 0, 0, 0, 0};
        int n = 0;
        float t[6];
        xformIdentity(t);
        if (startsWith(s, "matrix")) {
            s = parseArguments(s, args, 6, n);
            // A matrix with fewer than six numbers is ignored and leaves t as the identity.
            if (n == 6)
                std::memcpy(t, args, sizeof(t));
        } else if (startsWith(s, "translate")) {
            s = parseArguments(s, args, 2, n);
            t[4] = args[0];
            t[5] = n > 1 ? args[1] : 0.0f;
        } else if (startsWith(s, "scale")) {
            s = parseArguments(s, args, 2, n);
            t[0] = args[0];
            // A single factor scales both axes.
            t[3] = n > 1 ? args[1] : args[0];
        } else if (startsWith(s, "rotate")) {
            s = parseArguments(s, args, 3, n);
            const float a = args[0] * degrees;
            float rotation[6] = {std::cos(a), std::sin(a), -std::sin(a), std::cos(a), 0, 0};
            // With a centre given, the point is moved to the origin, rotated and moved back, so
            // the centre itself stays in place.
            if (n > 1) {
                const float toOrigin[6] = {1, 0, 0, 1, -args[1], -args[2]};
                const float back[6] = {1, 0, 0, 1, args[1], args[2]};
                std::memcpy(t, toOrigin, sizeof(t));
                xformMultiply(t, rotation);
                xformMultiply(t, back);
            } else {
                std::memcpy(t, rotation, sizeof(t));
            }
        } else if (startsWith(s, "skewX")) {
            s = parseArguments(s, args, 1, n);
            t[2] = std::tan(args[0] * degrees);
        } else if (startsWith(s, "skewY")) {
            s = parseArguments(s, args, 1, n);
            t[1] = std::tan(args[0] * degrees);
        } else {
            ++s;
            continue;
        }
        // Each later entry is applied to a point before the earlier ones. For "translate(10)
        // scale(2)", x = 1 is first doubled to 2 and then moved to 12.
        xformPremultiply(xform, t);
    }
}

// Copies the current record one level up, which is how a child element inherits its parent's
// values. On a full stack it returns false and changes nothing, so the caller must not pop for it,
// or the parent's record would go.
bool pushAttributes(Parser& p)
{
    if (p.attributeHead >= AttributeStackSize - 1)
        return false;
    p.attributes[p.attributeHead + 1] = p.attributes[p.attributeHead];
    ++p.attributeHead;
    return true;
}

void popAttributes(Parser& p)
{
    // The bottom record with the defaults stays, even after a pop too many.
    if (p.attributeHead > 0)
        --p.attributeHead;
}

// Returns false for a name it does not know, so a caller can tell whether the pair was used;
// parseStyle and parseAttributes ignore the result.
bool parseAttribute(Parser& p, const char* name, const char* value)
{
    Attributes& attr = p.top();
    if (std::strcmp(name, "style") == 0) {
        parseStyle(p, value);
    } else if (std::strcmp(name, "display") == 0) {
        // No other value sets visible back, so the children of a hidden element inherit the hidden
        // state.
        if (std::strcmp(value, "none") == 0)
            attr.visible = 0;
    } else if (std::strcmp(name, "fill") == 0) {
        parsePaint(value, attr.hasFill, attr.fillColor, attr.fillGradient);
    } else if (std::strcmp(name, "opacity") == 0) {
        attr.opacity = parseOpacity(value);
    } else if (std::strcmp(name, "fill-opacity") == 0) {
        attr.fillOpacity = parseOpacity(value);
    } else if (std::strcmp(name, "stroke-opacity") == 0) {
        attr.strokeOpacity = parseOpacity(value);
    } else if (std::strcmp(name, "stroke") == 0) {
        parsePaint(value, attr.hasStroke, attr.strokeColor, attr.strokeGradient);
    } else if (std::strcmp(name, "stroke-width") == 0) {
        attr.strokeWidth = parseCoordinate(p, value, 0, actualLength(p));
    } else if (std::strcmp(name, "stroke-dasharray") == 0) {
        parseDashArray(p, attr, skipSpace(value));
    } else if (std::strcmp(name, "stroke-dashoffset") == 0) {
        attr.strokeDashOffset = parseCoordinate(p, value, 0, actualLength(p));
    } else if (std::strcmp(name, "stroke-linecap") == 0) {
        attr.strokeLineCap = parseLineCap(value);
    } else if (std::strcmp(name, "stroke-linejoin") == 0) {
        attr.strokeLineJoin = parseLineJoin(value);
    } else if (std::strcmp(name, "stroke-miterlimit") == 0) {
        const char* s = skipSpace(value);
        const double v = startsNumber(s) ? parseNumber(s) : 0;
        attr.miterLimit = float(v < 0 ? 0 : v);
    } else if (std::strcmp(name, "fill-rule") == 0) {
        attr.fillRule = std::strcmp(value, "evenodd") == 0 ? 1 : 0;
    } else if (std::strcmp(name, "font-size") == 0) {
        attr.fontSize = parseCoordinate(p, value, 0, actualLength(p));
    } else if (std::strcmp(name, "transform") == 0) {
        float xform[6];
        parseTransform(xform, value);
        // Puts the element's own transform before the one inherited from the parent, so points go
        // from element to parent coordinates and on outwards.
        xformPremultiply(attr.xform, xform);
    } else if (std::strcmp(name, "stop-color") == 0) {
        attr.stopColor = parseColor(value);
    } else if (std::strcmp(name, "stop-opacity") == 0) {
        attr.stopOpacity = parseOpacity(value);
    } else if (std::strcmp(name, "offset") == 0) {
        // With origin 0 and length 1, "50%" and "0.5" both give 0.5.
        attr.stopOffset = clamp01(parseCoordinate(p, value, 0, 1));
    } else if (std::strcmp(name, "clip-path") == 0) {
        copyName(attr.clipPath, value);
    } else if (std::strcmp(name, "id") == 0) {
        copyName(attr.id, value);
    } else {
        return false;
    }
    return true;
}

// Expects names and values in turn, ended by a null name. The pairs take effect in list order, so
// an em length uses a font-size set earlier in the same list.
void parseAttributes(Parser& p, const char** attr)
{
    for (int i = 0; attr[i]; i += 2)
        parseAttribute(p, attr[i], attr[i + 1]);
}

} // namespace svg
