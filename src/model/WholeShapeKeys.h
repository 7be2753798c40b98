// A key edit given some of a drawing's points keeps every shape it reaches whole on each frame:
// the shape, with the handle meshes of its points, is wholly shown or wholly hidden there, and a
// handle vertex is shown exactly where its point's handle is.
#pragma once

#include <functional>
#include <vector>

class C2DMesh;
class C2DVertex;

// The shape a vertex belongs to: its owner, or for a handle vertex the owner of its point; null
// for a vertex without owner.
C2DMesh* shapeOfVertex(const C2DVertex* v);

// The vertices whose keys make up the given points: each point with the vertices of its handles,
// a handle standing for its point too. Each appears once; a point comes before its handles.
std::vector<C2DVertex*> pointsWithHandles(const std::vector<C2DVertex*>& points);

// The vertices of a shape and of its handle meshes: all the key lists that show it.
std::vector<C2DVertex*> wholeShapeVertices(const C2DMesh* shape);

// The key count of the longest of the lists: past it every list repeats its last key, so the
// frames before it are all that the lists can show differently. 0 when there is no key. The
// second form reads the lists that show a shape, with its handle meshes.
int longestKeyList(const std::vector<C2DVertex*>& lists);
int longestKeyList(const C2DMesh* shape);

// The handle vertices' keys follow their point's: at every frame the point is hidden they are
// hidden; where a handle key is hidden while its point is shown, it takes the point's handle.
void followJoinedPoint(C2DMesh* handles);

// The other way round: where a handle key is shown, its point's key holds that handle, as entering
// and leaving the frame would store it. An edit that finds its spans on each key list apart (the
// free interpolation) can leave the two apart, and a visit would then rewrite the point's key.
void pointTakesItsShownHandles(C2DMesh* handles);

// Runs `edit` on an ownerless mesh that lists the points with their handles. Where the edit
// leaves a shape partly shown on a frame that was whole before, that frame of the shape takes
// what the same edit writes when given the whole shape: a shape becoming visible there appears
// whole, and one becoming hidden disappears whole. The edit may run twice, so it only writes
// keys: it must not change frames or take undo steps. Returns the number of shape frames that
// had to be completed.
int editKeysKeepingShapesWhole(const std::vector<C2DVertex*>& points,
                               const std::function<void(C2DMesh& keyed)>& edit);

// For each frame that a point of `shape` keeps a key for, whether the shape is hidden there, read
// from its points that keep keys of their own (more than one): empty when there are none, the
// shape being new. The second form reads only the points given.
std::vector<bool> shapeHiddenOnItsFrames(const C2DMesh* shape);
std::vector<bool> shapeHiddenOnItsFrames(const std::vector<const C2DVertex*>& points);

// Keys every frame but `frame` of a point new to its shape (made since the keys were last stored,
// or added by a drawing that ends), from its key at `frame`: a point of a new shape (`shapeHidden`
// empty) does not exist before the frame it was drawn at; one added to a shape that has keys goes
// with it on each of the shape's frames, hidden where the shape is hidden and shown elsewhere at
// the place it was drawn, with the handles and width it has there.
void keyNewPointWithItsShape(C2DVertex* v, int frame, const std::vector<bool>& shapeHidden);

// The handle vertices of a point keyed anew take its handles on every frame: hidden where the
// point is hidden, elsewhere at the handle its key holds.
void placeHandlesWithPoint(C2DMesh* handles);
