// The palettes file as the palettes store reads it at start, into two panels' selectors and grids.
#include "FuzzSupport.h"
#include "colour/CColorPaletteUIManager.h"
#include "colour/CColorPaletteWidget.h"
#include "model/CLumevoraSettings.h"

#include <QComboBox>
#include <QFileInfo>

namespace {

// The window owns the grids and selectors and is declared first, so it is destroyed last. The
// store, which keeps pointers to them, goes before they do.
struct Panels
{
    QWidget window;
    CColorPaletteWidget* grids[2];
    QComboBox* selectors[2];
    std::unique_ptr<CColorPaletteUIManager> store;

    Panels()
    {
        // The fuzz target writes the palettes file itself, and QFile would not create its folder.
        QDir().mkpath(QFileInfo(CLumevoraSettings::palettesFilePath()).path());
        store = std::make_unique<CColorPaletteUIManager>(QString(), nullptr);
        g_colorPaletteUIManager = store.get();
        for (int i = 0; i < 2; ++i) {
            grids[i] = new CColorPaletteWidget(&window);
            grids[i]->setRowCount(4);
            grids[i]->setColumnCount(15);
            selectors[i] = new QComboBox(&window);
            store->comboBoxes.append(selectors[i]);
            store->paletteWidgets.append(grids[i]);
        }
    }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Built on the first input, when the application that widgets need already exists, and kept
    // for the whole run, so state carries over from one input to the next.
    static Panels panels;
    QFile file(CLumevoraSettings::palettesFilePath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(reinterpret_cast<const char*>(data), qint64(size));
    // Closing flushes the bytes, so the store reads the complete file.
    file.close();
    (void)panels.store->loadColorPalettes();
    for (int i = 0; i < panels.store->paletteCount(); ++i)
        (void)panels.store->selectColorPalette(i);
    return 0;
}
