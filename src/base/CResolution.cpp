/*
 * Builds the global list of page sizes from a fixed table, whose first entry is the one that can
 * be changed later. The list has to be filled before sizes are looked up, since an empty list
 * matches nothing.
 */
#include "CResolution.h"

std::vector<CResolution> g_resolutions;
int g_screenDpi = 96;

CResolution::CResolution(QString name, float width, float height, int unit)
    : name(std::move(name)), width(width), height(height), unit(unit)
{}

namespace {

struct Entry
{
    const char* name;
    float width;
    float height;
    bool centimetres;
};

const Entry kEntries[] = {
    {"User defined (1920x1080 px)", 1920, 1080, false},
    {"FULL HD (1920x1080 px)", 1920, 1080, false},
    {"HD TV (1280x720 px)", 1280, 720, false},
    {"NTSC (720x486 px)", 720, 486, false},
    {"A0 (84,10 x 118,90 cm)", 84.1f, 118.9f, true},
    {"A1 (59,40 x 84,10 cm)", 59.4f, 84.1f, true},
    {"A2 (42,0 x 59,40 cm)", 42.0f, 59.4f, true},
    {"A3 (29,70 x 42,0 cm)", 29.7f, 42.0f, true},
    {"A4 (21,0 x 29,7 cm)", 21.0f, 29.7f, true},
};

// At 96 DPI the 21.0 cm of A4 become about 793.7 pixels; the fraction stays in the list.
float toPixels(float centimetres)
{
    return float(g_screenDpi) * centimetres / 2.54f;
}

} // namespace

void initResolutionList(int screenDpi)
{
    // Stored before the loop because toPixels() reads the global.
    g_screenDpi = screenDpi;
    g_resolutions.clear();
    for (const Entry& e : kEntries) {
        const float w = e.centimetres ? toPixels(e.width) : e.width;
        const float h = e.centimetres ? toPixels(e.height) : e.height;
        g_resolutions.emplace_back(QString::fromLatin1(e.name), w, h, 0);
    }
    for (size_t i = 0; i < g_resolutions.size(); ++i)
        g_resolutions[i].id = int(i);
}

void setUserDefinedResolution(float width, float height)
{
    // Without a list yet, a placeholder makes front() valid; its id stays at the default 0.
    if (g_resolutions.empty())
        g_resolutions.emplace_back(QString(), 0.f, 0.f, 0);
    CResolution& entry = g_resolutions.front();
    entry.name = QStringLiteral("User defined (%1x%2 px)")
                     .arg(QString::number(width, 'g', 6), QString::number(height, 'g', 6));
    entry.width = width;
    entry.height = height;
}

bool isPredefinedResolution(int width, int height)
{
    // Starts at 1 because entry 0 is the changeable size and would otherwise count as a fixed one.
    for (size_t i = 1; i < g_resolutions.size(); ++i) {
        const CResolution& r = g_resolutions[i];
        if (int(r.width) == width && int(r.height) == height)
            return true;
    }
    return false;
}
