// Brush preset files as the brush panel reads them: the pen values, the texture and the sample.
#include "FuzzSupport.h"
#include "model/CPen.h"
#include "model/CTexture.h"

#include <QImage>
#include <QJsonObject>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CPen pen;
    (void)readBrushPreset(QString::fromUtf8(fuzz::bytesOf(data, size)), &pen);
    delete pen.texture;
    pen.texture = nullptr;
    (void)loadBrushSampleImage(fuzz::writeInput(data, size, QStringLiteral(".brush")));
    return 0;
}
