/*
 * Steps a pen's width, opacity and angle along a stroke, and stores or restores the pen with a
 * vertex. resetDynamics puts the one-way ramps at their start, then each applyDynamics call moves
 * the values by one step, using the mesh's vertices for the automatic angle. The running state
 * lives in the pen itself: width, direction, alphaV, alphaDirection and the colour's alpha. Both
 * readers pass stored numbers through readValue and clampChannel before they reach a member.
 */
#include "model/CPen.h"

#include "model/C2DMesh.h"
#include "model/CTexture.h"

#include <QDataStream>
#include <QDebug>

#include <cmath>

float CPen::lastStampX = 0.0f;
float CPen::lastStampY = 0.0f;

namespace {

constexpr double radiansToDegrees = 57.29577951308232;

float clampUnit(float v)
{
    return std::max(0.0f, std::min(1.0f, v));
}

// QColor::fromRgb returns an invalid colour when a channel is outside 0..255, so stored channels
// are clamped first.
int clampChannel(qint32 v)
{
    return std::max(0, std::min(255, int(v)));
}

// A document is outside input: a value beyond its range (or beyond a float, as 1e39 is) would
// draw nothing or everything, and would be saved again as it is.
float readValue(double stored, NumberRange range, float fallback)
{
    const float value = heldToFloat(stored, range, fallback);
    // Warns only when the range changed the number, not when narrowing to float merely rounded it.
    // A NaN differs from everything, itself included, so it is reported too.
    if (heldToRange(stored, range, double(fallback)) != stored)
        qWarning("CPen: a stored value %g is outside %g..%g: %g is used", stored, range.minimum,
                 range.maximum, double(value));
    return value;
}

} // namespace

CPen::CPen() = default;

CPen::~CPen() = default;

void CPen::setColor(const QColor& c)
{
    color = c;
}

void CPen::copyTo(CPen* target) const
{
    target->minWidth = minWidth;
    target->maxWidth = maxWidth;
    target->widthInc = widthInc;
    target->direction = direction;
    target->width = width;
    target->texture = texture;
    target->color = color;
    target->spacement = spacement;
    target->m_isSizeDynamicsEnabled = m_isSizeDynamicsEnabled;
    target->m_isLoopingDynamicsEnabled = m_isLoopingDynamicsEnabled;
    target->m_isRotationDynamicsEnabled = m_isRotationDynamicsEnabled;
    target->m_isAutomaticRotationDynamicsEnabled = m_isAutomaticRotationDynamicsEnabled;
    // A loaded texture's own name wins over the pen's stored one; the texture pointer itself is
    // shared, not duplicated.
    target->textureName = texture ? texture->textureName : textureName;
    target->isApplyColor = isApplyColor;
    target->noise = noise;
    target->positionNoise = positionNoise;
    target->angle = angle;
    target->angleInc = angleInc;
    target->isFlippedHorizontally = isFlippedHorizontally;
    target->isFlippedVertically = isFlippedVertically;
}

CPen* CPen::clone(CPen** target) const
{
    // *target must be null or a heap pen, and never this pen, which would be gone before copyTo
    // reads it.
    delete *target;
    *target = new CPen();
    copyTo(*target);
    return *target;
}

void CPen::resetDynamics()
{
    // A looping width is left alone, so its cycle runs on from where it stopped; only the one-way
    // ramp restarts at minWidth.
    if (m_isSizeDynamicsEnabled && !m_isLoopingDynamicsEnabled)
        width = minWidth;
    if (m_isAlphaDynamicsEnabled) {
        alphaV = alphaMin;
        color.setAlphaF(qreal(clampUnit(alphaMin)));
    }
}

// Rotation, opacity and width are stepped independently, in that order. keepWidth holds back only
// the width, and stepRotation matters only when the rotation is not automatic.
void CPen::applyDynamics(C2DMesh* mesh, bool keepWidth, bool stepRotation)
{
    if (m_isRotationDynamicsEnabled && mesh) {
        if (m_isAutomaticRotationDynamicsEnabled) {
            if (mesh->vertexCount() >= 2) {
                const C2DVertex* a = mesh->vertices[mesh->vertices.size() - 2];
                const C2DVertex* b = mesh->vertices.back();
                const double dx = double(b->x) - double(a->x);
                const double dy = double(b->y) - double(a->y);
                const double len = std::sqrt(dx * dx + dy * dy);
                // acos covers only 0..180 degrees, so the sign of the y step picks the other half
                // turn. Going from (0,0) to (0,10) gives 90, then 360 - 90 = 270.
                double h = std::acos(dx / len) * radiansToDegrees;
                if (b->y > a->y)
                    h = 360.0 - h;
                // Two vertices at the same place give 0/0 above; the NaN becomes angle 0 instead
                // of spreading into the pen.
                if (std::isnan(h))
                    h = 0.0;
                const C2DVertex* first = mesh->vertices[0];
                const double f = first->pen ? double(first->pen->angle) : 0.0;
                // The first vertex's pen angle serves as the offset, and a stroke that set out to
                // the left gets another half turn. With offset 0, a stroke from (10,0) to (0,0)
                // has h = 180, so r = -360 and the angle ends at 0: the texture is not turned
                // upside down.
                const double r = first->x > mesh->vertices[1]->x ? -(h - f) - 180.0 : -(h - f);
                angle = float(std::fmod(std::trunc(r), 360.0));
            }
        } else if (stepRotation) {
            angle += angleInc;
        }
    }

    if (m_isAlphaDynamicsEnabled) {
        if (m_isAlphaLoopingDynamicsEnabled) {
            float a;
            // The loop steps from the alpha now in the colour, not from alphaV, so a colour set
            // meanwhile moves the cycle. With step 0.1 and maximum 1, an alpha of 0.95 reaches
            // 1.05, is held at 1 and falls from the next call on.
            if (alphaDirection == 1) {
                a = float(color.alphaF()) + alphaInc;
                if (a > alphaMax) {
                    a = alphaMax;
                    alphaDirection = 2;
                }
            } else {
                a = float(color.alphaF()) - alphaInc;
                if (a < alphaMin) {
                    a = alphaMin;
                    alphaDirection = 1;
                }
            }
            color.setAlphaF(qreal(clampUnit(a)));
        } else {
            // The one-way ramp keeps its place in alphaV and stops at alphaMax; an alphaMax below
            // alphaMin makes it fall instead of rise.
            float v = alphaMax >= alphaMin ? std::min(alphaMax, alphaV + alphaInc)
                                           : std::max(alphaMax, alphaV - alphaInc);
            v = clampUnit(v);
            alphaV = v;
            color.setAlphaF(qreal(v));
        }
    }

    if (keepWidth || !m_isSizeDynamicsEnabled)
        return;
    // Negative settings are written back as 0, since a negative step would move the width away
    // from the bound it is compared with.
    widthInc = std::max(widthInc, 0.0f);
    maxWidth = std::max(maxWidth, 0.0f);
    minWidth = std::max(minWidth, 0.0f);
    if (m_isLoopingDynamicsEnabled) {
        // The bounds are sorted here, so the loop also works with maxWidth below minWidth. With
        // bounds 0.8 and 2, step 0.2 and width 1.9, growing gives 2.1, held at 2; the next call
        // shrinks to 1.8.
        const float growBound = maxWidth > minWidth ? maxWidth : minWidth;
        const float shrinkBound = maxWidth > minWidth ? minWidth : maxWidth;
        if (direction == 1) {
            const float w = width + widthInc;
            if (w >= growBound) {
                width = growBound;
                direction = 2;
            } else {
                width = w;
            }
        } else {
            const float w = width - widthInc;
            if (w <= shrinkBound) {
                width = shrinkBound;
                direction = 1;
            } else {
                width = w;
            }
        }
    } else {
        qDebug("width %3.2f, %3.2f  e  %3.2f", double(width), double(minWidth), double(maxWidth));
        // Runs from minWidth towards maxWidth and stays there: 5 to 2 in steps of 1 gives 4, 3, 2,
        // 2.
        width = maxWidth > minWidth ? std::min(maxWidth, width + widthInc)
                                    : std::max(maxWidth, width - widthInc);
    }
}

// ---- Per-vertex forms -------------------------------------------------------------------------

void CPen::writeJson(QJsonObject& o) const
{
    o["pen_w"] = double(width);
    o["pen_r"] = color.red();
    o["pen_g"] = color.green();
    o["pen_b"] = color.blue();
    o["pen_a"] = color.alpha();
    o["pen_t"] = textureName;
    o["pen_angle"] = double(angle);
    o["pen_applycolor"] = isApplyColor;
    o["pen_s"] = double(spacement);
    o["pen_n"] = double(noise);
    o["pen_pn"] = double(positionNoise);
}

void CPen::readJson(const QJsonObject& o)
{
    width = readValue(o.value("pen_w").toDouble(0.0), PenValueRange::storedWidth, 0.0f);
    textureName = o.value("pen_t").toString();
    const int r = o.value("pen_r").toInt(0);
    const int g = o.value("pen_g").toInt(0);
    const int b = o.value("pen_b").toInt(0);
    // A missing alpha reads as opaque, while missing colour channels read as 0, so an object
    // without colour keys gives solid black.
    const int a = o.value("pen_a").toInt(255);
    spacement = readValue(o.value("pen_s").toDouble(1.0), PenValueRange::spacement, 1.0f);
    // Stored as numbers, read as whole numbers: a fraction reads as 0.
    noise = readValue(o.value("pen_n").toInt(0), PenValueRange::noise, 0.0f);
    positionNoise = readValue(o.value("pen_pn").toInt(0), PenValueRange::positionNoise, 0.0f);
    color = QColor::fromRgb(clampChannel(r), clampChannel(g), clampChannel(b), clampChannel(a));
    isApplyColor = o.value("pen_applycolor").toBool(true);
    angle = readValue(o.value("pen_angle").toDouble(0.0), PenValueRange::angle, 0.0f);
}

void CPen::writeStream(QDataStream& s, int version) const
{
    // The stream has no keys: readStream must take the same fields in the same order and types,
    // which is why the floats go out as doubles and the channels as qint32.
    s << double(width) << qint32(color.red()) << qint32(color.green()) << qint32(color.blue())
      << qint32(color.alpha()) << textureName << double(angle) << isApplyColor << double(spacement)
      << double(noise) << double(positionNoise);
    if (version > 7)
        s << isFlippedHorizontally << isFlippedVertically;
}

void CPen::readStream(QDataStream& s, int version)
{
    // Everything is read into locals first, so a stream that ends early leaves the pen unchanged.
    double w = 0, a = 0, sp = 0, n = 0, pn = 0;
    qint32 r = 0, g = 0, b = 0, al = 0;
    QString name;
    bool applyColor = true;
    s >> w >> r >> g >> b >> al >> name >> a >> applyColor >> sp >> n >> pn;
    bool flipH = false, flipV = false;
    // Versions up to 7 hold no flip flags; reading them there would eat the bytes of whatever
    // follows.
    if (version > 7)
        s >> flipH >> flipV;
    if (s.status() != QDataStream::Ok)
        return;
    width = readValue(w, PenValueRange::storedWidth, 0.0f);
    color = QColor::fromRgb(clampChannel(r), clampChannel(g), clampChannel(b), clampChannel(al));
    textureName = name;
    angle = readValue(a, PenValueRange::angle, 0.0f);
    isApplyColor = applyColor;
    spacement = readValue(sp, PenValueRange::spacement, 5.0f);
    noise = readValue(n, PenValueRange::noise, 0.0f);
    positionNoise = readValue(pn, PenValueRange::positionNoise, 0.0f);
    isFlippedHorizontally = flipH;
    isFlippedVertically = flipV;
}
