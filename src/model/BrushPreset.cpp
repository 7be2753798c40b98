// The pen part of a brush preset file, and the preview image stored in it.
#include "model/CPen.h"

#include "model/CTexture.h"

#include <QFile>
#include <QJsonDocument>
#include <QTextStream>

namespace {

struct NumberKey
{
    const char* key;
    float CPen::*field;
};

const NumberKey numberKeys[] = {
    {"width", &CPen::width},
    {"minWidth", &CPen::minWidth},
    {"maxWidth", &CPen::maxWidth},
    {"widthInc", &CPen::widthInc},
    {"angle", &CPen::angle},
    {"alphaV", &CPen::alphaV},
    {"angleInc", &CPen::angleInc},
    {"alphaInc", &CPen::alphaInc},
    {"alphaMin", &CPen::alphaMin},
    {"alphaMax", &CPen::alphaMax},
    {"spacement", &CPen::spacement},
    {"noise", &CPen::noise},
    {"positionNoise", &CPen::positionNoise},
};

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
        pen->*k.field = float(o.value(k.key).toDouble(0.0));
    for (const FlagKey& k : flagKeys)
        pen->*k.field = o.value(k.key).toBool(false);
    pen->direction = o.value("direction").toInt(0);
    pen->alphaDirection = o.value("alphaDirection").toInt(0);
    return o;
}

QImage loadBrushSampleImage(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QImage();
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    const QJsonObject o = parseObject(stream.readAll());
    if (o.isEmpty())
        return QImage();
    const QString sample = o.value("sample").toString();
    if (sample.isEmpty())
        return QImage();
    QImage image;
    CTexture::imageFromPngHex(sample, &image);
    return image;
}
