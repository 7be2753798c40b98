// The document's audio track as the document sees it: loading, unloading and the offset go to
// the clip, the waveform view and the device of the program's timeline.
#pragma once

#include "model/IDrawnAudio.h"

class CDrawnAudioTrack : public IDrawnAudio
{
public:
    [[nodiscard]] bool load(const QString& path) override;
    void unload() override;
    QString loadFailure() override;
    QString fileName() override;
    float offset() override;
    void setOffset(float seconds) override;

    // The one track of the program; it keeps no state of its own.
    static CDrawnAudioTrack* instance();
};
