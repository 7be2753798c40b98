// Bones between key frames: a skin carried rigidly with its bone and blended between the two key
// poses, and the rotational in-betweening of whole skeletons (bones turn about their parents
// along the shorter arc instead of travelling in straight lines).
#pragma once

#include <vector>

class C2DVertex;
class CBonesMeshRender;

// Places the bone's skin points at frame, between the key frames keyFrom < keyTo: each key pose
// is carried by the bone's turn to frame, and the two results are blended by the eased fraction.
// With onlySelected, unselected skin points keep their keys; locked points and joints of the
// bone's own skeleton are never touched.
void interpolateBoneSkin(C2DVertex* bone, int frame, int keyFrom, int keyTo, bool onlySelected,
                         int interpolationType);

// The frames the skeleton in-betweening may write.
struct CBoneFrameLimits
{
    int lower = 0;
    int upper = 0;
};

// Turns every joint of the selected skeletons, from the first selected joint of each on, between
// each two consecutive key-frame entries of the document, and carries the skins along. Joints in
// keep keep their keys; only their selected skin points move. Nothing happens with fewer than two
// key-frame entries or no selected joint.
void interpolateSkeletons(CBonesMeshRender* bones, const std::vector<C2DVertex*>& keep);

// Joints an interpolation of the selection brings in so that bones and skins move together.
struct CPulledInJoints
{
    // Joints of skeletons whose skins hold selected points: they keep their keys.
    std::vector<C2DVertex*> followed;
    // Joints of other skeletons hanging in the skin of a selected bone, and their later joints.
    std::vector<C2DVertex*> attached;
};

// Selects the joints the selection's skins and bones pull in, and stores the live pose of the
// selected chains' skins in the current frame.
CPulledInJoints pullInJointsForInterpolation(CBonesMeshRender* bones);
// The selection is again what it was before the pull-in.
void releasePulledInJoints(CBonesMeshRender* bones, const CPulledInJoints& joints);
