// What the document asks of the canvas that shows it, through one interface declared here and
// implemented above the model.
#pragma once

#include <QString>

class CTexture;
class IMeshTool;

// The canvas's mapping: screen = document * zoom + pan.
struct CanvasView
{
    float zoom = 1.0f;
    float panX = 0.0f;
    float panY = 0.0f;
};

// The shape being drawn point by point, its last point the rubber band, as an undo snapshot
// records it: the undo goes on drawing the shape instead of keeping the rubber band as a point.
struct DrawingInProgress
{
    int meshIndex = -1; // its position in frame 0; -1: no shape is drawn point by point
    // How many of its points the drawing found there (the others it added), or -1: the drawing
    // the undo goes on keys only the points it added.
    int foundPoints = -1;
    QString name; // the name the tool gave the drawing (a skeleton's; may be empty)
    // The tool drawing it, observed (tools outlive the document): a tool may continue another
    // tool's shape, and the undo goes on drawing with the tool that drew.
    IMeshTool* tool = nullptr;
};

class IDrawnHost
{
public:
    enum class Change
    {
        Repaint,    // something drawn changed
        Background, // the page colour changed
        NewDrawing, // the document was emptied for a new drawing
        Restored,   // an undo snapshot was put back
        PageSize,   // after Restored: the snapshot gave the page another size
        Grid,       // after Restored: the snapshot gave the grid other settings
    };

    virtual ~IDrawnHost() = default;

    // The first tool with that id, or null: 1001 makes handle meshes, 100 the built-in square.
    virtual IMeshTool* toolById(int id) = 0;
    virtual CanvasView view() = 0;
    // Tool and clipboard pens must find their textures again by name; reset: all were replaced.
    virtual void texturesChanged(bool reset) = 0;
    // A texture of the same name takes old's place; called while old still exists.
    virtual void textureReplaced(CTexture* old, CTexture* replacement) = 0;
    virtual void setTitle(const QString& title) = 0;
    virtual void fileOpened(const QString& path, bool ok) = 0;
    virtual void changed(Change change) = 0;
    // The shape being drawn point by point, if any: every undo snapshot records it, whoever
    // takes the snapshot.
    virtual DrawingInProgress drawingInProgress() { return {}; }
    // A tool may show a preview on the drawing itself (the straight segment while Ctrl is held
    // over a shape being drawn). What is stored of the drawing (an undo snapshot, the keys of a
    // frame left, the file) is stored without it: set aside before, shown again after. Calls
    // nest; only the outermost pair acts.
    virtual void setPreviewsAside(bool aside) { (void)aside; }
};

// Sets the host's previews aside for its lifetime.
class PreviewsAside
{
public:
    explicit PreviewsAside(IDrawnHost* host) : m_host(host)
    {
        if (m_host)
            m_host->setPreviewsAside(true);
    }
    ~PreviewsAside()
    {
        if (m_host)
            m_host->setPreviewsAside(false);
    }
    PreviewsAside(const PreviewsAside&) = delete;
    PreviewsAside& operator=(const PreviewsAside&) = delete;

private:
    IDrawnHost* m_host;
};
