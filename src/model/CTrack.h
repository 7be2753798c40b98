// One animation track of the timeline: its name, its key-frame markers (frame, interpolation
// type of CMathCommon) and the group of points it drives.
#pragma once

#include <QPair>
#include <QString>
#include <QVector>

class C2DMesh;

struct CTrack
{
    QString name;
    QVector<QPair<int, int>> keyFrames;
    C2DMesh* group = nullptr; // not owned
    // -1 in the live document; in an undo snapshot (group null) the bound group's position.
    int groupIndex = -1;

    static CTrack named(const QString& trackName)
    {
        CTrack track;
        track.name = trackName;
        return track;
    }
};
