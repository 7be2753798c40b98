/*
 * Stores the live state at the current frame, then runs eight checks over the drawing, the
 * selection and the clipboard, and hands back the text of the first fault. An empty string stands
 * for "no fault" at each level, so a checker's result is passed up unchanged. The order of the
 * checks matters because they share two lookups: run() fills the shape index, ownership() fills
 * the set of known points, and the later checks dereference and look up points relying on both.
 * Membership is tested by address, so a stale pointer can be found out before its fields are read.
 */
#include "DrawingRules.h"

#include "canvas/CRenderArea.h"
#include "model/C2DMesh.h"
#include "model/C2DVertex.h"
#include "model/CDrawn.h"
#include "model/CMeshList.h"
#include "model/CPen.h"
#include "model/IMeshTool.h"
#include "model/WholeShapeKeys.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

namespace e2e {

namespace {

// A frame beyond a point's keys repeats its last key when it is reached.
const C2DKeyFrame& keyAt(const C2DVertex& v, int frame)
{
    const QVector<C2DKeyFrame>& keys = std::as_const(v.keyFrames);
    // With 3 keys, frame 1 reads keys[1] and frame 5 reads keys[2]. An empty list would give index
    // -1, so callers need at least one key per point; keysPerFrame() runs before the checks that
    // call this.
    return keys[std::min(frame, int(keys.size()) - 1)];
}

// A mesh with no tool counts as an ordinary shape.
bool isHandleMesh(const C2DMesh& mesh)
{
    return mesh.tool && mesh.tool->isControlPointTool();
}

// The index is the position in the drawing's shape list; -1 stands in for the tool number when the
// mesh has no tool.
QString shapeName(const C2DMesh& mesh, int index)
{
    return QString("shape %1 (tool %2)").arg(index).arg(mesh.tool ? mesh.tool->toolId : -1);
}

// False for infinities and NaN alike. The default for b lets a single value be tested with the
// same call.
bool finite(float a, float b = 0.0f)
{
    return std::isfinite(a) && std::isfinite(b);
}

QString keyValueFault(const C2DKeyFrame& key)
{
    if (!finite(key.x, key.y) || !finite(key.cp1.x, key.cp1.y) || !finite(key.cp2.x, key.cp2.y))
        return QString("position or handle (%1, %2) not finite").arg(key.x).arg(key.y);
    if (!finite(key.width, key.angle))
        return QString("width %1 or angle %2 not finite").arg(key.width).arg(key.angle);
    // Written as "not inside the range" rather than "below 0 or above 1": each comparison with NaN
    // is false, so this form reports NaN as well without a separate finite test.
    if (!(key.alpha >= 0.0f && key.alpha <= 1.0f))
        return QString("opacity %1 outside 0..1").arg(key.alpha);
    return {};
}

// Tests the values held on the point itself, outside its key list. A point without a pen is
// accepted, and only its position and handles are tested.
QString liveValueFault(const C2DVertex& v)
{
    if (!finite(v.x, v.y) || !finite(v.cp1.x, v.cp1.y) || !finite(v.cp2.x, v.cp2.y))
        return QString("live position or handle (%1, %2) not finite").arg(v.x).arg(v.y);
    if (v.pen && !(finite(v.pen->width, v.pen->angle) && finite(v.pen->spacement)))
        return QString("pen width %1, angle %2 or spacing %3 not finite")
            .arg(v.pen->width)
            .arg(v.pen->angle)
            .arg(v.pen->spacement);
    return {};
}

// Good for one run() only: m_points keeps its content, so a second run on the same object would
// report the first point it meets as listed twice.
class RuleWalk
{
public:
    // Dereferences canvas.drawn, so the caller has to rule out null first, as
    // firstBrokenDrawingRule() does.
    explicit RuleWalk(CRenderArea& canvas) : m_canvas(canvas), m_drawn(*canvas.drawn) {}

    QString run()
    {
        const CMeshList* list = m_drawn.meshes();
        if (!list)
            return {};
        // Null entries are left out of the index but still counted, so a name such as "shape 3" is
        // the position in the list. A mesh listed twice keeps its first position, since emplace
        // does not overwrite.
        for (size_t m = 0; m < list->size(); ++m)
            if (const C2DMesh* mesh = (*list)[m])
                m_meshIndex.emplace(mesh, int(m));
        // ownership() has to stay first: it rejects null points, which values() and the rest
        // dereference untested. keysPerFrame() has to precede wholeShapes() and handleMeshes(),
        // which read keys through keyAt().
        for (const auto& check :
             {&RuleWalk::ownership, &RuleWalk::values, &RuleWalk::keysPerFrame,
              &RuleWalk::wholeShapes, &RuleWalk::handleMeshes, &RuleWalk::brushLinks,
              &RuleWalk::references, &RuleWalk::clipboard})
            if (const QString fault = (this->*check)(); !fault.isEmpty())
                return fault;
        return {};
    }

private:
    // Valid only after run() has found the list to be non-null.
    const CMeshList& meshes() const { return *m_drawn.meshes(); }

    // Takes only shapes in m_meshIndex, since at() throws for others. A point or frame of -1 is
    // left out of the text; frame 0 and point 0 are named.
    QString where(const C2DMesh& mesh, int point, int frame = -1) const
    {
        QString text = shapeName(mesh, m_meshIndex.at(&mesh));
        if (point >= 0)
            text += QString(", point %1").arg(point);
        if (frame >= 0)
            text += QString(", frame %1").arg(frame);
        return text;
    }

    // Every point listed by a shape is its own, once; the rest of the rules lean on that.
    QString ownership()
    {
        // The map has no order, so with faults in several shapes the one reported need not be the
        // lowest in the list.
        for (const auto& [mesh, m] : m_meshIndex) {
            for (int i = 0; i < mesh->vertexCount(); ++i) {
                const C2DVertex* v = mesh->vertices[size_t(i)];
                if (!v || v->owner != mesh)
                    return "ownership: " + where(*mesh, i) + " belongs to another shape";
                // A point shared by two shapes has already failed the owner test in one of them,
                // so a failed insert here means the same shape lists the point twice.
                if (!m_points.insert(v).second)
                    return "ownership: " + where(*mesh, i) + " is listed twice";
            }
        }
        return {};
    }

    QString values()
    {
        for (const C2DMesh* mesh : meshes()) {
            if (!mesh)
                continue;
            for (int i = 0; i < mesh->vertexCount(); ++i) {
                const C2DVertex& v = *mesh->vertices[size_t(i)];
                if (const QString fault = liveValueFault(v); !fault.isEmpty())
                    return "values: " + where(*mesh, i) + ": " + fault;
                const QVector<C2DKeyFrame>& keys = std::as_const(v.keyFrames);
                for (int f = 0; f < keys.size(); ++f)
                    if (const QString fault = keyValueFault(keys[f]); !fault.isEmpty())
                        return "values: " + where(*mesh, i, f) + ": " + fault;
            }
        }
        return {};
    }

    // The current frame was entered, so every point has its key there and at every frame before.
    QString keysPerFrame()
    {
        for (const C2DMesh* mesh : meshes()) {
            if (!mesh)
                continue;
            for (int i = 0; i < mesh->vertexCount(); ++i) {
                const int count = mesh->vertices[size_t(i)]->keyFrames.size();
                // Frames count from 0, so on frame 3 a point needs 4 keys: a count of 3 is a
                // fault, and a longer list is accepted.
                if (count <= m_drawn.currentFrame)
                    return QString("one key per frame: %1 has %2 keys, the current frame is %3")
                        .arg(where(*mesh, i))
                        .arg(count)
                        .arg(m_drawn.currentFrame);
            }
        }
        return {};
    }

    // A shape is wholly shown or wholly hidden on each frame: on those up to its longest key
    // list, past which every list repeats its last key.
    QString wholeShapes()
    {
        for (const C2DMesh* mesh : meshes()) {
            // Handle meshes are left to handleMeshes(), which compares them with their point. An
            // empty shape has no front() to compare with.
            if (!mesh || isHandleMesh(*mesh) || mesh->vertices.empty())
                continue;
            const int frames = longestKeyList(mesh);
            const C2DVertex& first = *mesh->vertices.front();
            // Comparing each point with point 0 is enough, as two points that agree with it agree
            // with each other. If point 0 has 2 keys and point 1 has 4, frame 3 sets key 3 of
            // point 1 against key 1 of point 0.
            for (int i = 1; i < mesh->vertexCount(); ++i) {
                const C2DVertex& v = *mesh->vertices[size_t(i)];
                for (int f = 0; f < frames; ++f)
                    if (keyAt(v, f).hidden != keyAt(first, f).hidden)
                        return QString("whole shape: %1 is %2 while point 0 is %3")
                            .arg(where(*mesh, i, f))
                            .arg(keyAt(v, f).hidden ? "hidden" : "shown")
                            .arg(keyAt(first, f).hidden ? "hidden" : "shown");
            }
        }
        return {};
    }

    // A handle mesh belongs to one point of a listed shape, and each handle point is shown
    // exactly where that point is, at the handle that point's key holds.
    QString handleMeshes()
    {
        for (const C2DMesh* mesh : meshes()) {
            if (!mesh)
                continue;
            // First direction of the link: from a shape to the handle meshes it lists. The index
            // lookup comes before joinVertex(), so a mesh outside the drawing is reported without
            // being read.
            for (const C2DMesh* handles : mesh->handleMeshes)
                if (!handles || !m_meshIndex.count(handles) || !handles->joinVertex() ||
                    handles->joinVertex()->owner != mesh)
                    return "handle meshes: " + where(*mesh, -1) +
                           " lists a handle mesh that is not one of its points' in the drawing";
            // Second direction: from a handle mesh back to its point. This catches a handle mesh
            // in the drawing that its point does not name.
            if (!isHandleMesh(*mesh))
                continue;
            const C2DVertex* point = mesh->joinVertex();
            // The set compares addresses alone, so the point's own fields are read only once it is
            // known to belong to the drawing.
            if (!point || !m_points.count(point))
                return "handle meshes: " + where(*mesh, -1) + " has no point of the drawing";
            // The loops below index points 0 and 1 directly, so the count of two has to be settled
            // here.
            if (point->handleMesh != mesh || mesh->vertexCount() != 2)
                return "handle meshes: " + where(*mesh, -1) + " is not its point's handle mesh";
            const C2DMesh& shape = *point->owner;
            // Covers the longer of the two sides. If the shape's longest list has 5 keys and the
            // handles have 3, frames 0 to 4 are compared and the handles repeat key 2 on frames 3
            // and 4.
            const int frames = std::max(longestKeyList(&shape), longestKeyList(mesh->vertices));
            for (int i = 0; i < 2; ++i)
                for (int f = 0; f < frames; ++f)
                    if (keyAt(*mesh->vertices[size_t(i)], f).hidden != keyAt(*point, f).hidden)
                        return QString("handle shown with its point: %1 is %2 while its point "
                                       "(%3) is %4")
                            .arg(where(*mesh, i, f))
                            .arg(keyAt(*mesh->vertices[size_t(i)], f).hidden ? "hidden" : "shown")
                            .arg(where(shape, point->indexInMesh()))
                            .arg(keyAt(*point, f).hidden ? "hidden" : "shown");
            // Entering a frame puts each handle point's key into its point's key there: where
            // the two disagree, a visit would change the drawing with no step. Where both are
            // hidden the handle stands on its point's handle and its key is left as it is. Past
            // the end of either list, the frame entered repeats that list's last key.
            for (int i = 0; i < 2; ++i) {
                const C2DVertex& handle = *mesh->vertices[size_t(i)];
                const int frames = std::max(handle.keyFrames.size(), point->keyFrames.size());
                for (int f = 0; f < frames; ++f) {
                    const C2DKeyFrame& held = keyAt(*point, f);
                    // Handle point 0 stands for cp1 and handle point 1 for cp2.
                    const C2DPoint& at = i == 0 ? held.cp1 : held.cp2;
                    const C2DKeyFrame& own = keyAt(handle, f);
                    if (own.hidden && held.hidden)
                        continue;
                    // Compared exactly, with no tolerance, so a difference in the last bit is
                    // reported. NaN, which differs from itself, has already been reported by
                    // values().
                    if (at.x != own.x || at.y != own.y)
                        return QString("handle on its point's handle: %1 is at (%2, %3) while "
                                       "its point (%4) holds (%5, %6)")
                            .arg(where(*mesh, i, f))
                            .arg(double(own.x))
                            .arg(double(own.y))
                            .arg(where(shape, point->indexInMesh()))
                            .arg(double(at.x))
                            .arg(double(at.y));
                }
            }
        }
        return {};
    }

    // The link between a shape and its brush is kept on both sides. Each mesh is checked in both
    // roles, so a link missing on one side is found from the side that still has it.
    QString brushLinks()
    {
        auto holds = [](const std::vector<C2DMesh*>& list, const C2DMesh* mesh) {
            return std::find(list.begin(), list.end(), mesh) != list.end();
        };
        for (const C2DMesh* mesh : meshes()) {
            if (!mesh)
                continue;
            // The brush has to be in the index before its brushOwners are read; otherwise a
            // pointer to a mesh that has left the drawing would be followed.
            for (const C2DMesh* brush : mesh->brushes)
                if (!brush || !m_meshIndex.count(brush) || !holds(brush->brushOwners, mesh))
                    return "brush links: " + where(*mesh, -1) +
                           " draws a brush that is not in the drawing or does not name it back";
            for (const C2DMesh* owner : mesh->brushOwners)
                if (!owner || !m_meshIndex.count(owner) || !holds(owner->brushes, mesh))
                    return "brush links: " + where(*mesh, -1) +
                           " names a shape that is not in the drawing or does not draw it";
        }
        return {};
    }

    // Groups (skins among them), tracks and the selection name only points of the drawing.
    QString references()
    {
        for (size_t g = 0; g < m_drawn.groups.size(); ++g) {
            const C2DMesh* group = m_drawn.groups[g];
            if (!group)
                return QString("references: group %1 is null").arg(g);
            // ownership() lets no null into m_points, so a null entry is reported here too.
            for (size_t i = 0; i < group->vertices.size(); ++i)
                if (!m_points.count(group->vertices[i]))
                    return QString("references: group %1 \"%2\" entry %3 names no point of "
                                   "the drawing")
                        .arg(g)
                        .arg(group->name)
                        .arg(i);
        }
        for (int t = 0; t < m_drawn.tracks.size(); ++t) {
            const C2DMesh* group = m_drawn.tracks[t].group;
            // A track bound to no group passes. The group's address is searched for and the group
            // itself is not read.
            if (group && std::find(m_drawn.groups.begin(), m_drawn.groups.end(), group) ==
                             m_drawn.groups.end())
                return QString("references: track %1 \"%2\" is bound to a group that is gone")
                    .arg(t)
                    .arg(m_drawn.tracks[t].name);
        }
        if (const C2DMesh* selection = m_canvas.selectionMesh.get())
            for (size_t i = 0; i < selection->vertices.size(); ++i)
                if (!m_points.count(selection->vertices[i]))
                    return QString("references: selection entry %1 names no point of the "
                                   "drawing")
                        .arg(i);
        return {};
    }

    // The clipboard's clones own their points; their brushes and handle meshes name them.
    QString clipboard()
    {
        // Clipboard entries are not in m_meshIndex, so where() would throw for them; they are
        // named by their position in the clipboard instead.
        for (size_t c = 0; c < m_canvas.clipboardMeshes.size(); ++c) {
            const C2DMesh* entry = m_canvas.clipboardMeshes[c];
            const QString name = QString("clipboard: entry %1").arg(c);
            if (!entry)
                return name + " is null";
            for (const C2DVertex* v : entry->vertices)
                if (!v || v->owner != entry)
                    return name + " lists a point it does not own";
            for (const C2DMesh* handles : entry->handleMeshes)
                if (!handles || !handles->joinVertex() || handles->joinVertex()->owner != entry)
                    return name + " has a handle mesh of a point it does not own";
            for (const C2DMesh* brush : entry->brushes) {
                if (!brush)
                    return name + " has a null brush";
                // A brush owns its points itself, so the comparison is with the brush and not with
                // the clipboard entry that uses it.
                for (const C2DVertex* v : brush->vertices)
                    if (!v || v->owner != brush)
                        return name + " has a brush listing a point it does not own";
            }
        }
        return {};
    }

    CRenderArea& m_canvas;
    CDrawn& m_drawn;
    // Each listed shape with its position; serves both to name a shape and to test that a pointer
    // belongs to the drawing.
    std::unordered_map<const C2DMesh*, int> m_meshIndex;
    // Filled by ownership() alone; empty until then, so a lookup made earlier would report valid
    // points as missing.
    std::unordered_set<const C2DVertex*> m_points;
};

} // namespace

QString firstBrokenDrawingRule(CRenderArea& canvas)
{
    if (!canvas.drawn)
        return {};
    // Changes the document: the checks read the key lists, which would otherwise lack the latest
    // live values. A caller comparing saved bytes has to allow for this write.
    canvas.drawn->saveCurrentFrame();
    return RuleWalk(canvas).run();
}

} // namespace e2e
