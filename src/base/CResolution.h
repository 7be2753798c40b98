// A named page size, and the one list of them that the tool bar and the new-project dialog show:
// the user-defined size first, then video sizes, then paper sizes in pixels at the screen's DPI.
#pragma once

#include <QMetaType>
#include <QString>
#include <vector>

class CResolution
{
public:
    CResolution() = default;
    CResolution(QString name, float width, float height, int unit);

    QString name;
    float width = 0; // pixels
    float height = 0;
    int unit = 0;
    int id = 0; // position in g_resolutions; 0 for a size made on the spot
};

Q_DECLARE_METATYPE(CResolution)

extern std::vector<CResolution> g_resolutions;
extern int g_screenDpi;

// Fills g_resolutions once; screenDpi converts the paper sizes from centimetres.
void initResolutionList(int screenDpi);
// Entry 0 mirrors a page size that none of the fixed entries has.
void setUserDefinedResolution(float width, float height);

// What showing a document's size does to entry 0: a resized page always takes it, an opened
// document only when no fixed entry has its size, and a new document leaves it as the
// new-project dialog set it.
enum class UserDefinedEntry
{
    Keep,
    WhenNotPredefined,
    Rewrite,
};
// A fixed entry (id 1 and up) has exactly this size, truncated to whole pixels.
[[nodiscard]] bool isPredefinedResolution(int width, int height);
