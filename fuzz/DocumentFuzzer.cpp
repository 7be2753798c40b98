// Documents from bytes, as Open reads them: the binary form ("LMV" header) or the JSON text form.
#include "FuzzSupport.h"
#include "model/C2DMesh.h"
#include "model/CDrawn.h"
#include "model/CHeadlessDrawnHost.h"

#include <QBuffer>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CHeadlessDrawnHost host;
    C2DMesh selection(nullptr);
    {
        CDrawn drawn(&host, &selection);
        QByteArray bytes = fuzz::bytesOf(data, size);
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        if (drawn.readFromDevice(&buffer, QStringLiteral("fuzz.lmv"), true)) {
            // What was accepted must also survive the first steps after an open.
            (void)drawn.setCurrentFrame(0);
        }
        selection.clearVertexList();
    }
    return 0;
}
