#include "CSliderAlbumLoaderThread.h"

#include "CSliderAlbum.h"

#include <QDebug>

CSliderAlbumLoaderThread::CSliderAlbumLoaderThread(const QString& path)
    : QThread(nullptr), m_path(path)
{}

CSliderAlbumLoaderThread::~CSliderAlbumLoaderThread()
{
    wait();
}

void CSliderAlbumLoaderThread::run()
{
    {
        const QMutexLocker locker(&m_mutex);
        m_album = new CSliderAlbum;
        m_album->load(m_path);
    }
    emit onAlbumLoaded(m_album);
    deleteLater();
    qDebug("CSliderAlbumLoaderThread ended");
}
