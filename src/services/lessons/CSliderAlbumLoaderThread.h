// Reads one slide album on a worker thread and hands it over by a signal on the object's own
// thread once the worker has ended; the thread object deletes itself afterwards. The receiver
// owns the album from the signal on.
#pragma once

#include "base/CThreadHandover.h"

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
    void deliverAlbum();

    QString m_path;
    CSliderAlbum* m_album = nullptr;
    CThreadHandover m_handover;
};
