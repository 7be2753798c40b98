// The canvas the GL benchmarks share: one window holding it at the page's size, and the scene
// it shows.
#pragma once

#include "canvas/ICanvasHost.h"

#include <QWidget>

class CRenderArea;

namespace bench {

// The window side of the canvas: frames are loaded as the main window loads them, videos go to
// the program's own writer, and the group dialog answers with a new group's name.
class BenchHost : public QWidget, public ICanvasHost
{
public:
    CRenderArea* canvas = nullptr;

    void goToFrame(long frame, bool, bool, bool, bool) override;
    std::unique_ptr<IVideoFrameSink> createVideoSink(const CVideoSinkParams& params) override;
    CGroupDialogResult askGroup(const QString&, const QString&, const QStringList& names, bool,
                                bool) override;
};

BenchHost& host();

// The canvas showing a scene of that many shapes keyed over that many frames, the whole page at
// zoom 1; made anew when the last one differs or fresh is asked.
CRenderArea& canvasWith(int shapes, int frames = 48, bool fresh = false);

} // namespace bench
