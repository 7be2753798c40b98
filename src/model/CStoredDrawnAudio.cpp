/*
 * Loading tests only that the path names an existing file and resets the offset.
 */
#include "model/CStoredDrawnAudio.h"

#include <QFileInfo>

bool CStoredDrawnAudio::load(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return false;
    m_path = path;
    m_offset = 0.0f;
    return true;
}

void CStoredDrawnAudio::unload()
{
    m_path.clear();
}
