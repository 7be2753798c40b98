/*
 * Builds three sample documents, each through its own DocumentMaker: shapes and strokes are drawn
 * first, animate then runs a callback that moves them for the frame it is given, and save writes
 * the result. The walking figure is the most involved. Its build step draws it standing and stores
 * that drawn pose; posing works out the joints from the frame number and maps the stored pose onto
 * them, so rounding does not add up over the frames. The build must come first, as both posing and
 * the tracks use the limbs it makes. The ball and the clouds instead move by steps from where they
 * last stood.
 */
#include "Examples.h"

#include "DocumentMaker.h"
#include "SoundMaker.h"

#include "model/C2DVertex.h"
#include "model/CMathCommon.h"
#include "model/CPen.h"
#include "model/IDrawnAudio.h"

#include <QFileInfo>
#include <QHash>
#include <QTransform>
#include <QtMath>

#include <cmath>
#include <random>

namespace {

using Interpolation = CMathCommon::ENonLinearInterpolationTypes;

// ---- walking character -------------------------------------------------------------------------

constexpr double kThigh = 110;
constexpr double kShin = 110;
// With kThigh this makes a straight leg of 220. In pose the hip rides 207 to 217 above the ankle
// line, which leaves the knee room to bend.
constexpr double kFoot = 44;
constexpr double kUpperArm = 80;
constexpr double kForearm = 74;
constexpr double kGround = 620;
constexpr double kHipHeight = 212; // above the ankle line at the lowest point of a step
// Keep it divisible by 4: stepMarkers advances by kCycle / 4, six frames, and compares frames
// modulo kCycle / 2, twelve.
constexpr int kCycle = 24;         // frames per two steps
// Drives both the body's travel in pose and the foot's slide in anklePath. A planted foot stays
// put because the two share this value.
constexpr double kStride = 200;    // distance a foot travels per cycle

// A vertex as it was drawn: the pose every frame is computed from.
struct Rest
{
    // The handles are held as page positions, not as offsets from the point, so one transform can
    // map all three.
    QPointF at, cp1, cp2;
};

// A bone's move from its drawn pose: turn about the joint, then carry the joint to its place.
QTransform boneMove(QPointF restStart, QPointF restEnd, QPointF start, QPointF end)
{
    const QPointF r = restEnd - restStart;
    const QPointF c = end - start;
    // The bone's length does not enter, so a part is turned and carried but not stretched. A thigh
    // drawn straight down has direction 90 degrees; if it should now point right, at 0, the turn
    // is -90.
    const double turn = qRadiansToDegrees(std::atan2(c.y(), c.x()) - std::atan2(r.y(), r.x()));
    QTransform t;
    // QTransform applies the last call first: the drawn joint goes to the origin, the part turns
    // there, then it moves to the joint's new place. In another order the part would not turn
    // about its joint.
    t.translate(start.x(), start.y());
    t.rotate(turn);
    t.translate(-restStart.x(), -restStart.y());
    return t;
}

// The knee of a two-bone leg reaching from hip to ankle, bent toward +x (the walking direction).
QPointF knee(QPointF hip, QPointF ankle, double upper, double lower)
{
    const QPointF d = ankle - hip;
    // Keeps the leg from locking straight: with two bones of 110, an ankle further off than 219.5
    // is treated as if it were at 219.5, so a slight bend remains.
    const double reach = std::min(std::hypot(d.x(), d.y()), upper + lower - 0.5);
    const double toAnkle = std::atan2(d.y(), d.x());
    // The law of cosines gives the angle at the hip. With equal bones of 110 the quotient is reach
    // / 220: a reach of 213 gives 0.968, about 14.5 degrees. The clamp stops rounding from handing
    // acos a value outside its range, which would yield NaN.
    const double bend = std::acos(std::clamp(
        (upper * upper + reach * reach - lower * lower) / (2 * upper * reach), -1.0, 1.0));
    // The knee can lie on either side of the line from hip to ankle; the solution with the larger
    // x is the one in front.
    const QPointF a = hip + upper * QPointF(std::cos(toAnkle + bend), std::sin(toAnkle + bend));
    const QPointF b = hip + upper * QPointF(std::cos(toAnkle - bend), std::sin(toAnkle - bend));
    return a.x() > b.x() ? a : b;
}

// Where a foot's ankle is, relative to the hip's ground point, at phase u (0..1) of its cycle:
// planted and sliding back under the moving body for half the cycle, then lifted forward.
QPointF anklePath(double u, double& toeLift)
{
    // half is 50, so the foot ranges from 50 ahead of the hip to 50 behind it. While planted it
    // slides back by 200 * u as pose carries the body forward by the same 200 * u, which leaves it
    // still on the page.
    const double half = kStride / 4;
    if (u < 0.5) {
        toeLift = 0;
        return {half - 4 * half * u, 0};
    }
    // Progress through the swing, 0 to 1. The smoothstep has zero slope at both ends, so the foot
    // eases out of and into its end points. At s = 0.5 the ankle is under the hip, lifted by 34,
    // with the toe raised 0.35 radians.
    const double s = (u - 0.5) / 0.5;
    const double eased = s * s * (3 - 2 * s);
    toeLift = std::sin(M_PI * s) * 0.35;
    return {-half + 2 * half * eased, -34 * std::sin(M_PI * s)};
}

// Holds a reference to the maker and raw pointers to meshes made through it, so the maker must
// outlive the walker. After build, frames may be posed in any order: a pose depends on the frame
// number and the stored rest pose, not on the pose before it.
class Walker
{
public:
    explicit Walker(DocumentMaker& maker) : m(maker) {}

    void build();
    void pose(int frame);
    // The walk's tracks, each bound to a group of its own named like it.
    void addTracks();

private:
    // A leg has four joints and three parts. An arm has three joints and three parts, as its hand
    // shares the forearm's bone; placeLimb tells the two apart by these counts.
    struct Limb
    {
        C2DMesh* skeleton = nullptr;
        std::vector<C2DMesh*> parts; // parts[k] follows bone k
    };

    C2DMesh* trackGroup(const QString& name, const std::vector<const Limb*>& limbs,
                        const std::vector<C2DVertex*>& hung);
    Limb leg(QPointF hip, const QColor& trousers, const QColor& shoe, const QString& name);
    Limb arm(QPointF shoulder, const QColor& sleeve, const QString& name);
    void remember(C2DMesh* mesh);
    // Moves the limb's joints to the points and its parts with their bones.
    void placeLimb(const Limb& limb, const std::vector<QPointF>& joints);
    void apply(C2DMesh* mesh, const QTransform& t);

    DocumentMaker& m;
    // Keyed by vertex address and filled at the end of build, so the vertices must stay the same
    // objects from then on.
    QHash<C2DVertex*, Rest> rest;
    Limb leftLeg, rightLeg, leftArm, rightArm, body;
    QPointF restHip;
};

void Walker::remember(C2DMesh* mesh)
{
    for (C2DVertex* v : mesh->vertices)
        rest.insert(v, {v->pos(), QPointF(v->cp1.x, v->cp1.y), QPointF(v->cp2.x, v->cp2.y)});
}

Walker::Limb Walker::leg(QPointF hip, const QColor& trousers, const QColor& shoe,
                         const QString& name)
{
    const QPointF kneeAt = hip + QPointF(0, kThigh);
    const QPointF ankle = kneeAt + QPointF(0, kShin);
    const QPointF toe = ankle + QPointF(kFoot, 0);
    Limb limb;
    limb.parts = {m.shape(capsule(hip, kneeAt, 46), trousers, kInk, 2),
                  m.shape(capsule(kneeAt, ankle, 38), trousers, kInk, 2),
                  m.shape(capsule(ankle + QPointF(-8, 4), toe + QPointF(6, 4), 28), shoe, kInk, 2)};
    // Four joints make three bones, and the skins are listed in bone order: thigh, shin, shoe.
    limb.skeleton =
        m.skeleton(name, {hip, kneeAt, ankle, toe},
                   {limb.parts[0]->vertices, limb.parts[1]->vertices, limb.parts[2]->vertices});
    return limb;
}

Walker::Limb Walker::arm(QPointF shoulder, const QColor& sleeve, const QString& name)
{
    const QPointF elbow = shoulder + QPointF(0, kUpperArm);
    const QPointF wrist = elbow + QPointF(0, kForearm);
    Limb limb;
    C2DMesh* upper = m.shape(capsule(shoulder, elbow, 34), sleeve, kInk, 2);
    C2DMesh* lower = m.shape(capsule(elbow, wrist, 28), sleeve, kInk, 2);
    C2DMesh* hand = m.shape(circle(wrist + QPointF(0, 10), 17), QColor(240, 200, 160), kInk, 2);
    limb.parts = {upper, lower, hand};
    // The hand has no bone of its own. Its vertices join the forearm's skin, so both bend as one,
    // though it stays a separate part with its own colour.
    std::vector<C2DVertex*> forearm = lower->vertices;
    forearm.insert(forearm.end(), hand->vertices.begin(), hand->vertices.end());
    limb.skeleton = m.skeleton(name, {shoulder, elbow, wrist}, {upper->vertices, forearm});
    return limb;
}

void Walker::build()
{
    CDrawn& d = m.drawn;
    d.width = 1280;
    d.height = 720;
    d.frameRate = 24;
    // Three cycles, frames 0 to 71. The hip travels from x 300 to about 892, well inside the page.
    d.frameEnd = 3 * kCycle - 1;
    d.backgroundColor = QColor(236, 232, 220);
    m.shape({{{0, kGround}, {}, {}},
             {{1280, kGround}, {}, {}},
             {{1280, 720}, {}, {}},
             {{0, 720}, {}, {}}},
            QColor(150, 170, 120), kInk, 2);

    // kHipHeight + 8 is 220, the length of a straight leg, so the drawn ankle lands at y 608, the
    // line on which pose plants the feet. pose adds the 8 back, which bends the knees.
    restHip = QPointF(300, kGround - 12 - kHipHeight - 8);
    const QPointF shoulder = restHip + QPointF(0, -150);
    const QColor trousers(60, 80, 140), shoe(58, 44, 40), shirt(240, 140, 60);
    // Drawn back to front: the far limbs are darker.
    rightArm = arm(shoulder, shirt.darker(125), "RightArm");
    rightLeg = leg(restHip, trousers.darker(125), shoe.darker(120), "RightLeg");
    C2DMesh* torso =
        m.shape(capsule(restHip + QPointF(0, 6), shoulder + QPointF(0, -6), 74), shirt, kInk, 2);
    C2DMesh* head = m.shape(circle(shoulder + QPointF(6, -56), 42), QColor(240, 200, 160), kInk, 2);
    C2DMesh* eye = m.shape(circle(shoulder + QPointF(28, -62), 5), kInk, kInk, 1);
    leftLeg = leg(restHip, trousers, shoe, "LeftLeg");
    leftArm = arm(shoulder, shirt, "LeftArm");

    // Each limb hangs on the joint it starts at: the arms turn with the torso, while the legs
    // go with the hip only, so bending the torso leaves the feet where they stand.
    std::vector<C2DVertex*> torsoSkin = torso->vertices;
    for (const Limb* limb : {&leftArm, &rightArm})
        torsoSkin.push_back(limb->skeleton->vertices.front());
    std::vector<C2DVertex*> headSkin = head->vertices;
    headSkin.insert(headSkin.end(), eye->vertices.begin(), eye->vertices.end());
    body.skeleton =
        m.skeleton("Body", {restHip, shoulder, shoulder + QPointF(0, -98)}, {torsoSkin, headSkin});
    // pose addresses these by index, so the order torso, head, eye must hold.
    body.parts = {torso, head, eye};
    // Serves as a list to hand vertices to addToGroup. They belong to the legs' skeletons, so the
    // list is emptied before this temporary mesh is destroyed.
    C2DMesh legRoots(nullptr);
    for (const Limb* limb : {&leftLeg, &rightLeg})
        legRoots.appendVertex(limb->skeleton->vertices.front());
    m.drawn.addToGroup(&legRoots, "Body");
    legRoots.clearVertexList();

    // Done last, when the figure is complete and still unposed. The skeletons are stored too,
    // because placeLimb reads the drawn ends of each bone from there.
    for (C2DMesh* mesh : m.shapes)
        remember(mesh);
    for (const Limb* limb : {&leftLeg, &rightLeg, &leftArm, &rightArm, &body})
        remember(limb->skeleton);
}

// Writes positions computed from the rest pose, so applying the same transform twice changes
// nothing. The vertices must have been through remember: for an unknown one the hash would supply
// a Rest of zeros.
void Walker::apply(C2DMesh* mesh, const QTransform& t)
{
    for (C2DVertex* v : mesh->vertices) {
        const Rest& r = rest[v];
        const QPointF at = t.map(r.at), cp1 = t.map(r.cp1), cp2 = t.map(r.cp2);
        v->x = float(at.x());
        v->y = float(at.y());
        v->cp1 = {float(cp1.x()), float(cp1.y())};
        v->cp2 = {float(cp2.x()), float(cp2.y())};
        // Comes after both handles are written, so that it works from the new values.
        v->syncHandleVertices();
    }
}

// Needs one joint for each skeleton vertex, in the same order. The skeleton can be moved before
// the parts because the drawn bone ends come from rest, not from the vertices.
void Walker::placeLimb(const Limb& limb, const std::vector<QPointF>& joints)
{
    const std::vector<C2DVertex*>& bones = limb.skeleton->vertices;
    for (size_t k = 0; k < bones.size(); ++k) {
        bones[k]->x = float(joints[k].x());
        bones[k]->y = float(joints[k].y());
    }
    // On a leg this covers all three parts. On an arm it stops after the forearm, since the third
    // joint has no next one to form a bone with.
    for (size_t k = 0; k < limb.parts.size() && k + 1 < bones.size(); ++k)
        apply(limb.parts[k],
              boneMove(rest[bones[k]].at, rest[bones[k + 1]].at, joints[k], joints[k + 1]));
    // A hand is a part of its own past the last bone: it follows the forearm.
    if (limb.parts.size() + 1 > bones.size() && bones.size() >= 2) {
        // An arm has 3 parts and 3 joints, so 4 > 3 holds and k is 1, the bone from elbow to
        // wrist. For a leg 4 > 4 fails, and its shoe keeps the move it got above.
        const size_t k = bones.size() - 2;
        apply(limb.parts.back(),
              boneMove(rest[bones[k]].at, rest[bones[k + 1]].at, joints[k], joints[k + 1]));
    }
}

void Walker::pose(int frame)
{
    // u wraps with each cycle while travel keeps growing: frame 30 gives u = 0.25 and travel =
    // 250.
    const double u = double(frame % kCycle) / kCycle;
    const double travel = kStride * frame / kCycle;
    // Two bobs per cycle, one for each step. As y grows downward, +5 at u = 0, with the feet
    // furthest apart, is the lowest point, and -5 at u = 0.25, with the legs passing, the highest.
    const double bob = 5 * std::cos(4 * M_PI * u);
    const QPointF hip = restHip + QPointF(travel, 8 + bob);
    const QPointF shoulder = hip + QPointF(6, -150);
    const QPointF crown = shoulder + QPointF(4, -98);

    // Leaves out the bob, or the planted foot would rise and sink with the body.
    const QPointF hipGround(restHip.x() + travel, kGround - 12);
    // The right leg runs half a cycle ahead, so its phase can reach 1 and more; fmod brings it
    // back into the range anklePath works with. The toe's angle is negated because y grows
    // downward.
    auto legJoints = [&](double phase) {
        double toeLift = 0;
        const QPointF ankle = hipGround + anklePath(std::fmod(phase, 1.0), toeLift);
        const QPointF toe = ankle + kFoot * QPointF(std::cos(-toeLift), std::sin(-toeLift));
        return std::vector<QPointF>{hip, knee(hip, ankle, kThigh, kShin), ankle, toe};
    };
    placeLimb(leftLeg, legJoints(u));
    placeLimb(rightLeg, legJoints(u + 0.5));

    // Arms swing against the legs on the same side, the elbows a little bent.
    auto armJoints = [&](double swing) {
        // Angles are measured from straight down, positive to the front. Swing 1 puts the upper
        // arm at 22 degrees and the forearm at 50; swing -1 gives -22 and -14, so the elbow bends
        // 28 in front and 8 behind.
        const double upper = qDegreesToRadians(22 * swing);
        const double lower = upper + qDegreesToRadians(18 + 10 * swing);
        const QPointF elbow = shoulder + kUpperArm * QPointF(std::sin(upper), std::cos(upper));
        const QPointF wrist = elbow + kForearm * QPointF(std::sin(lower), std::cos(lower));
        return std::vector<QPointF>{shoulder, elbow, wrist};
    };
    // Shifting the sine by a quarter turn makes it a cosine: at u = 0 the left foot is in front,
    // the left arm fully back and the right arm fully forward.
    placeLimb(leftArm, armJoints(-std::sin(2 * M_PI * u + M_PI / 2)));
    placeLimb(rightArm, armJoints(std::sin(2 * M_PI * u + M_PI / 2)));

    const std::vector<QPointF> bodyJoints = {hip, shoulder, crown};
    const std::vector<C2DVertex*>& bones = body.skeleton->vertices;
    for (size_t k = 0; k < bones.size(); ++k) {
        bones[k]->x = float(bodyJoints[k].x());
        bones[k]->y = float(bodyJoints[k].y());
    }
    apply(body.parts[0], boneMove(rest[bones[0]].at, rest[bones[1]].at, hip, shoulder));
    // Shared by head and eye, so the eye keeps its place on the face.
    const QTransform headMove = boneMove(rest[bones[1]].at, rest[bones[2]].at, shoulder, crown);
    apply(body.parts[1], headMove);
    apply(body.parts[2], headMove);
}

// The poses a walk is read by: contact, down, passing and up, for each step.
QVector<QPair<int, int>> stepMarkers(int frameEnd, int offset)
{
    // Offset 0 with frameEnd 71 gives frames 0, 6, 12 and so on to 66. Frames a whole step of 12
    // from the offset ease out; those halfway between, such as 6 and 18, ease in and out.
    QVector<QPair<int, int>> markers;
    for (int frame = offset; frame <= frameEnd; frame += kCycle / 4)
        markers.append({frame, frame % (kCycle / 2) == offset % (kCycle / 2)
                                   ? int(Interpolation::EaseOut)
                                   : int(Interpolation::EaseInOut)});
    return markers;
}

// A track selects the whole of what it moves: every part and joint of its limbs, so its group
// is not a joint's skin, which holds one part. It starts with a part's point: the bones tool
// takes a group for the skin of the joint it starts with.
C2DMesh* Walker::trackGroup(const QString& name, const std::vector<const Limb*>& limbs,
                            const std::vector<C2DVertex*>& hung)
{
    C2DMesh members(nullptr);
    for (const Limb* limb : limbs)
        for (const C2DMesh* part : limb->parts)
            for (C2DVertex* v : part->vertices)
                members.appendVertex(v);
    for (const Limb* limb : limbs)
        for (C2DVertex* v : limb->skeleton->vertices)
            members.appendVertex(v);
    for (C2DVertex* v : hung)
        members.appendVertex(v);
    C2DMesh* group = m.drawn.createGroup(&members, name, true);
    members.clearVertexList();
    return group;
}

void Walker::addTracks()
{
    CDrawn& d = m.drawn;
    std::vector<C2DVertex*> limbRoots;
    for (const Limb* limb : {&leftLeg, &rightLeg, &leftArm, &rightArm})
        limbRoots.push_back(limb->skeleton->vertices.front());
    const struct
    {
        QString name;
        std::vector<const Limb*> limbs;
        std::vector<C2DVertex*> hung;
        int offset;
    } tracks[] = {{"Left step", {&leftLeg}, {}, 0},
                  {"Right step", {&rightLeg}, {}, kCycle / 2},
                  {"Body bob", {&body}, limbRoots, 0}};
    // Starts from an empty list, so the three tracks added below are the whole set and "Left step"
    // has index 0.
    d.tracks.clear();
    for (const auto& t : tracks) {
        CTrack track = CTrack::named(t.name);
        track.group = trackGroup(t.name, t.limbs, t.hung);
        track.keyFrames = stepMarkers(d.frameEnd, t.offset);
        d.tracks.append(track);
    }
    d.currentTrackIndex = 0;
    // The document's own key frames must match those of the track selected above.
    d.keyFrames = d.tracks[0].keyFrames;
}

// ---- painted scene -----------------------------------------------------------------------------

struct Star
{
    C2DMesh* stroke;
    // In radians, random over a full turn, so the stars do not twinkle in step.
    double phase;
};

} // namespace

bool makeBouncingBall(const QString& path)
{
    DocumentMaker maker;
    CDrawn& d = maker.drawn;
    d.frameEnd = 24;
    d.frameRate = 24;
    d.backgroundColor = QColor(246, 241, 230);
    maker.shape(
        {{{200, 900}, {}, {}}, {{1720, 900}, {}, {}}, {{1720, 960}, {}, {}}, {{200, 960}, {}, {}}},
        QColor(120, 96, 80), kInk, 2);
    C2DMesh* ball = maker.shape(circle({960, 300}, 110), QColor(229, 72, 88), kInk, 3);
    float previous = 0.0f;
    maker.animate([&](int frame) {
        const double t = double(frame) / d.frameEnd;
        // A parabola over the 24 frames: height is 0 at frame 0, 367.5 at frame 6, 490 at frame 12
        // and 0 again at frame 24. At height 0 the ball's centre is at 300 + 490 = 790, and its
        // radius of 110 brings it to the floor at 900.
        const float height = float(490 * (1 - std::pow(std::abs(2 * t - 1), 2.0)));
        const float drop = 490.0f - height;
        // move takes a step, not a position, so the last drop is subtracted. This relies on the
        // ball staying where the previous callback left it.
        DocumentMaker::move(ball, 0, drop - previous);
        previous = drop;
    });
    d.keyFrames = {{0, 1}, {12, 2}, {24, 0}};
    C2DMesh* group = d.createGroup(ball, "Ball", true);
    d.tracks[0].name = "Bounce";
    d.tracks[0].group = group;
    d.tracks[0].keyFrames = d.keyFrames;
    return maker.save(path);
}

bool makeWalkingCharacter(const QString& path)
{
    DocumentMaker maker;
    Walker walker(maker);
    walker.build();
    maker.animate([&](int frame) { walker.pose(frame); });

    walker.addTracks();
    return maker.save(path);
}

bool makePaintedScene(const QString& path, const QString& dataFolder)
{
    DocumentMaker maker(dataFolder);
    CDrawn& d = maker.drawn;
    d.width = 1280;
    d.height = 720;
    d.frameRate = 24;
    d.frameEnd = 47;
    d.backgroundColor = QColor(20, 28, 60);
    d.postEffects.setGlareEnabled(true);
    d.postEffects.setBrightThreshold(0.72f);
    d.postEffects.setBlurAmount(4.0f);
    d.postEffects.setGlareMix(0.65f);
    d.postEffects.setSaturationEnabled(true);
    d.postEffects.setSaturationValue(1.15f);

    // The fixed seed makes repeated runs place the stars alike. An extra draw anywhere shifts the
    // stars that follow.
    std::mt19937 random(11);
    std::uniform_real_distribution<double> unit(0.0, 1.0);

    // Sky: a halo brushed around the moon, the moon, drifting chalk clouds and stars.
    const QPointF moon(980, 170);
    // Wider rings are fainter: alpha goes 50, 38, 26 while the half length goes 60, 80, 100.
    for (int ring = 0; ring < 3; ++ring)
        maker.stroke({moon + QPointF(-60 - 20 * ring, 0), moon + QPointF(60 + 20 * ring, 0)},
                     {"airbrush", QColor(255, 236, 170, 50 - 12 * ring), 5.0f + 2.5f * ring, 6});
    maker.shape(circle(moon, 58), QColor(255, 248, 214), QColor(255, 248, 214), 1);
    std::vector<C2DMesh*> clouds;
    for (int i = 0; i < 3; ++i) {
        const double y = 110 + 70 * i;
        const double x = 160 + 330 * i;
        clouds.push_back(
            maker.stroke({{x, y}, {x + 90, y - 14}, {x + 190, y + 4}, {x + 270, y - 8}},
                         {"chalk", QColor(150, 160, 205, 150), 2.2f, 14, 180, 3}));
    }
    std::vector<Star> stars;
    for (int i = 0; i < 26; ++i) {
        const QPointF at(40 + unit(random) * 1200, 20 + unit(random) * 300);
        // Keeps stars out of the moon and its halo, so fewer than 26 may result.
        if (std::hypot(at.x() - moon.x(), at.y() - moon.y()) < 120)
            continue;
        C2DMesh* star =
            maker.stroke({at, at + QPointF(1, 0)},
                         {"soft", QColor(255, 255, 240), 0.1f + 0.14f * float(unit(random)), 8});
        stars.push_back({star, unit(random) * 2 * M_PI});
    }

    // Land: two hills, a house with a lit window, trees with foliage crowns, grass.
    maker.shape({{{0, 520}, {}, {300, -120}},
                 {{760, 470}, {-200, -40}, {200, 40}},
                 {{1280, 540}, {}, {}},
                 {{1280, 720}, {}, {}},
                 {{0, 720}, {}, {}}},
                QColor(28, 62, 58), QColor(28, 62, 58), 1);
    maker.shape({{{0, 620}, {}, {420, -90}},
                 {{1280, 600}, {-380, -70}, {}},
                 {{1280, 720}, {}, {}},
                 {{0, 720}, {}, {}}},
                QColor(36, 80, 56), QColor(36, 80, 56), 1);
    const QColor wall(70, 58, 74), roof(46, 36, 52);
    maker.shape(
        {{{820, 420}, {}, {}}, {{960, 420}, {}, {}}, {{960, 520}, {}, {}}, {{820, 520}, {}, {}}},
        wall, kInk, 1);
    maker.shape({{{800, 424}, {}, {}}, {{890, 360}, {}, {}}, {{980, 424}, {}, {}}}, roof, kInk, 1);
    maker.shape(
        {{{850, 446}, {}, {}}, {{886, 446}, {}, {}}, {{886, 480}, {}, {}}, {{850, 480}, {}, {}}},
        QColor(255, 222, 130), QColor(255, 222, 130), 1);
    maker.stroke({{868, 463}, {869, 463}}, {"airbrush", QColor(255, 210, 110, 90), 3.0f, 6});

    const QPointF trees[] = {{210, 520}, {330, 560}, {1130, 560}};
    for (const QPointF& base : trees) {
        maker.shape({{base + QPointF(-8, 0), {}, {}},
                     {base + QPointF(-5, -90), {}, {}},
                     {base + QPointF(5, -90), {}, {}},
                     {base + QPointF(8, 0), {}, {}}},
                    QColor(40, 30, 34), QColor(40, 30, 34), 1);
        // From top to bottom the layers get wider, half widths 34 to 70, and lighter. The lowest,
        // at 92 above the base, meets the trunk's top at 90.
        for (int layer = 0; layer < 4; ++layer) {
            const double y = base.y() - 170 + 26 * layer;
            const double half = 34 + 12 * layer;
            const QColor leaf = QColor(40 + 14 * layer, 96 + 16 * layer, 62 + 6 * layer);
            maker.stroke({{base.x() - half, y}, {base.x(), y - 12}, {base.x() + half, y}},
                         {"foliage", leaf, 1.4f, 70, 360, 10});
        }
    }
    for (int i = 0; i < 9; ++i) {
        const double x = 30 + 140 * i;
        maker.stroke({{x, 700}, {x + 50, 690}, {x + 110, 702}},
                     {"bristles", QColor(70, 130, 80, 200), 0.8f, 10, 30, 2});
    }

    // Fireflies drift over the grass.
    std::vector<C2DMesh*> fireflies;
    for (int i = 0; i < 5; ++i) {
        const QPointF at(180 + 210 * i, 600 - 30 * (i % 2));
        fireflies.push_back(
            maker.stroke({at, at + QPointF(1, 0)}, {"soft", QColor(255, 246, 150), 0.28f, 8}));
    }

    maker.animate([&](int frame) {
        // Divides by the 48 frames, not by the last index, so frame 48 would equal frame 0: stars
        // and fireflies loop without a repeated frame.
        const double t = double(frame) / (d.frameEnd + 1);
        for (C2DMesh* cloud : clouds)
            DocumentMaker::move(cloud, frame == 0 ? 0.0f : 1.2f, 0);
        for (const Star& star : stars) {
            // Swings between 0.1 and 1, so a star does not vanish, and runs two full periods to
            // fit the loop.
            const double glow = 0.55 + 0.45 * std::sin(2 * M_PI * 2 * t + star.phase);
            for (C2DVertex* v : star.stroke->vertices)
                v->pen->color.setAlphaF(glow);
        }
        for (size_t i = 0; i < fireflies.size(); ++i) {
            // Each fly is one radian ahead of the one before. The doubled angle in y makes the
            // path a figure of eight.
            const double a = 2 * M_PI * t + double(i);
            const QPointF drift(40 * std::sin(a), 18 * std::sin(2 * a));
            C2DMesh* fly = fireflies[i];
            // Must match the formula that placed the strokes above, because place sets positions
            // outright. The second vertex stays 1 unit to the right, which keeps the stroke's
            // length.
            const QPointF base(180 + 210 * double(i), 600 - 30 * double(i % 2));
            DocumentMaker::place(fly->vertices[0], float(base.x() + drift.x()),
                                 float(base.y() + drift.y()));
            DocumentMaker::place(fly->vertices[1], float(base.x() + drift.x() + 1),
                                 float(base.y() + drift.y()));
        }
    });

    const QString soundPath =
        QFileInfo(path).absolutePath() + "/" + QFileInfo(path).completeBaseName() + ".wav";
    // 48 frames at 24 per second make 2 seconds of sound, the length of the animation. The file
    // has to be written before the document can load it; if either fails, no document is saved.
    const double seconds = double(d.frameEnd + 1) / d.frameRate;
    if (!writeNightSound(soundPath, seconds) || !d.audio()->load(soundPath))
        return false;
    d.filePath = path;
    return maker.save(path);
}
