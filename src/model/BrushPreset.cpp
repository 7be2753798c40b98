// The pen part of a brush preset file, and the preview image stored in it.
#include "model/CPen.h"

#include "model/CTexture.h"

#include "base/WholeFileReader.h"

#include <QFile>
#include <QJsonDocument>
#include <QTextStream>

#include <algorithm>
#include <cmath>

namespace {

// A preset is outside input: each value is held to what a pen can hold (the table the option
// fields and the document readers share), so that what was typed and saved comes back the same.
struct NumberKey
{
    const char* key;
    float CPen::*field;
    NumberRange range;
};

const NumberKey numberKeys[] = {
    // A tool's pen, whose size is typed or dragged: a hand-made file cannot cover the page.
    {"width", &CPen::width, PenValueRange::width},
    {"minWidth", &CPen::minWidth, PenValueRange::dynamicsWidth},
    {"maxWidth", &CPen::maxWidth, PenValueRange::dynamicsWidth},
    {"widthInc", &CPen::widthInc, PenValueRange::dynamicsWidth},
    {"angle", &CPen::angle, PenValueRange::angle},
    {"alphaV", &CPen::alphaV, PenValueRange::alpha},
    {"angleInc", &CPen::angleInc, PenValueRange::angleIncrement},
    {"alphaInc", &CPen::alphaInc, PenValueRange::alpha},
    {"alphaMin", &CPen::alphaMin, PenValueRange::alpha},
    {"alphaMax", &CPen::alphaMax, PenValueRange::alpha},
    {"spacement", &CPen::spacement, PenValueRange::spacement},
    {"noise", &CPen::noise, PenValueRange::noise},
    {"positionNoise", &CPen::positionNoise, PenValueRange::positionNoise},
};

// A missing key, another type or a number that is not finite reads as 0, then takes the range.
float boundedNumber(const QJsonObject& o, const NumberKey& k)
{
    const QJsonValue value = o.value(QLatin1String(k.key));
    double v = value.toDouble(0.0);
    if (!std::isfinite(v)) {
        qWarning("readBrushPreset() [%s] is not a finite number: 0 is used", k.key);
        v = 0.0;
    }
    const double bounded = std::clamp(v, k.range.minimum, k.range.maximum);
    if (bounded != v && value.isDouble())
        qWarning("readBrushPreset() [%s] %g is outside %g..%g: %g is used", k.key, v,
                 k.range.minimum, k.range.maximum, bounded);
    return float(bounded);
}

struct FlagKey
{
    const char* key;
    bool CPen::*field;
};

const FlagKey flagKeys[] = {
    {"isApplyColor", &CPen::isApplyColor},
    {"isLoopingDynamicsEnabled", &CPen::m_isLoopingDynamicsEnabled},
    {"isSizeDynamicsEnabled", &CPen::m_isSizeDynamicsEnabled},
    {"isRotationDynamicsEnabled", &CPen::m_isRotationDynamicsEnabled},
    {"isAutomaticRotationDynamicsEnabled", &CPen::m_isAutomaticRotationDynamicsEnabled},
    {"isAlphaDynamicsEnabled", &CPen::m_isAlphaDynamicsEnabled},
    {"isAlphaLoopingDynamicsEnabled", &CPen::m_isAlphaLoopingDynamicsEnabled},
};

QJsonObject parseObject(const QString& text)
{
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

} // namespace

QJsonObject writeBrushPreset(CPen* pen)
{
    QJsonObject o;
    if (pen->texture) {
        o["texture_name"] = pen->texture->textureName;
        o["texture_data"] = CTexture::imageToPngHex(*pen->texture);
    }
    for (const NumberKey& k : numberKeys)
        o[k.key] = double(pen->*k.field);
    for (const FlagKey& k : flagKeys)
        o[k.key] = pen->*k.field;
    o["direction"] = pen->direction;
    o["alphaDirection"] = pen->alphaDirection;
    return o;
}

QJsonObject readBrushPreset(const QString& jsonText, CPen* pen)
{
    const QJsonObject o = parseObject(jsonText);
    if (o.isEmpty())
        return o;
    const QString name = o.value("texture_name").toString();
    const QString data = o.value("texture_data").toString();
    if (!name.isEmpty() && !data.isEmpty()) {
        CTexture* texture = new CTexture(name);
        texture->loadFromPngHex(data);
        pen->texture = texture;
    } else {
        // A preset without texture draws plain strokes: the name must not bring one back.
        pen->texture = nullptr;
        pen->textureName.clear();
    }
    for (const NumberKey& k : numberKeys)
        pen->*k.field = boundedNumber(o, k);
    for (const FlagKey& k : flagKeys)
        pen->*k.field = o.value(k.key).toBool(false);
    pen->direction = o.value("direction").toInt(0);
    pen->alphaDirection = o.value("alphaDirection").toInt(0);
    return o;
}

QImage loadBrushSampleImage(const QString& path, bool* readable)
{
    if (readable)
        *readable = false;
    const WholeFileRead read = readWholeFile(path, kLargestPresetBytes);
    if (read.status != WholeFileStatus::Read)
        return QImage();
    const QJsonObject o = parseObject(QString::fromUtf8(read.bytes));
    if (o.isEmpty())
        return QImage();
    if (readable)
        *readable = true;
    const QString sample = o.value("sample").toString();
    if (sample.isEmpty())
        return QImage();
    QImage image;
    CTexture::imageFromPngHex(sample, &image);
    return image;
}
