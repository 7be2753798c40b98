/*
 * Writes the pen and brush presets by setting up the real drawing tools and having them save
 * themselves. The tools live in a canvas that needs a window and a GL context, so opening that
 * comes before any preset is written. From then on the same pen tool and the same brush tool are
 * reused: each preset overwrites their settings and is saved before the next begins. A preset that
 * fails is reported and the rest still run.
 */
#include "PresetMaker.h"

#include "base/CDataFolders.h"
#include "canvas/C2DMeshRender.h"
#include "canvas/CRenderArea.h"
#include "canvas/ICanvasHost.h"
#include "model/CDrawn.h"
#include "model/CPen.h"
#include "model/CTexture.h"
#include "tools/CToolFactory.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QWidget>

#include <cstdio>
#include <memory>

namespace {

// The window the canvas sits in. It overrides nothing, so the canvas gets ICanvasHost's default
// answers.
class PresetHost : public QWidget, public ICanvasHost
{};

struct PenPreset
{
    const char* name;
    QColor contour;
    QColor fill;
    float width;
    // Stored as the tool's opaque flag. The fill colour is saved either way, so an unfilled preset
    // still carries one.
    bool filled;
};

// Pen presets: an outline and the fill that new shapes get.
const PenPreset kPenPresets[] = {
    {"Ink outline", QColor(34, 30, 48), QColor(255, 255, 127), 1.4f, true},
    {"Fine liner", QColor(20, 20, 24), QColor(255, 255, 255), 0.7f, false},
    {"Bold cartoon", QColor(10, 10, 10), QColor(240, 120, 60), 3.6f, true},
    {"Blue sketch", QColor(40, 90, 220, 230), QColor(200, 220, 255, 120), 1.6f, false},
    {"Marker", QColor(200, 40, 70), QColor(250, 200, 210), 2.6f, true},
    {"Soft pastel", QColor(120, 100, 150), QColor(214, 200, 236), 2.0f, true},
};

struct BrushPreset
{
    const char* name;
    // Serves both as the texture's name in the document and as the file name under textures,
    // without the .png.
    const char* texture; // a shipped brush shape
    QColor color;
    float width;
    float spacement;
    float noise;         // angle noise, whole degrees
    float positionNoise; // jitter, whole units
    bool autoRotation;
    bool sizeDynamics; // width grows and shrinks between min and max along the stroke
    // These three count only with sizeDynamics on; otherwise writeBrush puts values derived from
    // width in their place.
    float minWidth;
    float maxWidth;
    float widthInc;
};

const BrushPreset kBrushPresets[] = {
    {"Blue ink", "ink", QColor(36, 72, 170), 1.0f, 5, 0, 0, true, true, 0.6f, 1.3f, 0.25f},
    {"Pencil", "pencil", QColor(64, 64, 74), 0.8f, 5, 25, 1, true, false, 0, 0, 0},
    {"Chalk", "chalk", QColor(236, 236, 226), 1.6f, 10, 180, 3, false, false, 0, 0, 0},
    {"Charcoal", "charcoal", QColor(44, 42, 42, 235), 1.8f, 8, 90, 2, true, false, 0, 0, 0},
    {"Airbrush", "airbrush", QColor(90, 160, 230, 70), 3.0f, 8, 0, 0, false, false, 0, 0, 0},
    {"Bristles", "bristles", QColor(170, 80, 40), 1.5f, 5, 0, 0, true, false, 0, 0, 0},
    {"Foliage", "foliage", QColor(60, 130, 70), 1.4f, 70, 360, 10, false, true, 1.0f, 1.8f, 0.2f},
    {"Splatter", "splatter", QColor(200, 50, 60), 1.6f, 120, 360, 14, false, false, 0, 0, 0},
    {"Streaks", "streaks", QColor(230, 180, 60), 1.4f, 5, 0, 0, true, false, 0, 0, 0},
    {"Soft round", "soft", QColor(250, 240, 200, 160), 1.2f, 6, 0, 0, false, false, 0, 0, 0},
};

class PresetMaker
{
public:
    explicit PresetMaker(const QString& dataFolder) : m_dataFolder(dataFolder) {}

    [[nodiscard]] bool open();
    [[nodiscard]] bool writePen(const PenPreset& preset);
    [[nodiscard]] bool writeBrush(const BrushPreset& preset);

private:
    // Relies on the canvas keeping its tools in ToolKind order; valid once open has succeeded.
    C2DMeshRender* tool(ToolKind kind) const { return m_canvas->tools[size_t(kind)]; }
    CTexture* texture(const QString& name);
    [[nodiscard]] bool save(C2DMeshRender* tool, const QString& name);

    QString m_dataFolder;
    std::unique_ptr<PresetHost> m_host;
    // Deleted by Qt together with its parent, so it must not be deleted here.
    CRenderArea* m_canvas = nullptr; // a child of the host
};

bool PresetMaker::open()
{
    // The tools are installed before the canvas is created, and the check at the end of this
    // method expects the canvas to hold all of them.
    CToolFactory::install();
    m_host = std::make_unique<PresetHost>();
    m_host->resize(640, 480);
    m_canvas = new CRenderArea(m_host.get(), QGLFormat::defaultFormat());
    m_canvas->setGeometry(0, 0, 640, 480);
    m_host->show();
    // A GL widget cannot draw until its window is on screen, so this waits and gives up after the
    // timeout, as happens without a usable display.
    if (!QTest::qWaitForWindowExposed(m_host.get()))
        return false;
    // Forces a first paint, which makes QGLWidget run its GL set-up now instead of at some later
    // event. The context is then made current for the work that follows.
    m_canvas->updateGL();
    m_canvas->makeCurrent();
    return m_canvas->tools.size() == kToolCount && m_canvas->drawn;
}

// Presets that name the same texture share one object, as the document is searched first. Returns
// null if the image cannot be loaded; the new object is then freed here, since the document has
// not received it.
CTexture* PresetMaker::texture(const QString& name)
{
    if (CTexture* known = m_canvas->drawn->textureByName(name))
        return known;
    auto* created = new CTexture(name);
    if (!created->load(m_dataFolder + "/textures/" + name + ".png")) {
        delete created;
        return nullptr;
    }
    m_canvas->makeCurrent();
    // Callers get the pointer the document returns, which is the one to keep using.
    return m_canvas->drawn->addTexture(created);
}

bool PresetMaker::save(C2DMeshRender* t, const QString& name)
{
    const QString path = t->brushFilePath(name);
    // An empty path counts as a failure just as a failed write does. Both are reported by preset
    // name and leave the caller free to go on.
    if (path.isEmpty() || !t->saveBrushPreset(path)) {
        std::fprintf(stderr, "could not write the preset %s\n", qPrintable(name));
        return false;
    }
    return true;
}

bool PresetMaker::writePen(const PenPreset& preset)
{
    C2DMeshRender* pen = tool(ToolKind::Pen);
    pen->contourColor = preset.contour;
    pen->fillColor = preset.fill;
    pen->opaque = preset.filled;
    // The colour is held twice, by the tool and by its pen, and both must be set to agree.
    pen->pen->setColor(preset.contour);
    pen->pen->width = preset.width;
    return save(pen, preset.name);
}

bool PresetMaker::writeBrush(const BrushPreset& preset)
{
    C2DMeshRender* brush = tool(ToolKind::Brush);
    CTexture* shape = texture(preset.texture);
    if (!shape) {
        std::fprintf(stderr, "no brush texture %s\n", preset.texture);
        return false;
    }
    // The brush tool still holds the previous preset's values, so every field is assigned,
    // including those that are switched off. One left out would leak from one preset into the
    // next.
    CPen* p = brush->pen.get();
    brush->defaultBrushTexture = shape;
    p->texture = shape;
    p->textureName = shape->textureName;
    brush->contourColor = preset.color;
    p->setColor(preset.color);
    p->width = preset.width;
    p->spacement = preset.spacement;
    p->noise = preset.noise;
    p->positionNoise = preset.positionNoise;
    p->setRotationDynamicsEnabled(preset.autoRotation);
    p->setAutomaticRotationDynamicsEnabled(preset.autoRotation);
    p->setSizeDynamicsEnabled(preset.sizeDynamics);
    p->setLoopingDynamicsEnabled(preset.sizeDynamics);
    // Without size dynamics the range shrinks to the plain width: "Pencil" gets 0.8 for both ends
    // and a step of 0. "Blue ink" keeps its own range, 0.6 to 1.3 in steps of 0.25.
    p->minWidth = preset.sizeDynamics ? preset.minWidth : preset.width;
    p->maxWidth = preset.sizeDynamics ? preset.maxWidth : preset.width;
    p->widthInc = preset.sizeDynamics ? preset.widthInc : 0.0f;
    return save(brush, preset.name);
}

} // namespace

bool makeBrushPresets(const QString& dataFolder)
{
    // The tools write into the per-user preset folders: here, the shipped ones.
    CDataFolders::setLocalDataFolderOverride(dataFolder);
    // Clears out earlier presets, so one that was renamed or dropped from the tables does not
    // linger. A folder that does not exist yet lists no entries and is passed over.
    for (const char* id : {"100", "101"})
        for (const QString& old : QDir(dataFolder + "/pen/" + id).entryList({"*.brush"}))
            QFile::remove(dataFolder + "/pen/" + id + "/" + old);
    PresetMaker maker(dataFolder);
    bool ok = maker.open();
    if (!ok) {
        std::fprintf(stderr, "no canvas: the presets need a display with GL\n");
        return false;
    }
    for (const PenPreset& preset : kPenPresets)
        ok = maker.writePen(preset) && ok;
    for (const BrushPreset& preset : kBrushPresets)
        ok = maker.writeBrush(preset) && ok;
    CDataFolders::setLocalDataFolderOverride(QString());
    return ok;
}
