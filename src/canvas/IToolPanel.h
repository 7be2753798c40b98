// What a tool needs of its option panel, and where panels come from. The panels live in a layer
// above the tools; until one is installed every tool simply has no panel.
#pragma once

class C2DMeshRender;
class QColor;
class QCursor;
class QWidget;

class IToolPanel
{
public:
    virtual ~IToolPanel() = default;

    // The widget the main window puts into its tool-panel area.
    virtual QWidget* widget() = 0;

    // The two colour droppers: armed by the panel's buttons, served by the next canvas press.
    virtual bool isContourDropperArmed() const = 0;
    virtual bool isFillDropperArmed() const = 0;
    virtual void disarmDroppers() = 0;
    virtual QCursor dropperCursor() const = 0;

    // A colour picked from the canvas: shown without notification, then applied to the tool.
    virtual void applyPickedContourColor(const QColor& color) = 0;
    virtual void applyPickedFillColor(const QColor& color) = 0;
    // The colour the fill chooser shows (the bucket fills with it).
    virtual QColor fillChooserColor() const = 0;

    // Reloads every control from the tool's pen and colours.
    virtual void updateFromPen() = 0;
};

class IToolPanelFactory
{
public:
    virtual ~IToolPanelFactory() = default;

    // A new panel for the tool, or null when the tool has none. The panel is owned by its widget's
    // parent once shown; the tool only observes it.
    virtual IToolPanel* createPanel(C2DMeshRender* tool) = 0;

    // The factory the tools ask; null (the default) gives every tool no panel.
    static void install(IToolPanelFactory* factory);
    static IToolPanelFactory* installed();
};
