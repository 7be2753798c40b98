// Slide album files as the lessons page reads them, then shown slide by slide in a viewer.
#include "FuzzSupport.h"
#include "services/lessons/CSliderAlbum.h"
#include "services/lessons/CSliderViewerWidget.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CSliderAlbum album;
    album.load(fuzz::writeInput(data, size, QStringLiteral(".slide")));
    CSliderViewerWidget viewer(nullptr);
    viewer.resize(320, 240);
    album.setViewer(&viewer);
    for (int i = 0; i < album.count() && i < 16; ++i) {
        album.next();
        viewer.grab();
    }
    album.setViewer(nullptr);
    return 0;
}
