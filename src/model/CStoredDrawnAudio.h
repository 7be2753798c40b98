// A document's audio without an audio device: it remembers the path and offset it was given,
// so that saving and undo keep them where nothing plays the clip.
#pragma once

#include "model/IDrawnAudio.h"

class CStoredDrawnAudio : public IDrawnAudio
{
public:
    [[nodiscard]] bool load(const QString& path) override;
    void unload() override;
    QString fileName() override { return m_path; }
    float offset() override { return m_offset; }
    void setOffset(float seconds) override { m_offset = seconds; }

private:
    QString m_path;
    float m_offset = 0.0f;
};
