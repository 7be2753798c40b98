// Reads one slide album on a worker thread and hands it over by a queued signal; the thread
// object deletes itself afterwards. The receiver owns the album from the signal on.
#pragma once

#include "base/CThreadHandover.h"

#include <QMutex>
#include <QString>
#include <QThread>

class CSliderAlbum;

class CSliderAlbumLoaderThread : public QThread
{
    Q_OBJECT
public:
    explicit CSliderAlbumLoaderThread(const QString& path);
    // Waits until run() has returned; the album is not destroyed.
    ~CSliderAlbumLoaderThread() override;

signals:
    void onAlbumLoaded(CSliderAlbum* album);

protected:
    void run() override;

private:
    QString m_path;
    CSliderAlbum* m_album = nullptr;
    QMutex m_mutex;
    CThreadHandover m_ended; // orders the worker's last steps before the destructor's
};
