/*
 * Loads an album in the worker, then moves its slides, publishes the album and emits it, in that
 * order. A QObject can be pushed to another thread only from its own, so the worker has to do the
 * moving.
 */
#include "CSliderAlbumLoaderThread.h"

#include "CSliderAlbum.h"
#include "CSliderItem.h"
#include "base/CSignalStack.h"

#include <QDebug>

CSliderAlbumLoaderThread::CSliderAlbumLoaderThread(const QString& path)
    : QThread(nullptr), m_path(path)
{}

CSliderAlbumLoaderThread::~CSliderAlbumLoaderThread()
{
    wait();
    m_ended.acceptAfterWait();
}

void CSliderAlbumLoaderThread::run()
{
    const CSignalStack signalStack;
    {
        const QMutexLocker locker(&m_mutex);
        m_album = new CSliderAlbum;
        m_album->load(m_path);
        // The slides are QObjects: they belong to the receiving thread from here on.
        for (int i = 0; i < m_album->count(); ++i)
            m_album->slide(i)->moveToThread(thread());
    }
    m_album->publish();
    emit onAlbumLoaded(m_album);
    // The deletion is carried out by the event loop of the thread this object lives in, perhaps
    // before run() has returned; the destructor's wait() covers that gap.
    deleteLater();
    qDebug("CSliderAlbumLoaderThread ended");
    m_ended.finished();
}
