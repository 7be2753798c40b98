/*
 * Supplies what the canvas tools share: answers from the traits table, do-nothing hooks for tools
 * to override, activation, coordinate conversion, vertex picking, overlays and live shapes. The
 * drawing state ties these together: states above Drawing are the phases of a live shape, and both
 * activate and finishUntilIdle end a drawing before its mesh can be replaced or freed. Vertices
 * are stored in document units and painted in screen pixels, with zoom and pan read from the
 * canvas at each call.
 */
#include "canvas/C2DMeshRender.h"

#include "canvas/CGLPrimitives.h"
#include "canvas/CLiveShapeManager.h"
#include "canvas/CRenderArea.h"
#include "canvas/ICanvasHost.h"
#include "canvas/ICanvasTools.h"
#include "canvas/IToolPanel.h"
#include "canvas/SmoothPointState.h"
#include "model/C2DMesh.h"
#include "model/C2DVertex.h"
#include "model/CDrawn.h"
#include "model/CPen.h"
#include "model/CSplineCubicInterpolation.h"
#include "model/CTexture.h"
#include "widgets/CShapeManagerSelectionDialog.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGLContext>
#include <QHash>
#include <QLineF>
#include <QSet>
#include <qgl.h>

namespace {

constexpr float kPickRadius = 15.0f;   // screen pixels
constexpr float kMarkerLift = 18.0f;   // the cursor marker sits above its vertex
constexpr int kMarkerSize = 28;        // cursor texture and marker stamps
constexpr float kCornerMarker = 20.0f; // diameter of the corner-point marker

// One GL draw for all the points of a colour.
void drawPoints(const std::vector<QPointF>& points, float r, float g, float b)
{
    if (points.empty())
        return;
    glColor4f(r, g, b, 1.0f);
    glBegin(GL_POINTS);
    for (const QPointF& p : points)
        glVertex2d(p.x(), p.y());
    glEnd();
}

} // namespace

// ---- life cycle ------------------------------------------------------------------------------

C2DMeshRender::C2DMeshRender(CRenderArea* owner, ToolKind kind)
    : pen(std::make_unique<CPen>()), canvas(owner), m_kind(kind)
{
    // createMesh copies this id into each mesh's kind, and drawEditOverlay compares it to pick the
    // colour of the points.
    toolId = toInt(traits().id);
    if (canvas && canvas->drawn) {
        pen->texture = canvas->drawn->textureByName(QStringLiteral("brush"));
        // The name lets the pen find the texture again when the document reloads its textures.
        if (pen->texture)
            pen->textureName = pen->texture->textureName;
    }
}

C2DMeshRender::~C2DMeshRender()
{
    // GL names outlive their context only when the canvas is already gone.
    if (QGLContext::currentContext()) {
        // Zero means that no texture was made.
        if (m_cursorTexture)
            glDeleteTextures(1, &m_cursorTexture);
        if (frozenMarkerTexture)
            glDeleteTextures(1, &frozenMarkerTexture);
    }
}

void C2DMeshRender::setCursorImage(const QString& resourcePath)
{
    m_cursorImage = std::make_unique<QImage>(resourcePath);
    // The cursor is built once and then kept, so it is dropped here to let updateCursor build it
    // from the new picture.
    cursor.reset();
}

// ---- slots -----------------------------------------------------------------------------------

void C2DMeshRender::onButtonClick(bool checked)
{
    Q_UNUSED(checked)
    activate();
}

void C2DMeshRender::activated()
{
    activate();
}

// ---- traits: constant answers of the tool table --------------------------------------------

bool C2DMeshRender::hasPenSettings()
{
    return traits().hasPenSettings;
}

bool C2DMeshRender::hasContourColor()
{
    return traits().hasContourColor;
}

bool C2DMeshRender::hasFillColor()
{
    return traits().hasFillColor;
}

bool C2DMeshRender::isBrushStrokeTool()
{
    return traits().isBrushStrokeTool;
}

bool C2DMeshRender::isShapeTool()
{
    return traits().isShapeTool;
}

bool C2DMeshRender::isControlPointTool()
{
    return traits().isControlPointTool;
}

bool C2DMeshRender::isStapleTool()
{
    return traits().isStapleTool;
}

bool C2DMeshRender::hasPainterOverlay()
{
    return traits().hasPainterOverlay;
}

bool C2DMeshRender::canDrawWithoutTexture()
{
    return traits().canDrawWithoutTexture;
}

bool C2DMeshRender::hasBrushPresets()
{
    return traits().hasBrushPresets;
}

bool C2DMeshRender::hasControlPoints()
{
    return traits().hasControlPoints;
}

bool C2DMeshRender::isSavedInDocument()
{
    return traits().isSavedInDocument;
}

bool C2DMeshRender::selectsWholeMeshOnClick(C2DMesh* mesh)
{
    Q_UNUSED(mesh)
    return traits().selectsWholeMeshOnClick;
}

bool C2DMeshRender::hasMeshWideProperty(int property)
{
    // The pen's transparency is the one property the base knows; any other number gives false,
    // whatever the traits say.
    return property == MeshWideProperty::PenTransparency && traits().hasPenTransparencyProperty;
}

bool C2DMeshRender::fillsWhenFillColorSet()
{
    return traits().fillsWhenFillColorSet;
}

bool C2DMeshRender::supportsLiveShapes()
{
    return traits().supportsLiveShapes;
}

bool C2DMeshRender::acceptsColorDrops()
{
    return traits().acceptsColorDrops;
}

QString C2DMeshRender::drawingName() const
{
    // The base runs no named drawing; a tool that names its drawings overrides this together with
    // resumeDrawingName.
    return QString();
}

void C2DMeshRender::resumeDrawingName(const QString& name)
{
    Q_UNUSED(name)
}

float C2DMeshRender::penWidthScale()
{
    return traits().penWidthScale;
}

QPoint C2DMeshRender::cursorHotSpot()
{
    return traits().cursorHotSpot;
}

bool C2DMeshRender::isPenEditable(C2DMesh* mesh)
{
    Q_UNUSED(mesh)
    return true;
}

bool C2DMeshRender::canBeEditedBy(C2DMeshRender* tool)
{
    // Compares the tool objects, not their kinds: a second tool of the same kind is refused unless
    // a subclass decides otherwise.
    return tool == this;
}

QString C2DMeshRender::toolTip()
{
    // The traits hold the untranslated text, which is looked up at each call and so follows a
    // change of the installed translator.
    return QCoreApplication::translate("C2DMeshRender", traits().toolTip);
}

QString C2DMeshRender::shortcut()
{
    return QString::fromLatin1(traits().shortcut);
}

// ---- pictures --------------------------------------------------------------------------------

QImage* C2DMeshRender::cursorImage()
{
    return m_cursorImage.get();
}

unsigned C2DMeshRender::cursorTextureId()
{
    return m_cursorTexture;
}

QImage* C2DMeshRender::iconImage()
{
    // Null sends callers to cursorImage for the icon.
    return nullptr;
}

// ---- meshes ----------------------------------------------------------------------------------

C2DMesh* C2DMeshRender::createMesh()
{
    // The mesh is handed over as a raw pointer and is not kept in currentMesh here; until the
    // caller appends it to the document, the caller has to delete it.
    auto* mesh = new C2DMesh(this);
    mesh->isOpaque = false;
    mesh->kind = toolId;
    // A mesh without vertices has no pen to colour: the window's pen-colour update changes
    // nothing here.
    mesh->fillColor = toolId == toInt(ToolId::Pen) ? fillColor : pen->color;
    mesh->brushCorrection = true;
    mesh->foregroundColor = contourColor;
    return mesh;
}

void C2DMeshRender::onMeshDeleted(C2DMesh* mesh)
{
    Q_UNUSED(mesh)
}

void C2DMeshRender::commitEdit() {}

void C2DMeshRender::onMouseDoublePress(int x, int y, int button)
{
    Q_UNUSED(x)
    Q_UNUSED(y)
    Q_UNUSED(button)
}

void C2DMeshRender::onEditModeMousePress(int x, int y, int button)
{
    Q_UNUSED(x)
    Q_UNUSED(y)
    Q_UNUSED(button)
}

void C2DMeshRender::onEditModeMouseMove(int x, int y, int buttons)
{
    Q_UNUSED(x)
    Q_UNUSED(y)
    Q_UNUSED(buttons)
}

void C2DMeshRender::onEditModeMouseRelease(int x, int y, int button)
{
    Q_UNUSED(x)
    Q_UNUSED(y)
    Q_UNUSED(button)
}

void C2DMeshRender::drawMesh(C2DMesh* mesh)
{
    Q_UNUSED(mesh)
}

void C2DMeshRender::drawBrushStroke(C2DMesh* stroke, int variant, CGLPrimitives* target,
                                    C2DMesh* shape)
{
    Q_UNUSED(stroke)
    Q_UNUSED(variant)
    Q_UNUSED(target)
    Q_UNUSED(shape)
}

void C2DMeshRender::paintOverlay(C2DMesh* mesh, QPainter* painter)
{
    Q_UNUSED(mesh)
    Q_UNUSED(painter)
}

void C2DMeshRender::onDocumentLoaded()
{
    // Sets the spacing back to the field's initial value, so a setting made while another document
    // was open does not carry over.
    samplingPeriod = 2;
}

void C2DMeshRender::applyMeshWideProperty(C2DMesh* mesh, int property)
{
    Q_UNUSED(mesh)
    Q_UNUSED(property)
}

void C2DMeshRender::onWholeMeshSelected(C2DMesh* mesh)
{
    Q_UNUSED(mesh)
}

void C2DMeshRender::onSelectionDragged() {}

bool C2DMeshRender::onSelectionDragStarted()
{
    // The base raises no objection to a drag; a tool overrides this to give another answer.
    return true;
}

void C2DMeshRender::onSelectionEditCommitted() {}

void C2DMeshRender::onSelectionEditFinished() {}

void C2DMeshRender::saveToolSettings(QJsonObject* json)
{
    Q_UNUSED(json)
}

void C2DMeshRender::loadToolSettings(const QJsonObject& json)
{
    Q_UNUSED(json)
}

// ---- panel -----------------------------------------------------------------------------------

IToolPanel* C2DMeshRender::settingsPanel()
{
    // The factory is asked once per tool, even when it yields no panel. It has to be installed
    // before the first request, which activate makes at the latest, because a request made without
    // a factory also counts and the tool then stays without a panel.
    if (!panel && !m_panelRequested) {
        m_panelRequested = true;
        if (IToolPanelFactory* factory = IToolPanelFactory::installed())
            panel = factory->createPanel(this);
    }
    return panel;
}

void C2DMeshRender::refreshSettingsPanel()
{
    if (panel)
        panel->updateFromPen();
}

bool C2DMeshRender::isColorDropperArmed()
{
    // Without a panel there are no droppers, and the test does not create one.
    return panel && (panel->isContourDropperArmed() || panel->isFillDropperArmed());
}

// ---- activation and keys ---------------------------------------------------------------------

void C2DMeshRender::activate(bool ignored)
{
    Q_UNUSED(ignored)
    canvas->setEditionMode(false);
    if (C2DMeshRender* previous = canvas->currentTool()) {
        // A shape left half drawn would keep its rubber-band vertex, and a tool left in its
        // drawing state would point at meshes that undo, New or Open free.
        for (int guard = 0; previous->drawingState() >= DrawingState::Drawing && guard < 4; ++guard)
            previous->finishDrawing();
        // Runs after the loop because it only hides the chooser and resets the state;
        // finishDrawing is what completes the mesh. The guard ends the loop after four calls,
        // since finishDrawing is virtual and a tool may stay in a drawing state.
        previous->cancelLiveShape();
    }
    // Assigned here, not through setCurrentTool, which itself activates the tool it is given.
    canvas->activeTool = this;
    canvas->showCurrentToolSettingsPanel();
    // A dropper left armed from an earlier use of this tool would otherwise still be armed when
    // the tool becomes current again.
    if (IToolPanel* toolPanel = settingsPanel())
        toolPanel->disarmDroppers();
    // A tool's own status text takes the place of the numbered hint; just one of the two is shown.
    if (statusText.isEmpty())
        canvas->mainWindow->showToolHint(toolHint);
    else
        canvas->mainWindow->showStatusMessage(statusText, 0, false);
    updateCursor();
    canvas->update();
}

void C2DMeshRender::onKeyPress(int key)
{
    // The base commitEdit does nothing, so only tools that replace it confirm anything here.
    if (key == Qt::Key_Space || key == Qt::Key_Return)
        commitEdit();
    else if (key == Qt::Key_Escape)
        finishDrawing();
}

void C2DMeshRender::onKeyRelease(int key)
{
    Q_UNUSED(key)
}

void C2DMeshRender::simulateKeyPress(int key, bool ctrl)
{
    // Tools ask the host whether Ctrl is down, so the host's flag is changed for the call and then
    // put back. Leaving it changed would make later presses act as if the real key had moved.
    ICanvasHost* host = canvas->mainWindow;
    const bool wasPressed = host->isCtrlPressed();
    host->setCtrlPressed(ctrl);
    onKeyPress(key);
    host->setCtrlPressed(wasPressed);
}

bool C2DMeshRender::isCtrlHeld() const
{
    return canvas->mainWindow->isCtrlPressed();
}

bool C2DMeshRender::isShiftHeld() const
{
    return canvas->mainWindow->isShiftPressed();
}

void C2DMeshRender::repaintCanvas()
{
    canvas->update();
}

// ---- coordinates -----------------------------------------------------------------------------

void C2DMeshRender::setPressPosition(float x, float y)
{
    // A press starts the free-hand sampling afresh: without the reset, the distance travelled in
    // the last stroke would count towards the first point of this one.
    lastSampleX = x;
    lastSampleY = y;
    sampleCount = 1;
    sampleTravel = 0.0f;
}

QPointF C2DMeshRender::documentPoint(float x, float y) const
{
    // The inverse of screenPoint, and it needs a zoom other than zero. With zoom 2 and panX 50,
    // screen x 150 gives s = 0.5 and document x (150 - 50) * 0.5 = 50; screenPoint turns 50 back
    // into 50 * 2 + 50 = 150.
    const float s = 100.0f / (canvas->zoom * 100.0f);
    return QPointF((x - canvas->panX) * s, (y - canvas->panY) * s);
}

QPointF C2DMeshRender::screenPoint(float x, float y) const
{
    return QPointF(x * canvas->zoom + canvas->panX, y * canvas->zoom + canvas->panY);
}

float C2DMeshRender::screenPointOf(C2DMesh* mesh, int index, C2DVertex* out) const
{
    // The index is not checked: it must lie within the mesh's vertices. Only x and y of out are
    // written, so its other fields keep what they held.
    const C2DVertex* v = mesh->vertices[size_t(index)];
    out->x = v->x * canvas->zoom + canvas->panX;
    out->y = v->y * canvas->zoom + canvas->panY;
    return out->y;
}

// The leading :: in the call is needed: inside the class the plain name finds this member, which
// takes no view.
void C2DMeshRender::calcNaturalCubic(C2DMesh* mesh, int n, CCubicArray* xs, CCubicArray* ys) const
{
    ::calcNaturalCubic(mesh, n, xs, ys, CanvasView{canvas->zoom, canvas->panX, canvas->panY});
}

float C2DMeshRender::canvasZoom() const
{
    return canvas->zoom;
}

C2DVertex* C2DMeshRender::vertexNear(int x, int y, C2DMesh* among) const
{
    // The nearest vertex decides: when it does not qualify, no other one is taken instead.
    C2DVertex* v = canvas->nearestVertex(float(x), float(y), false, among, -1);
    if (!v || v->locked || (v->owner && v->owner->isHidden))
        return nullptr;
    // The distance is measured on the screen, so the reach in the document shrinks as the zoom
    // grows: 15 units at zoom 1, 7.5 at zoom 2. A vertex at exactly 15 pixels still counts.
    return QLineF(screenPoint(v->x, v->y), QPointF(x, y)).length() > kPickRadius ? nullptr : v;
}

C2DVertex* C2DMeshRender::rubberBand() const
{
    if (!currentMesh || currentMesh->vertices.empty())
        return nullptr;
    // A growing end of 0 means that the mesh grows at the back of its list; otherwise it grows at
    // the front.
    return currentMesh->growingEnd() == 0 ? currentMesh->vertices.back()
                                          : currentMesh->vertices.front();
}

C2DVertex* C2DMeshRender::lastFixedPoint() const
{
    if (!currentMesh || currentMesh->vertices.size() < 2)
        return nullptr;
    const auto& list = currentMesh->vertices;
    // The neighbour of the rubber band. Of four vertices, a mesh growing at the back has its
    // rubber band at index 3 and this point at 2; one growing at the front has them at 0 and 1.
    // With fewer than two vertices there is no such neighbour.
    return currentMesh->growingEnd() == 0 ? list[list.size() - 2] : list[1];
}

// ---- edition-mode overlay and cursor preview -------------------------------------------------

void C2DMeshRender::drawEditOverlay(C2DMesh* mesh)
{
    if (!mesh || mesh->vertices.empty())
        return;
    CGLPrimitives* target = canvas->currentTarget;
    mesh->overlayDrawn = true;

    // A set, so that testing each vertex of the mesh does not walk the whole selection again.
    QSet<const C2DVertex*> selected;
    for (const C2DVertex* v : canvas->selectionMesh->vertices)
        selected.insert(v);
    // This list belongs to the selection operations and is only appended to here, so the vertices
    // of several meshes can gather in it.
    std::vector<C2DVertex*>* highlighted =
        canvas->selectionOps ? &canvas->selectionOps->highlightedVertices() : nullptr;

    std::vector<QPointF> cursorMarkers;
    std::vector<QPointF> frozenMarkers;
    std::vector<QLineF> handleLines;
    std::vector<QPointF> points;
    auto recordHandles = [&](const C2DVertex* v, const QPointF& at) {
        handleLines.emplace_back(screenPoint(v->cp1.x, v->cp1.y), at);
        handleLines.emplace_back(screenPoint(v->cp2.x, v->cp2.y), at);
    };

    applySmoothPointState();
    glPointSize(6.0f);
    // The points are in screen pixels; a stamp drawn just before leaves its own transform.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const bool penMesh = mesh->tool && mesh->tool->toolId == toInt(ToolId::Pen);
    for (C2DVertex* v : mesh->vertices) {
        // The cast to int puts points and markers on whole pixels; the far ends of the handle
        // lines keep their fractions.
        const QPointF at(int(v->x * canvas->zoom + canvas->panX),
                         int(v->y * canvas->zoom + canvas->panY));
        // Tested before the lock, so a selected vertex gets its marker and handles even when it is
        // locked, while a locked one that is not selected is skipped. Without a frozen-marker
        // texture, a frozen vertex falls back to the cursor marker.
        if (selected.contains(v)) {
            if (frozenMarkerTexture && v->brushFrozen)
                frozenMarkers.push_back(at);
            else if (m_cursorTexture)
                cursorMarkers.push_back(at);
            if (v->isControlPointsEditables)
                recordHandles(v, at);
            if (highlighted)
                highlighted->push_back(v);
            continue;
        }
        if (v->locked)
            continue;
        if (v->isControlPointsEditables)
            recordHandles(v, at);
        points.push_back(at);
    }

    // Points of pen shapes are blue, of every other mesh red.
    if (penMesh)
        drawPoints(points, 0.0f, 0.0f, 1.0f);
    else
        drawPoints(points, 1.0f, 0.0f, 0.0f);

    // Stamps all markers of one texture between a single begin and end. The lift is subtracted
    // from y: a vertex at y 100 gets its marker at y 82.
    auto stampMarkers = [&](unsigned texture, const std::vector<QPointF>& markers) {
        if (!texture || markers.empty())
            return;
        target->beginStampingTexture(texture, kMarkerSize, kMarkerSize);
        for (const QPointF& at : markers)
            target->stamp(float(at.x()), float(at.y()) - kMarkerLift, Qt::black, 1.0f, 0.0f, true);
        target->endStamping();
    };
    stampMarkers(m_cursorTexture, cursorMarkers);
    stampMarkers(frozenMarkerTexture, frozenMarkers);

    // Drawn last, so the handle lines lie over the points and markers.
    for (const QLineF& line : handleLines)
        target->drawStippledLine(float(line.x1()), float(line.y1()), float(line.x2()),
                                 float(line.y2()), 1.0f, Qt::black);
}

void C2DMeshRender::drawCursorPreview(int x, int y)
{
    if (!supportsLiveShapes())
        return;
    // Above Drawing a live shape is running and its manager draws the preview, whether Ctrl is
    // held or not.
    if (drawingState() > DrawingState::Drawing) {
        if (liveShapeManager)
            liveShapeManager->drawPreview(x, y);
        return;
    }
    // What remains is the corner marker, shown only while a shape is drawn point by point with
    // Ctrl held.
    if (drawingState() != DrawingState::Drawing || !isCtrlHeld())
        return;
    CGLPrimitives* target = canvas->currentTarget;
    glDisable(GL_TEXTURE_2D);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    // The cursor position is in screen pixels, so the current transform is set aside here and
    // restored by the last pop.
    glLoadIdentity();
    glTranslatef(float(x), float(y), 0.0f);
    // The inner push keeps the disc's scale from the outline: the disc is scaled by 20 and the
    // outline by 20.8. Without the pop between them the two would multiply to 416.
    glPushMatrix();
    glScalef(kCornerMarker, kCornerMarker, 1.0f);
    glColor4f(0.0f, 1.0f, 0.0f, 1.0f);
    glCallList(target->discList());
    glPopMatrix();
    const float outline = kCornerMarker * 1.04f;
    glScalef(outline, outline, 1.0f);
    glLineWidth(1.0f);
    glColor4f(0.0f, 1.0f, 0.0f, 0.5f);
    glCallList(target->circleOutlineList());
    glPopMatrix();
}

void C2DMeshRender::drawContinueMarker(int x, int y)
{
    CTexture* marker = canvas->continueShapeTexture();
    // Shift is tested before any vertex is looked for, so the search runs only when the marker
    // could be shown.
    if (!isShiftHeld() || !marker)
        return;
    if (C2DVertex* v = pickContinuableVertex(x, y)) {
        const QPointF at = screenPoint(v->x, v->y);
        canvas->currentTarget->drawStamp(float(at.x()), float(at.y()), marker->glTextureId,
                                         marker->width(), marker->height(), Qt::black, 1.0f, 0.0f,
                                         false, false);
    }
}

void C2DMeshRender::drawCloseMarker(int x, int y)
{
    CTexture* marker = canvas->closeShapeTexture();
    C2DVertex* v = marker ? closeShapeAt(x, y, false) : nullptr;
    // A shape of fewer than three vertices gets no marker.
    if (v && v->owner && v->owner->vertexCount() >= 3) {
        const QPointF at = screenPoint(v->x, v->y);
        canvas->currentTarget->drawStamp(float(at.x()), float(at.y()), marker->glTextureId,
                                         marker->width(), marker->height(), Qt::black, 1.0f, 0.0f,
                                         false, false);
    }
}

void C2DMeshRender::drawCurvingGuide()
{
    // The guide's ends are kept in document units and converted at each draw, so the line stays on
    // the shape when the canvas is zoomed or panned.
    const QPointF a = screenPoint(float(curveGuideFrom.x), float(curveGuideFrom.y));
    const QPointF b = screenPoint(float(curveGuideTo.x), float(curveGuideTo.y));
    canvas->currentTarget->drawStippledLine(float(a.x()), float(a.y()), float(b.x()), float(b.y()),
                                            1.0f, Qt::blue);
    applySmoothPointState();
    glPointSize(6.0f);
    glColor4f(0.0f, 0.0f, 1.0f, 1.0f);
    glBegin(GL_POINTS);
    glVertex2d(a.x(), a.y());
    glVertex2d(b.x(), b.y());
    glEnd();
}

// ---- live shapes -----------------------------------------------------------------------------

bool C2DMeshRender::startLiveShape(CLiveShapeManager* manager, bool fromShortcut)
{
    if (!manager)
        return false;
    // A running piece keeps the kind that started it: its phases and press positions mean
    // nothing to another kind.
    if (drawingState() > DrawingState::Unused)
        return false;
    // Set before start runs, and it stays set when start returns false; the drawing state, not
    // this pointer, tells whether a live shape is running.
    liveShapeManager = manager;
    return manager->start(fromShortcut);
}

CShapeManagerSelectionDialog* C2DMeshRender::showLiveShapeChooser()
{
    if (!supportsLiveShapes())
        return nullptr;
    // The host may be missing or have no window to offer; the canvas's own top-level window then
    // serves as the parent.
    QWidget* window = canvas->mainWindow ? canvas->mainWindow->dialogParent() : nullptr;
    if (!window)
        window = canvas->window();
    // Built once and then reused, so managers added to the list after the first showing get no
    // button.
    if (!liveShapeChooser)
        buildLiveShapeChooser(window);
    liveShapeChooser->showPopup();
    // The popup never keeps the keys: they go on reaching the canvas.
    window->setFocus(Qt::OtherFocusReason);
    window->activateWindow();
    window->raise();
    return liveShapeChooser;
}

void C2DMeshRender::buildLiveShapeChooser(QWidget* window)
{
    liveShapeChooser = new CShapeManagerSelectionDialog(window);
    liveShapeChooser->setAnchorWidget(canvas);
    for (size_t i = 0; i < liveShapeManagers.size(); ++i) {
        CLiveShapeManager* manager = liveShapeManagers[i].get();
        // Labels count from one while the list counts from zero: the manager at index 0 is
        // labelled Alt+1.
        liveShapeChooser->addManagerButton(QStringLiteral("Alt+") + QString::number(i + 1),
                                           *manager->icon(), manager->toolTip());
    }
    // The index follows the order in which the buttons were added, which is that of
    // liveShapeManagers. It is checked again on arrival, because the list may have become shorter
    // since the dialog was built.
    connect(liveShapeChooser, &CShapeManagerSelectionDialog::shapeManagerSelected, this,
            [this](int index) {
                if (supportsLiveShapes() && index >= 0 && size_t(index) < liveShapeManagers.size())
                    startLiveShape(liveShapeManagers[size_t(index)].get(), false);
            });
    // The window may go first (at shut-down, or a test's window).
    connect(liveShapeChooser, &QObject::destroyed, this, [this] { liveShapeChooser = nullptr; });
}

void C2DMeshRender::hideLiveShapeChooser()
{
    if (liveShapeChooser)
        liveShapeChooser->hide();
}

void C2DMeshRender::finishUntilIdle()
{
    // Called even when the tool is idle, so an override of finishDrawing must cope with having
    // nothing to finish.
    finishDrawing();
    // A committed live shape leaves the tool drawing point by point: finish that too.
    for (int guard = 0; drawingState() >= DrawingState::Drawing && guard < 3; ++guard)
        finishDrawing();
    // After at most four calls the state is forced to Idle, so the tool does not go on in a
    // drawing state once the caller frees or replaces the mesh.
    if (drawingState() >= DrawingState::Drawing)
        setDrawingState(DrawingState::Idle);
}

void C2DMeshRender::cancelLiveShape()
{
    if (!supportsLiveShapes())
        return;
    hideLiveShapeChooser();
    // Only the state changes: the mesh keeps the points it has, and liveShapeManager still names
    // the last maker used. The test takes in plain Drawing too, so with a maker set, a
    // point-by-point drawing also goes to Idle without being finished.
    if (liveShapeManager && drawingState() > DrawingState::Idle)
        setDrawingState(DrawingState::Idle);
}

// ---- lookup ----------------------------------------------------------------------------------

C2DMeshRender* toolOf(const C2DMesh* mesh)
{
    // The cast gives null both for a mesh without a tool and for a tool that is no C2DMeshRender,
    // so callers have to test the result.
    return mesh ? dynamic_cast<C2DMeshRender*>(mesh->tool) : nullptr;
}
