/*
 * Turns the JSON text into textures, meshes and groups of the open document, in two phases:
 * parse() keeps the root object and version after checking them, and apply() works from these, so
 * it may only follow a successful parse(). Objects in the text name each other by position, so the
 * meshes are all read first, with a slot for each object, and brushes, handle joins and groups are
 * resolved afterwards. The versions differ mainly in their control points: up to 101 they are
 * values of the vertex, from which handle meshes are built here, while 102 stores handle meshes as
 * objects of their own.
 */
#include "model/CDrawnJsonReader.h"

#include "base/NumberRange.h"

#include "model/C2DMesh.h"
#include "model/C2DVertex.h"
#include "model/CDrawn.h"
#include "model/CDrawnReader.h"
#include "model/CMeshList.h"
#include "model/CPen.h"
#include "model/CTexture.h"
#include "model/IGroupsView.h"
#include "model/IMeshTool.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

namespace {

// Tool ids as toolById() takes them. That brushToolId equals the format version 101 is a
// coincidence; the two are never compared.
constexpr int brushToolId = 101;
constexpr int handleToolId = 1001;

QString tr(const char* text)
{
    return QCoreApplication::translate("CDrawn", text);
}

// The prefix is completed by r, g, b and a, so "obj_fill_" reads obj_fill_r and so on. Values are
// held to 0..255: 300 becomes 255. A missing channel, or one that is no whole number, takes the
// default, and alpha then is opaque.
QColor colorOf(const QJsonObject& o, const char* prefix, int rgbDefault)
{
    const QString p = QLatin1String(prefix);
    auto channel = [&](const char* c, int def) {
        return qBound(0, o.value(p + QLatin1String(c)).toInt(def), 255);
    };
    return QColor::fromRgb(channel("r", rgbDefault), channel("g", rgbDefault),
                           channel("b", rgbDefault), channel("a", 255));
}

// A number beyond any page (1e39 is a double but beyond a float) is held to the largest a file
// may give.
float number(const QJsonObject& o, const char* key, double def)
{
    return heldToFloat(o.value(QLatin1String(key)).toDouble(def), fileRealRange, float(def));
}

} // namespace

// Returns false in every case, so that a check can end with "return fail(...)". The tag goes only
// to the log; the reason is what error() gives.
bool CDrawnJsonReader::fail(const char* debugTag, const QString& why)
{
    qDebug("CDrawn::setContentAsText() Error while loading document [%s]", debugTag);
    m_error = why;
    return false;
}

bool CDrawnJsonReader::parse(const QString& text, bool replace)
{
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    // A text whose root is a filled array gets past this test; object() then gives an empty
    // object, which the next test refuses.
    if (document.isEmpty() || document.isNull())
        return fail("isEmpty", tr("The file is not a Lumevora document."));
    m_root = document.object();
    if (m_root.isEmpty())
        return fail("root isEmpty", tr("The file is not a Lumevora document."));
    m_version = m_root.value("drawn_version").toInt(100);
    // An import uses neither page size, frame rate nor range, so faulty ones don't stop it.
    if (!replace)
        return true;
    // The defaults here must stay the same as in applyPage() and apply(), or a value would be
    // checked that isn't the one applied.
    const int width = m_root.value("drawn_width").toInt(1920);
    const int height = m_root.value("drawn_height").toInt(1080);
    if (width <= 0 || height <= 0 || width > largestPageSide || height > largestPageSide)
        return fail(
            "size",
            tr("The file gives the page an impossible size (%1 x %2).").arg(width).arg(height));
    if (m_root.value("drawn_frame_rate").toInt(30) <= 0)
        return fail("rate", tr("The file gives an impossible frame rate (%1).")
                                .arg(m_root.value("drawn_frame_rate").toInt(30)));
    const int start = m_root.value("drawn_frame_start").toInt(0);
    const int end = m_root.value("drawn_frame_end").toInt(100);
    // An equal start and end is accepted: a range of a single frame.
    if (start < 0 || end < 0 || start > end)
        return fail("range", tr("The file gives an impossible frame range."));
    return true;
}

// The order matters. Textures come before meshes, because each pen looks up its texture by name
// while its vertex is read. Brushes and joins wait until all meshes are read, because a position
// may point forward in the text. Groups come after that, as they take vertices of the finished
// meshes.
void CDrawnJsonReader::apply(bool replace)
{
    // Taken before anything is appended: for an import it is the number of meshes the drawing
    // already had.
    m_drawn.m_importBaseIndex = replace ? 0 : int(m_drawn.meshes()->count());
    if (replace)
        applyPage();
    applyTextures(replace);
    applyMeshes();
    bindBrushes();
    // In older versions makeHandleMesh() has already joined each handle mesh to its vertex.
    if (m_version == 102)
        joinHandleMeshes();
    applyGroups(replace);
    if (replace) {
        m_drawn.frameStart = m_root.value("drawn_frame_start").toInt(0);
        m_drawn.frameEnd = m_root.value("drawn_frame_end").toInt(100);
        m_drawn.frameRate = m_root.value("drawn_frame_rate").toInt(30);
    }
}

void CDrawnJsonReader::applyPage()
{
    CDrawn& d = m_drawn;
    d.width = m_root.value("drawn_width").toInt(1920);
    d.height = m_root.value("drawn_height").toInt(1080);
    d.targetPath = m_root.value("drawn_target_path").toString();
    d.targetOnlySelection = m_root.value("drawn_target_only_selection").toBool(false);
    d.backgroundColor = colorOf(m_root, "drawn_color_", 255);
    CPostEffects& fx = d.postEffects;
    fx.resetToDefaults();
    fx.setSaturationEnabled(m_root.value("drawn_effects_saturation_on").toBool(false));
    fx.setSaturationValue(number(m_root, "drawn_effects_saturation_value", 1.0));
    fx.setExposureEnabled(m_root.value("drawn_effects_exposure_on").toBool(false));
    fx.setExposureValue(number(m_root, "drawn_effects_exposure_value", 1.0));
    fx.setExposureGamma(number(m_root, "drawn_effects_exposure_gamma", 1.0));
    // The values come from the text unchecked, so they are held to their ranges once all are set.
    fx.holdToRanges();
}

void CDrawnJsonReader::applyTextures(bool replace)
{
    const QJsonArray list = m_root.value("texture_data").toArray();
    // A text without textures leaves those of the document in place, even when it replaces the
    // drawing. The notice to the host after the loop depends on the same condition.
    if (replace && !list.isEmpty())
        m_drawn.clearTextures();
    for (const QJsonValue& value : list) {
        const QJsonObject o = value.toObject();
        const QString name = o.value("name").toString();
        auto* texture = new CTexture(name);
        const QString hex = o.value("data").toString();
        // Only data that is present but gives no picture counts as damaged; a texture with empty
        // data isn't reported. Either way the texture is kept, so pens still find its name.
        CTexture::imageFromPngHex(hex, texture);
        if (!hex.isEmpty() && texture->isNull())
            m_damagedTextures << name;
        texture->setColorTexture(o.value("regularColor").toBool(false));
        if (!replace) {
            // Imported strokes keep their picture and the drawing's strokes keep theirs.
            const CTexture* used = m_drawn.takeInTexture(texture);
            if (used->textureName != name)
                m_textureRenames.insert(name, used->textureName);
            continue;
        }
        // Of two textures with the same name the first wins; the later one was never handed over,
        // so it is deleted here.
        if (m_drawn.hasTexture(name)) {
            qDebug("CDrawn::setContentAsText() - texture already exists [%s]", qPrintable(name));
            delete texture;
            continue;
        }
        m_drawn.addTexture(texture);
        qDebug("CDrawn::setContentAsText() - loading text [%s] [%d][%d]", qPrintable(name),
               int(texture->glTextureId), int(texture->outlineTextureId));
    }
    if (replace && !list.isEmpty())
        m_drawn.host->texturesChanged(true);
}

void CDrawnJsonReader::applyMeshes()
{
    const QJsonArray frames = m_root.value("frames_data").toArray();
    const QJsonArray objects =
        frames.isEmpty() ? QJsonArray() : frames.at(0).toObject().value("objs_data").toArray();
    std::vector<C2DMesh*> pendingHandles;
    // A skipped object still takes a slot, as null. If the second of three objects has an unknown
    // kind, position 2 still finds the third.
    for (const QJsonValue& value : objects)
        m_byFilePosition.push_back(readMesh(value.toObject(), pendingHandles));
    if (m_version != 101)
        return;
    // Version 101 keeps its handle meshes after every shape of the file, in the order made.
    CMeshList* frame = m_drawn.meshes();
    std::vector<C2DMesh*> kept;
    // Handle meshes stored in the text are dropped, since readVertex() has built new ones from the
    // vertices. Their slots become null, so no brush or group can reach a deleted mesh. An object
    // list of shape A, handles, shape B ends up in the frame as A, B, then the new handles of A
    // and of B.
    for (C2DMesh* mesh : m_read) {
        frame->removeMesh(mesh);
        if (mesh->tool && mesh->tool->isControlPointTool()) {
            mesh->setKeepGroups(1);
            delete mesh;
            std::replace(m_byFilePosition.begin(), m_byFilePosition.end(), mesh,
                         static_cast<C2DMesh*>(nullptr));
        } else {
            kept.push_back(mesh);
        }
    }
    kept.insert(kept.end(), pendingHandles.begin(), pendingHandles.end());
    for (C2DMesh* mesh : kept)
        frame->append(mesh);
    m_read = kept;
}

C2DMesh* CDrawnJsonReader::readMesh(const QJsonObject& o, std::vector<C2DMesh*>& pendingHandles)
{
    const int kind = o.value("obj_kind").toInt(0);
    IMeshTool* tool = m_drawn.host->toolById(kind);
    if (!tool)
        return nullptr;
    C2DMesh* mesh = tool->createMesh();
    mesh->isOpaque = o.value("obj_opaque").toBool(true);
    mesh->brushCorrection = o.value("obj_brushcorrection").toBool(false);
    mesh->noiseScalesWithWidth = 0;
    mesh->isClosed = o.value("obj_closed").toBool(false);
    // Brush strokes of these versions are not opaque, whatever obj_opaque says.
    if (kind == brushToolId && m_version <= 102)
        mesh->isOpaque = false;
    // Appended before its points are read, because readVertex() may append handle meshes, which
    // then follow their shape.
    m_drawn.meshes()->append(mesh);
    m_read.push_back(mesh);
    mesh->fillColor = colorOf(o, "obj_fill_", 0);
    mesh->foregroundColor = colorOf(o, "obj_foreground_", 0);
    const QJsonArray brushes = o.value("obj_brushes").toArray();
    if (!brushes.isEmpty())
        mesh->setBrushesJson(brushes);
    // The parent may stand further on in the text, so its position is only noted here, for
    // joinHandleMeshes() to use.
    if (m_version == 102 && tool->isControlPointTool()) {
        mesh->pendingProperties.insert("obj_join_parent_index",
                                       o.value("obj_join_parent_index").toInt(-1));
        mesh->pendingProperties.insert("obj_join_vertex_index",
                                       o.value("obj_join_vertex_index").toInt(-1));
    }
    for (const QJsonValue& point : o.value("obj_points").toArray())
        readVertex(mesh, point.toObject(), pendingHandles);
    return mesh;
}

void CDrawnJsonReader::readVertex(C2DMesh* mesh, const QJsonObject& o,
                                  std::vector<C2DMesh*>& pendingHandles)
{
    auto* v = new C2DVertex(mesh);
    v->k = false;
    v->x = number(o, "x", 0.0);
    v->y = number(o, "y", 0.0);
    v->color = colorOf(o, "foreground_", 0);
    v->pen = new CPen;
    v->pen->readJson(o);
    // A name without a rename is kept. This has to come before the lookup of the texture, which
    // uses the final name.
    v->pen->textureName = m_textureRenames.value(v->pen->textureName, v->pen->textureName);
    v->pen->texture = m_drawn.textureByName(v->pen->textureName);
    if (m_version <= 101) {
        if (o.value("isControlPointsEditables").toBool(false)) {
            v->isControlPointsEditables = true;
            v->cp1 = {number(o, "cp1x", 0.0), number(o, "cp1y", 0.0)};
            v->cp2 = {number(o, "cp2x", 0.0), number(o, "cp2y", 0.0)};
            // Without a handle tool no mesh is made, and the shape isn't marked as having editable
            // points. Version 101 collects its handle meshes for applyMeshes() to append at the
            // end; the others append them right away.
            if (C2DMesh* handles = makeHandleMesh(v)) {
                if (m_version != 101) // below 100 reads like 100
                    m_drawn.meshes()->append(handles);
                else
                    pendingHandles.push_back(handles);
                mesh->hasEditableControlPoints = true;
            }
        }
    } else {
        // Here the handles are objects of their own, so the vertex starts without editable points.
        v->isControlPointsEditables = false;
        mesh->hasEditableControlPoints = false;
    }
    mesh->appendVertex(v);

    // Keys carry no pen values in this form: width, angle and opacity come from the pen.
    v->keyFrames.clear();
    const QJsonArray keys = o.value("keyframes").toArray();
    v->keyFrames.reserve(keys.size());
    for (const QJsonValue& value : keys) {
        const QJsonObject k = value.toObject();
        C2DKeyFrame key;
        key.x = number(k, "x", -1.0);
        key.y = number(k, "y", -1.0);
        key.cp1 = {number(k, "cp1x", -1.0), number(k, "cp1y", -1.0)};
        key.cp2 = {number(k, "cp2x", -1.0), number(k, "cp2y", -1.0)};
        key.width = v->pen->width;
        key.angle = v->pen->angle;
        key.alpha = float(v->pen->color.alphaF());
        v->keyFrames.append(key);
    }
    // A vertex without keys is given one where it stands. Otherwise the first key overrides the
    // point's own values: a point with x 10 whose first key has x 40 is placed at 40.
    if (v->keyFrames.isEmpty()) {
        v->keyAtOwnPosition();
    } else {
        const C2DKeyFrame& first = v->keyFrames.first();
        v->x = first.x;
        v->y = first.y;
        v->cp1 = first.cp1;
        v->cp2 = first.cp2;
    }
}

// Makes a mesh of two vertices, one for each control point of v, and joins it to v. Gives null
// when the host has no handle tool.
C2DMesh* CDrawnJsonReader::makeHandleMesh(C2DVertex* v)
{
    IMeshTool* handleTool = m_drawn.host->toolById(handleToolId);
    if (!handleTool)
        return nullptr;
    C2DMesh* handles = handleTool->createMesh();
    C2DVertex* first = handles->addVertex(v->cp1.x, v->cp1.y, nullptr, -1);
    C2DVertex* second = handles->addVertex(v->cp2.x, v->cp2.y, nullptr, -1);
    // The handles are given the addresses of the control points, so v must stay in its place in
    // memory for as long as they are bound to it.
    first->bindPosition(&v->cp1.x, &v->cp1.y);
    second->bindPosition(&v->cp2.x, &v->cp2.y);
    handles->setJoinVertex(v);
    return handles;
}

// Callers pass -1 for a missing index, which gives null just like a position past the end, a
// skipped object or a dropped handle mesh. So each result needs a null check before use.
C2DMesh* CDrawnJsonReader::meshAtFilePosition(int position) const
{
    if (position < 0 || position >= int(m_byFilePosition.size()))
        return nullptr;
    return m_byFilePosition[size_t(position)];
}

// Positions count the objects of the text, not the meshes of the frame: after an import into a
// drawing of ten meshes, brush_index 0 still means the first imported object. A reference that
// can't be used is logged and skipped, and the others are still bound.
void CDrawnJsonReader::bindBrushes()
{
    const int count = int(m_drawn.meshes()->count());
    for (C2DMesh* mesh : m_read) {
        mesh->brushes.clear();
        for (const QJsonValue& value : mesh->brushesJson) {
            const int position = value.toObject().value("brush_index").toInt(-1);
            C2DMesh* brush = meshAtFilePosition(position);
            if (!brush) {
                qDebug("C2DMesh::loadBrush() : Failing loading brush %d / %d", position, count);
                continue;
            }
            if (!brush->tool || !brush->tool->isBrushStrokeTool()) {
                qDebug("C2DMesh::loadBrush() : Failing loading brush(InvalidNature) %p",
                       static_cast<void*>(brush));
                continue;
            }
            mesh->addBrush(brush);
        }
    }
}

void CDrawnJsonReader::joinHandleMeshes()
{
    for (C2DMesh* handles : m_read) {
        if (!handles->tool || !handles->tool->isControlPointTool())
            continue;
        const int parent = handles->pendingProperties.value("obj_join_parent_index", -1);
        const int index = handles->pendingProperties.value("obj_join_vertex_index", -1);
        CDrawnReader::joinHandleMesh(handles, meshAtFilePosition(parent), index);
    }
}

// Replacing deletes the earlier groups; an import adds to them. Members whose mesh or vertex can't
// be found are left out, and a group is added even if none remain.
void CDrawnJsonReader::applyGroups(bool replace)
{
    if (replace)
        m_drawn.deleteGroups();
    for (const QJsonValue& value : m_root.value("groups_data").toArray()) {
        const QJsonObject o = value.toObject();
        auto* group = new C2DMesh(nullptr);
        group->name = o.value("name").toString();
        for (const QJsonValue& m : o.value("data").toArray()) {
            const QJsonObject member = m.toObject();
            const int vertex = member.value("ptIndex").toInt(-1);
            C2DMesh* mesh = meshAtFilePosition(member.value("objIndex").toInt(-1));
            if (mesh && vertex >= 0 && vertex < mesh->vertexCount())
                group->appendVertex(mesh->vertices[size_t(vertex)]);
        }
        group->locked = o.value("locked").toBool(false);
        m_drawn.groups.push_back(group);
        m_drawn.groupsView()->addGroupItem(group);
    }
    // Runs over all groups, those from before an import included, once every group has its members
    // and its lock flag.
    for (C2DMesh* group : m_drawn.groups)
        group->applyGroupLock();
}
