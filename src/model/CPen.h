// The stroke parameters of a pen or brush: colour, width and its dynamics, angle and its
// rotation, opacity dynamics, stamp spacing, noise and the brush texture. Tools own one; every
// vertex of a stroke owns a copy taken when it was added.
#pragma once

#include "base/NumberRange.h"

#include <QColor>
#include <QImage>
#include <QJsonObject>
#include <QString>

class C2DMesh;
class CGLPrimitives;
class CRenderArea;
class CTexture;
class QDataStream;

// What each stroke value of a pen and of a key may hold, in pen units: the one table that the
// option fields hold a typed value to and that every reader of a document or a brush preset holds
// a stored value to, so that a value typed, saved and reopened comes back as it was typed.
// A value typed beyond its slider is kept: the slider shows its end, the pen draws the value.
namespace PenValueRange {
// A typed size: up to ten times the size slider's top.
constexpr NumberRange width{0.0, 150.0};
// The size dynamics' bounds and step: set on their sliders (up to 15) and then moved with the size
// by as much as the size moves, so up to a slider's top past the typed size's top. Below 0 they
// draw as 0.
constexpr NumberRange dynamicsWidth{0.0, width.maximum + 15.0};
// A drawing's widths go past what can be typed: scaling a selection, or a page with its content,
// multiplies them without bound; the size dynamics move with the size past the typed top too.
constexpr NumberRange storedWidth{0.0, largestFileReal};
// Stamps at a spacing below one unit would be too many to draw; a larger spacing only draws fewer.
constexpr NumberRange spacement{1.0, largestFileReal};
constexpr NumberRange noise{0.0, 360.0};
constexpr NumberRange positionNoise{0.0, 60.0};
constexpr NumberRange alpha{0.0, 1.0};
// An angle only turns the texture: any finite angle draws, and the selection's relative edits
// carry other points past one turn.
constexpr NumberRange angle = fileRealRange;
// The rotation dynamics' step, typed into a slider that holds it.
constexpr NumberRange angleIncrement{-360.0, 360.0};
} // namespace PenValueRange

class CPen
{
public:
    CPen();
    CPen(const CPen&) = delete;
    CPen& operator=(const CPen&) = delete;
    virtual ~CPen();

    QString textureName;
    CTexture* texture = nullptr; // not owned: the document owns its textures
    QColor color = QColor(0, 0, 0, 255);
    bool isApplyColor = true;
    float width = 0.8f;
    int direction = 1;      // width dynamics: 1 growing, 2 shrinking
    int alphaDirection = 1; // alpha dynamics: 1 rising, 2 falling
    float minWidth = 0.8f;
    float maxWidth = 2.0f;
    float widthInc = 0.2f;
    float angle = 0.0f; // degrees
    float alphaV = 0.0f;
    float angleInc = 0.0f;
    float alphaInc = 0.1f;
    float alphaMin = 0.0f;
    float alphaMax = 1.0f;
    float spacement = 5.0f; // eighths of a document pixel
    bool isFlippedVertically = false;
    bool isFlippedHorizontally = false;
    float noise = 0.0f;         // angle noise in whole degrees
    float positionNoise = 0.0f; // position jitter in whole units
    bool m_isLoopingDynamicsEnabled = true;
    bool m_isSizeDynamicsEnabled = true;
    bool m_isRotationDynamicsEnabled = true;
    bool m_isAutomaticRotationDynamicsEnabled = true;
    bool m_isAlphaDynamicsEnabled = false;
    bool m_isAlphaLoopingDynamicsEnabled = false;
    CRenderArea* canvas = nullptr; // the canvas that last drew with this pen

    virtual void applyDynamics(C2DMesh* mesh, bool keepWidth, bool stepRotation);
    virtual void writeJson(QJsonObject& o) const;
    virtual void readJson(const QJsonObject& o);
    virtual void writeStream(QDataStream& s, int version) const;
    virtual void readStream(QDataStream& s, int version);
    // Replaces *target (deleting the pen it held) by a new default pen with this pen's values.
    virtual CPen* clone(CPen** target) const;
    // Copies every value but the alpha dynamics and the canvas.
    virtual void copyTo(CPen* target) const;
    virtual void setColor(const QColor& c);

    void resetDynamics();

    bool isSizeDynamicsEnabled() const { return m_isSizeDynamicsEnabled; }
    void setSizeDynamicsEnabled(bool on) { m_isSizeDynamicsEnabled = on; }
    bool isLoopingDynamicsEnabled() const { return m_isLoopingDynamicsEnabled; }
    void setLoopingDynamicsEnabled(bool on) { m_isLoopingDynamicsEnabled = on; }
    bool isRotationDynamicsEnabled() const { return m_isRotationDynamicsEnabled; }
    void setRotationDynamicsEnabled(bool on) { m_isRotationDynamicsEnabled = on; }
    bool isAutomaticRotationDynamicsEnabled() const { return m_isAutomaticRotationDynamicsEnabled; }
    void setAutomaticRotationDynamicsEnabled(bool on) { m_isAutomaticRotationDynamicsEnabled = on; }
    bool isAlphaDynamicsEnabled() const { return m_isAlphaDynamicsEnabled; }
    void setAlphaDynamicsEnabled(bool on) { m_isAlphaDynamicsEnabled = on; }
    bool isAlphaLoopingDynamicsEnabled() const { return m_isAlphaLoopingDynamicsEnabled; }
    void setAlphaLoopingDynamicsEnabled(bool on) { m_isAlphaLoopingDynamicsEnabled = on; }

    // Drawing, defined by the canvas layer. Draws one sub-segment of a stroke between two points
    // in target pixels and returns the number of stamps placed (0 for untextured drawing).
    int drawSegment(CRenderArea* canvas, CGLPrimitives* target, double x1, double y1, double x2,
                    double y2, const QColor& startColor, const QColor& endColor, CPen* stylePen,
                    CPen* endPen, float t0, float t1, const QColor& fillColor, void* unused,
                    bool forceSoft, int softMode, int stampCount);
    int stampLine(CGLPrimitives* target, double x1, double y1, double x2, double y2, float w0,
                  float w1, float s0, float s1, float spacing, float a0, float a1, float angle0,
                  float angle1, bool flipHorizontally, bool flipVertically, int count);

    // The last stamp position, shared by all pens.
    static float lastStampX;
    static float lastStampY;

private:
    void drawSoftSegment(CGLPrimitives* target, float w0, float w1, float constant,
                         const QColor& colour0, const QColor& colour1, float zoom, int softMode,
                         double x1, double y1, double x2, double y2);
    void drawDiscTrail(CGLPrimitives* target, double x1, double y1, double x2, double y2,
                       const QColor& colour, float d0, float d1, float step, float centreAlpha);
};

// Brush presets (".brush" files): the pen part of the preset object, and its preview image.
QJsonObject writeBrushPreset(CPen* pen);
// Fills the pen from the preset text and returns the parsed root object (empty when the text is
// empty or not JSON). A new texture made here belongs to the caller.
QJsonObject readBrushPreset(const QString& jsonText, CPen* pen);
// The stroke picture stored in a preset file: null when the file has none or cannot be read.
// readable, when given, says whether the file holds a preset at all.
// A preset carries its texture and sample pictures as text: that text, widened to 16 bits a
// character while it is read, must stay within what one string holds.
constexpr qint64 kLargestPresetBytes = qint64(512) << 20;
QImage loadBrushSampleImage(const QString& path, bool* readable = nullptr);
