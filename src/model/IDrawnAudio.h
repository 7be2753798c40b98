// The audio clip of a document, as the document sees it: loaded and unloaded by path, with an
// offset in seconds. The audio layer implements it; CStoredDrawnAudio stands in without one.
#pragma once

#include <QString>

class IDrawnAudio
{
public:
    virtual ~IDrawnAudio() = default;

    // False when the file could not be loaded; the document then has no clip.
    [[nodiscard]] virtual bool load(const QString& path) = 0;
    // After a failed load: why, in words for a user, when the file was refused for its size;
    // empty when it is no sound that can be read.
    virtual QString loadFailure() { return QString(); }
    virtual void unload() = 0;
    // Empty without a clip.
    virtual QString fileName() = 0;
    virtual float offset() = 0;
    virtual void setOffset(float seconds) = 0;
};
