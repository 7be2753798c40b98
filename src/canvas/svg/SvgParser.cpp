#include "canvas/svg/SvgParser.h"

#include "canvas/svg/SvgParserState.h"

#include <QFile>
#include <QtGlobal>

#include <cstring>
#include <limits>
#include <memory>
#include <new>

namespace svg {
namespace {

constexpr int MaxAttributes = 127;

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

void startGroup(Parser& p, const char** attr)
{
    const bool pushed = pushAttributes(p);
    p.groupPushed.push_back(pushed);
    parseAttributes(p, attr);
}

void endGroup(Parser& p)
{
    if (p.groupPushed.empty())
        return;
    const bool pushed = p.groupPushed.back();
    p.groupPushed.pop_back();
    if (pushed)
        popAttributes(p);
}

// Runs `parse` on a copy of the attribute record, as for an element that pushes and pops.
template <typename Parse>
void withOwnAttributes(Parser& p, Parse parse)
{
    const bool pushed = pushAttributes(p);
    parse();
    if (pushed)
        popAttributes(p);
}

// A gradient or one of its stops, read wherever it stands; false for any other element.
bool startGradientElement(Parser& p, const char* el, const char** attr)
{
    if (std::strcmp(el, "linearGradient") == 0)
        parseGradient(p, attr, SvgPaintLinearGradient);
    else if (std::strcmp(el, "radialGradient") == 0)
        parseGradient(p, attr, SvgPaintRadialGradient);
    else if (std::strcmp(el, "stop") == 0)
        parseGradientStop(p, attr);
    else
        return false;
    return true;
}

// A clip path starts: its id is cleared first, so that one without an id takes no stale one.
void startClipPath(Parser& p, const char** attr)
{
    p.inClipPath = true;
    p.clipPathId[0] = 0;
    for (int i = 0; attr[i]; i += 2)
        if (std::strcmp(attr[i], "id") == 0)
            copyName(p.clipPathId, attr[i + 1]);
}

void startElementInDefs(Parser& p, const char* el, const char** attr)
{
    if (startGradientElement(p, el, attr))
        return;
    if (std::strcmp(el, "clipPath") == 0) {
        startClipPath(p, attr);
    } else if (p.inClipPath && std::strcmp(el, "g") == 0) {
        startGroup(p, attr);
        qDebug("clipath [%s] tem g", p.clipPathId);
    } else if (p.inClipPath && std::strcmp(el, "path") == 0) {
        withOwnAttributes(p, [&] { parsePath(p, attr); });
    } else if (std::strcmp(el, "g") == 0) {
        p.groupPushed.push_back(false);
    }
}

// Content that SVG never draws where it stands: masks, patterns, markers and symbols.
bool isHiddenContainer(const char* el)
{
    return std::strcmp(el, "mask") == 0 || std::strcmp(el, "pattern") == 0 ||
           std::strcmp(el, "marker") == 0 || std::strcmp(el, "symbol") == 0;
}

// Inside such content only gradient definitions are read, since shapes elsewhere may use them.
void startHiddenElement(Parser& p, const char* el, const char** attr)
{
    if (isHiddenContainer(el))
        ++p.hiddenDepth;
    else
        startGradientElement(p, el, attr);
}

void startElement(Parser& p, const char* el, const char** attr)
{
    if (p.hiddenDepth > 0 || isHiddenContainer(el)) {
        startHiddenElement(p, el, attr);
        return;
    }
    if (p.inDefs) {
        startElementInDefs(p, el, attr);
        return;
    }
    if (startGradientElement(p, el, attr))
        return;
    if (std::strcmp(el, "g") == 0) {
        startGroup(p, attr);
    } else if (std::strcmp(el, "path") == 0) {
        withOwnAttributes(p, [&] { parsePath(p, attr); });
    } else if (std::strcmp(el, "rect") == 0) {
        withOwnAttributes(p, [&] { parseRect(p, attr); });
    } else if (std::strcmp(el, "circle") == 0) {
        withOwnAttributes(p, [&] { parseCircle(p, attr); });
    } else if (std::strcmp(el, "ellipse") == 0) {
        withOwnAttributes(p, [&] { parseEllipse(p, attr); });
    } else if (std::strcmp(el, "line") == 0) {
        withOwnAttributes(p, [&] { parseLine(p, attr); });
    } else if (std::strcmp(el, "polyline") == 0) {
        withOwnAttributes(p, [&] { parsePoly(p, attr, false); });
    } else if (std::strcmp(el, "polygon") == 0) {
        withOwnAttributes(p, [&] { parsePoly(p, attr, true); });
    } else if (std::strcmp(el, "clipPath") == 0) {
        startClipPath(p, attr);
    } else if (std::strcmp(el, "defs") == 0) {
        p.inDefs = true;
    } else if (std::strcmp(el, "svg") == 0) {
        parseSvgElement(p, attr);
    }
}

void endElement(Parser& p, const char* el)
{
    if (isHiddenContainer(el)) {
        if (p.hiddenDepth > 0)
            --p.hiddenDepth;
        return;
    }
    if (p.hiddenDepth > 0)
        return;
    if (std::strcmp(el, "g") == 0)
        endGroup(p);
    else if (std::strcmp(el, "defs") == 0)
        p.inDefs = false;
    else if (std::strcmp(el, "clipPath") == 0)
        p.inClipPath = false;
}

// One tag's text, between "<" and ">", already zero-terminated.
void parseElement(Parser& p, char* s)
{
    const char* attr[MaxAttributes * 2 + 2];
    int nattr = 0;
    bool start = false;
    bool end = false;

    while (*s && isSpace(*s))
        ++s;
    if (*s == '/') {
        ++s;
        end = true;
    } else {
        start = true;
    }
    if (!*s || *s == '?' || *s == '!')
        return;

    const char* name = s;
    while (*s && !isSpace(*s))
        ++s;
    if (*s)
        *s++ = 0;

    while (!end && *s && nattr < MaxAttributes * 2) {
        while (*s && isSpace(*s))
            ++s;
        if (!*s)
            break;
        if (*s == '/') {
            end = true;
            break;
        }
        char* attrName = s;
        while (*s && !isSpace(*s) && *s != '=')
            ++s;
        if (*s)
            *s++ = 0;
        while (*s && *s != '"' && *s != '\'')
            ++s;
        if (!*s)
            break;
        const char quote = *s++;
        char* value = s;
        while (*s && *s != quote)
            ++s;
        if (*s)
            *s++ = 0;
        attr[nattr++] = attrName;
        attr[nattr++] = value;
    }
    // A name ending in "/" (as in "<g/>") also ends the element.
    if (!end) {
        const size_t length = std::strlen(name);
        if (length > 0 && name[length - 1] == '/') {
            const_cast<char*>(name)[length - 1] = 0;
            end = true;
        }
    }
    attr[nattr] = nullptr;
    attr[nattr + 1] = nullptr;

    if (start)
        startElement(p, name, attr);
    if (end)
        endElement(p, name);
}

// Comments and character data may hold ">" and whole tags; they are skipped to their own end
// (an unterminated one to the end of the text). True when `s` was moved past one.
bool skipUnparsedSection(char*& s)
{
    static const struct
    {
        const char* start;
        const char* end;
    } sections[] = {{"<!--", "-->"}, {"<![CDATA[", "]]>"}};
    for (const auto& section : sections) {
        if (std::strncmp(s, section.start, std::strlen(section.start)) != 0)
            continue;
        char* end = std::strstr(s + std::strlen(section.start), section.end);
        s = end ? end + std::strlen(section.end) : s + std::strlen(s);
        return true;
    }
    return false;
}

void scanXml(Parser& p, char* input)
{
    char* s = input;
    char* mark = s;
    bool inTag = false;
    while (*s) {
        if (*s == '<' && !inTag && skipUnparsedSection(s)) {
            mark = s;
        } else if (*s == '<' && !inTag) {
            ++s;
            mark = s;
            inTag = true;
        } else if (*s == '>' && inTag) {
            *s++ = 0;
            parseElement(p, mark);
            mark = s;
            inTag = false;
        } else {
            ++s;
        }
    }
}

} // namespace
} // namespace svg

SvgImage* SvgParser::parse(char* text, const char* units, float dpi)
{
    std::unique_ptr<svg::Parser> parser(new (std::nothrow) svg::Parser());
    if (!parser)
        return nullptr;
    parser->image = new (std::nothrow) SvgImage();
    if (!parser->image)
        return nullptr;
    parser->dpi = dpi;
    // Memory running out on the way (a path of millions of points) ends the reading there:
    // what was read so far is still a whole image.
    try {
        if (text)
            svg::scanXml(*parser, text);
    } catch (const std::bad_alloc&) {
    }
    svg::dropNonFiniteGeometry(parser->image);
    svg::resolvePaints(*parser);
    svg::scaleToViewBox(*parser, units);
    svg::dropNonFiniteGeometry(parser->image);
    for (SvgPath* path = parser->paths; path;) {
        SvgPath* next = path->next;
        delete[] path->pts;
        delete path;
        path = next;
    }
    return parser->image;
}

SvgImage* SvgParser::parseFromFile(const char* path, const char* units, float dpi)
{
    // The name comes as UTF-8, whatever the user's locale.
    QFile file(QString::fromUtf8(path));
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    // The whole text and its terminating zero must fit in memory; a file too large for that
    // is refused rather than read in part.
    const qint64 size = file.size();
    if (size < 0 || size >= std::numeric_limits<int>::max())
        return nullptr;
    QByteArray data;
    try {
        data.resize(int(size) + 1);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    if (file.read(data.data(), size) != size)
        return nullptr;
    data[int(size)] = '\0';
    return parse(data.data(), units, dpi);
}

void SvgParser::deleteImage(SvgImage* image)
{
    if (!image)
        return;
    svg::deleteShapes(image->shapes);
    delete image;
}
