// The canvas's right-click menu: its entries depend on edition mode, the selection and the point
// under the cursor.
#include "canvas/CRenderArea.h"

#include "canvas/ICanvasHost.h"
#include "canvas/ICanvasTools.h"
#include "model/C2DMesh.h"
#include "model/C2DVertex.h"
#include "model/CLumevoraSettings.h"

#include <QAction>
#include <QMenu>

#include <functional>

namespace {
using Slot = void (CRenderArea::*)();

struct MenuEntry
{
    const char* text;
    const char* shortcut;
    Slot slot;
};

const MenuEntry kEmptySelectionEntries[] = {
    {QT_TRANSLATE_NOOP("CRenderArea", "&Select all"), "Ctrl+A",
     &CRenderArea::onSelectAllActionTriggered},
    {QT_TRANSLATE_NOOP("CRenderArea", "Select all(Even hided objects)"), "Ctrl+Shift+A",
     &CRenderArea::onSelectAllEvenHidedActionTriggered},
};

const MenuEntry kTransformEntries[] = {
    {QT_TRANSLATE_NOOP("CRenderArea", "&Move"), "G", &CRenderArea::onStartMoveActionTriggered},
    {QT_TRANSLATE_NOOP("CRenderArea", "&Rotate"), "R", &CRenderArea::onStartRotateActionTriggered},
    {QT_TRANSLATE_NOOP("CRenderArea", "&Scale"), "S", &CRenderArea::onStartScaleActionTriggered},
    {QT_TRANSLATE_NOOP("CRenderArea", "Scale &Horizontally"), "X",
     &CRenderArea::onStartScaleHActionTriggered},
    {QT_TRANSLATE_NOOP("CRenderArea", "Scale &Vertically"), "Y",
     &CRenderArea::onStartScaleVActionTriggered},
};

// Scales that keep the pen widths: (vertically, horizontally).
struct KeepPenScale
{
    const char* text;
    const char* shortcut;
    bool vertically;
    bool horizontally;
};

const KeepPenScale kKeepPenScales[] = {
    {QT_TRANSLATE_NOOP("CRenderArea", "&Scale(keeping pen size)"), "Shift+S", true, true},
    {QT_TRANSLATE_NOOP("CRenderArea", "Scale Horizontally(keeping pen size)"), "Shift+X", false,
     true},
    {QT_TRANSLATE_NOOP("CRenderArea", "Scale Vertically(keeping pen size)"), "Shift+Y", true,
     false},
};

const MenuEntry kEditEntries[] = {
    {QT_TRANSLATE_NOOP("CRenderArea", "&Join"), "Ctrl+J", &CRenderArea::onJoinActionTriggered},
    {QT_TRANSLATE_NOOP("CRenderArea", "Turn into line"), "Shift+L",
     &CRenderArea::onTurnIntoLineActionTriggered},
    {QT_TRANSLATE_NOOP("CRenderArea", "Linef&y"), "L", &CRenderArea::onLinefyActionTriggered},
    {QT_TRANSLATE_NOOP("CRenderArea", "&Delete"), "Del", &CRenderArea::onDeleteActionTriggered},
    {QT_TRANSLATE_NOOP("CRenderArea", "S&mooth"), "Ctrl+L", &CRenderArea::onSmoothActionTriggered},
    {QT_TRANSLATE_NOOP("CRenderArea", "E&dit control points"), "Ctrl+K",
     &CRenderArea::onEditControlPointsActionTriggered},
    {QT_TRANSLATE_NOOP("CRenderArea", "&Invert selection"), "Ctrl+I",
     &CRenderArea::onInvertSelectionActionTriggered},
};

const MenuEntry kLayerEntries[] = {
    {QT_TRANSLATE_NOOP("CRenderArea", "&Send to back"), "PgDown",
     &CRenderArea::onSendToBackActionTriggered},
    {QT_TRANSLATE_NOOP("CRenderArea", "&Bring to front"), "PgUp",
     &CRenderArea::onBringToFrontActionTriggered},
    {QT_TRANSLATE_NOOP("CRenderArea", "S&end to back of all others"), "Ctrl+PgDown",
     &CRenderArea::onSendToBackOfAllOthersActionTriggered},
    {QT_TRANSLATE_NOOP("CRenderArea", "B&ring to front of all others"), "Ctrl+PgUp",
     &CRenderArea::onBringToFrontOfAllOthersActionTriggered},
    {QT_TRANSLATE_NOOP("CRenderArea", "Se&nd to back of last selected object"), "Shift+PgDown",
     &CRenderArea::onSendToBackOfLastActionTriggered},
    {QT_TRANSLATE_NOOP("CRenderArea", "Brin&g to front of last selected object"), "Shift+PgUp",
     &CRenderArea::onBringToFrontOfLastActionTriggered},
};

struct SelectionEntry
{
    const char* text;
    const char* icon;
    Slot slot;
};

const SelectionEntry kSelectionEntries[] = {
    {QT_TRANSLATE_NOOP("CRenderArea", "Select entire object from this point\tDouble Click"),
     ":images/menuShape.png", &CRenderArea::onSelectEntireObjectActionTriggered},
    {QT_TRANSLATE_NOOP("CRenderArea",
                       "Select entire object and all its brushes from this point\tShitf+Double "
                       "Click"),
     ":images/menuShapeBrush.png",
     &CRenderArea::onSelectEntireObjectAndAllItsBrushesActionTriggered},
    {QT_TRANSLATE_NOOP("CRenderArea", "Select all brushes from this point"),
     ":images/menuBrush.png", &CRenderArea::onSelectAllBrushesFromThisPointActionnTriggered},
    {nullptr, nullptr, nullptr},
    {QT_TRANSLATE_NOOP("CRenderArea", "Select entire object from point behind"),
     ":images/menuShapeBehind.png", &CRenderArea::onSelectEntireObjectBehindActionTriggered},
    {QT_TRANSLATE_NOOP("CRenderArea", "Select entire object and all its brushes from point behind"),
     ":images/menuShapeBrushBehind.png",
     &CRenderArea::onSelectEntireObjectBehindAndAllItsBrusheActionTriggered},
    {nullptr, nullptr, nullptr},
};
} // namespace

QAction* CRenderArea::addMenuEntry(QMenu* menu, const char* text, const char* shortcut,
                                   void (CRenderArea::*slot)())
{
    QAction* action = menu->addAction(tr(text));
    if (shortcut)
        action->setShortcut(QKeySequence(QString::fromLatin1(shortcut)));
    connect(action, &QAction::triggered, this, slot);
    return action;
}

void CRenderArea::showContextMenu(QPoint pos)
{
    const QPoint global = mapToGlobal(pos);
    if (layerMenu) {
        layerMenu->deleteLater();
        layerMenu = nullptr;
    }
    if (contextMenu) {
        contextMenu->deleteLater();
        contextMenu = nullptr;
    }
    C2DVertex* vertex = vertexAt(float(pos.x()), float(pos.y()), false, 15.0f);
    contextMenu = new QMenu(this);

    if (editionMode && selectionMesh->vertices.empty()) {
        for (const MenuEntry& entry : kEmptySelectionEntries)
            addMenuEntry(contextMenu, entry.text, entry.shortcut, entry.slot);
        buildColorHarmonizationMenu();
        buildSelectionMenu(vertex);
    } else if (editionMode) {
        buildEditionMenuEntries(vertex);
    } else {
        buildColorHarmonizationMenu();
        contextMenu->addSeparator();
        addMenuEntry(contextMenu, QT_TRANSLATE_NOOP("CRenderArea", "&Switch to edition mode"),
                     "Tab", &CRenderArea::onEnterEditModeActionTriggered);
    }
    addMenuEntry(contextMenu, QT_TRANSLATE_NOOP("CRenderArea", "&Export"), "Ctrl+F12",
                 &CRenderArea::onExportActionTriggered);
    contextMenu->popup(global);
}

void CRenderArea::buildEditionMenuEntries(C2DVertex* vertex)
{
    for (const MenuEntry& entry : kTransformEntries)
        addMenuEntry(contextMenu, entry.text, entry.shortcut, entry.slot);
    for (const KeepPenScale& scale : kKeepPenScales) {
        QAction* action = contextMenu->addAction(tr(scale.text));
        action->setShortcut(QKeySequence(QString::fromLatin1(scale.shortcut)));
        const bool vertically = scale.vertically;
        const bool horizontally = scale.horizontally;
        connect(action, &QAction::triggered, this, [this, vertically, horizontally] {
            if (commitSelectionEdit() && selectionOps)
                selectionOps->startScale(vertically, horizontally, false);
        });
    }
    QAction* group = contextMenu->addAction(tr("&Group"));
    group->setShortcut(QKeySequence(CLumevoraSettings::groupShortcut()));
    connect(group, &QAction::triggered, this, &CRenderArea::onGroupActionTriggered);
    QAction* groupAndLock = contextMenu->addAction(tr("Group and Lock"));
    groupAndLock->setShortcut(QKeySequence(CLumevoraSettings::groupAndLockShortcut()));
    connect(groupAndLock, &QAction::triggered, this, [this] { onGroupAndLockAction(); });
    for (const MenuEntry& entry : kEditEntries)
        addMenuEntry(contextMenu, entry.text, entry.shortcut, entry.slot);

    layerMenu = new QMenu(tr("Layer"), contextMenu);
    layerMenu->setIcon(layeringIcon);
    contextMenu->addMenu(layerMenu);
    for (const MenuEntry& entry : kLayerEntries)
        addMenuEntry(layerMenu, entry.text, entry.shortcut, entry.slot);

    mainWindow->showAnimationMenu(QPoint(), contextMenu);
    buildSelectionMenu(vertex);
    buildColorHarmonizationMenu();
    addMenuEntry(contextMenu, QT_TRANSLATE_NOOP("CRenderArea", "E&xit edition mode"), "Tab",
                 &CRenderArea::onExitEditModeActionTriggered);
}

void CRenderArea::buildSelectionMenu(C2DVertex* vertex)
{
    contextVertexWasSelected = false;
    if (!vertex)
        return;
    auto* menu = new QMenu(tr("Selection"), contextMenu);
    menu->setIcon(QIcon(QStringLiteral(":images/selectionMenuIcon.png")));
    const auto& selected = selectionMesh->vertices;
    if (std::find(selected.begin(), selected.end(), vertex) != selected.end())
        contextVertexWasSelected = true;
    else
        selectionMesh->vertices.push_back(vertex);
    update();

    const QVariant data = QVariant::fromValue(static_cast<void*>(vertex));
    const auto addEntry = [&](const char* text, const char* icon, Slot slot) {
        QAction* action = menu->addAction(QIcon(QString::fromLatin1(icon)), tr(text));
        action->setData(data);
        connect(action, &QAction::triggered, this, slot);
    };
    for (const SelectionEntry& entry : kSelectionEntries) {
        if (!entry.text)
            menu->addSeparator();
        else
            addEntry(entry.text, entry.icon, entry.slot);
    }
    if (bonesOps && bonesOps->isBone(vertex))
        addEntry(QT_TRANSLATE_NOOP("CRenderArea", "Select entire skin from this bone"),
                 ":images/menuBoneSkin.png",
                 &CRenderArea::onSelectEntireSkinFromThisBoneActionTriggered);
    contextMenu->addMenu(menu);
}

void CRenderArea::buildColorHarmonizationMenu()
{
    auto* menu = new QMenu(tr("Color Harmonization"), contextMenu);
    const QIcon wheels(QStringLiteral(":images/colorWheels.png"));
    menu->setIcon(wheels);
    QAction* harmonize = menu->addAction(wheels, tr("Harmonize Colors"));
    connect(harmonize, &QAction::triggered, this, &CRenderArea::onColorHarmoizeActionTriggered);
    QAction* repeat = menu->addAction(QIcon(QStringLiteral(":images/redoColorHarmonization.png")),
                                      tr("Repeat Last Color Harmonization\tShift+F12"));
    ICanvasHost* host = mainWindow;
    connect(repeat, &QAction::triggered, this, [host] { host->repeatColorHarmony(); });
    contextMenu->addMenu(menu);
}
