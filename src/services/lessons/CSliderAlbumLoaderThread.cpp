#include "CSliderAlbumLoaderThread.h"

#include "CSliderAlbum.h"
#include "CSliderItem.h"
#include "base/CSignalStack.h"

#include <QDebug>

CSliderAlbumLoaderThread::CSliderAlbumLoaderThread(const QString& path)
    : QThread(nullptr), m_path(path)
{
    // Emitted by the worker as it ends; delivered on this object's own thread.
    connect(this, &QThread::finished, this, &CSliderAlbumLoaderThread::deliverAlbum);
}

CSliderAlbumLoaderThread::~CSliderAlbumLoaderThread()
{
    wait();
    m_handover.acceptAfterWait();
}

void CSliderAlbumLoaderThread::run()
{
    const CSignalStack signalStack;
    m_album = new CSliderAlbum;
    m_album->load(m_path);
    // The slides are QObjects: they belong to the receiving thread from here on.
    for (int i = 0; i < m_album->count(); ++i)
        m_album->slide(i)->moveToThread(thread());
    qDebug("CSliderAlbumLoaderThread ended");
    m_handover.finished();
}

void CSliderAlbumLoaderThread::deliverAlbum()
{
    // The worker has returned from run(); waiting covers the last steps of its ending.
    wait();
    m_handover.acceptAfterWait();
    emit onAlbumLoaded(m_album);
    deleteLater();
}
