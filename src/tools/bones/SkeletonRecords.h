// Small records of the skeleton queries: the selected joints of one skeleton, a bone captured as
// a segment, the vertices that hang from a joint outside its own skeleton, and the angle
// convention every bone operation shares.
#pragma once

#include <vector>

class C2DMesh;
class C2DVertex;
class IBonesTool;

// The bones tool that owns the skeleton; null for a mesh of any other tool.
const IBonesTool* bonesToolOf(const C2DMesh* skeleton);

// Degrees from (x1, y1) toward (x2, y2): 0 right, 90 up, 270 down on the screen (document y
// grows downward); 0 for two equal points.
double directionAngleDegrees(float x1, float y1, float x2, float y2);
// The point at distance r and angle degrees from (cx, cy), in the same convention.
void pointAtAngle(float cx, float cy, float r, float degrees, float* x, float* y);

// Selected joints of one skeleton, by joint index ascending. Whoever holds the list deletes it.
struct CBoneChain
{
    C2DMesh* skeleton = nullptr;
    std::vector<C2DVertex*> bones;

    // The root of this chain's skeleton lies in the skin of a joint of another chain's skeleton.
    bool isAttachedToOtherChain(const std::vector<CBoneChain*>& list) const;
    // Stores the live pose of every skin of the chain's bones, the bones included, in the frame.
    void saveSkinKeyFrames(int frame);
};

// Leaves out the handle vertices whose own point is among the dependents too: turning the point
// carries its handles, so turning them as well would turn them twice. The second form does it
// over several lists at once (the skins of several bones): a handle goes with its point, in
// whichever list the point is.
void dropHandlesCarriedByTheirPoint(std::vector<C2DVertex*>* dependents);
void dropHandlesCarriedByTheirPoint(const std::vector<std::vector<C2DVertex*>*>& lists);

// One bone as it was when the record was made.
struct CBoneSegment
{
    CBoneSegment(C2DVertex* start, C2DVertex* end);

    C2DVertex* end = nullptr;
    C2DVertex* start = nullptr;
    float length = 0.0f;
    float angle = 0.0f;
};

// Everything hanging from a joint, leaving out the joints of the joint's own skeleton.
struct CIkJointList
{
    // The bones tool is the owner tool of the root's skeleton.
    explicit CIkJointList(C2DVertex* root);

    std::vector<C2DVertex*> dependents;
    C2DVertex* root = nullptr;
    std::vector<C2DVertex*> visited;

private:
    void walk(C2DVertex* w, const IBonesTool* bonesTool);
};
