#include "panels/TextureNaming.h"

#include "model/CDrawn.h"

#include <QElapsedTimer>

namespace {

// Started with the first panel, which is made while the program starts.
QElapsedTimer& sinceStart()
{
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer;
}

const bool g_startTimerOnLoad = (sinceStart(), true);

} // namespace

QString uniqueTextureName(const CDrawn& drawn)
{
    Q_UNUSED(g_startTimerOnLoad)
    qint64 stamp = sinceStart().elapsed();
    while (drawn.hasTexture(QString::number(stamp)))
        ++stamp;
    return QString::number(stamp);
}
