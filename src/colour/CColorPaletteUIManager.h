// The palettes store: the user's named palettes, kept in "palettes.json" beside the settings,
// with the palette selectors and grids of every tool option panel in step.
#pragma once

#include <QObject>
#include <QString>
#include <QVector>
#include <memory>
#include <vector>

class CColorPalette;
class CColorPaletteWidget;
class QComboBox;

class CColorPaletteUIManager : public QObject
{
    Q_OBJECT
public:
    // A palettes file found only at `legacyFilePath` moves beside the settings.
    CColorPaletteUIManager(QString legacyFilePath, QObject* parent);
    ~CColorPaletteUIManager() override;

    virtual bool loadColorPalettes();
    [[nodiscard]] virtual bool saveColorPalettes();
    virtual bool addColorPalette(const QString& name, bool newFresh);
    virtual bool removeColorPalette();
    virtual bool selectColorPalette(int index);

    int paletteCount() const { return int(palettes.size()); }
    const CColorPalette* palette(int index) const;
    QString path() const { return filePath; }

    // Registered by the tool option panels; not owned. The first grid is the reference grid.
    QVector<QComboBox*> comboBoxes;
    QVector<CColorPaletteWidget*> paletteWidgets;

private:
    bool hasWidgets() const { return !paletteWidgets.isEmpty() && !comboBoxes.isEmpty(); }
    CColorPaletteWidget* referenceGrid() const { return paletteWidgets.front(); }
    void clearPalettes();
    void addSelectorEntry(const QString& name);
    // The palette of the named colours, shown and listed but not saved.
    void addNamedColorsPalette();
    void createDefaultPalette();
    // A palettes file that could not be read: the default palette in its place, and one word
    // to the user.
    void showDefaultInsteadOfFile(const QString& problem);
    void keepUnreadableFile();
    // Tells the user once that the palettes were not saved, until a save succeeds again.
    void reportSaveFailure(const QString& reason);

    std::vector<std::unique_ptr<CColorPalette>> palettes;
    QString filePath;
    bool m_loadFailed = false;
    bool m_saveFailureShown = false;
    bool m_loadFailureShown = false;
};

extern CColorPaletteUIManager* g_colorPaletteUIManager;
