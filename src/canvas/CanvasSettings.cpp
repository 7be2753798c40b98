/*
 * Gives the canvas free functions for reading its settings, so that canvas code need not handle
 * the settings object. Apart from isHighProfileRendering, they go through store(), which creates
 * the shared instance on first need and then returns it. Values are fetched on each call and not
 * kept here.
 */
#include "canvas/CanvasSettings.h"

#include "model/CLumevoraSettings.h"

namespace {
// The window makes the store before the canvas; a canvas without a window makes it itself.
const CLumevoraSettings& store()
{
    if (!CLumevoraSettings::instance)
        CLumevoraSettings::createInstance();
    return *CLumevoraSettings::instance;
}
} // namespace

namespace canvasSettings {
bool isHighProfileRendering()
{
    // A static call that bypasses store(), so asking for this value does not create the instance
    // from here.
    return CLumevoraSettings::isHighProfileRendering();
}
bool isLayerCacheEnabled()
{
    return store().isLayerCacheEnabled();
}
bool isQKeyPressed()
{
    return store().isQKeyPressed();
}
int initialRenderTool()
{
    return store().initialRenderTool();
}
int zoomMethod()
{
    return store().zoomMethod();
}
bool drawPageDottedContour()
{
    return store().drawPageDottedContour();
}
bool enableTabletPen()
{
    return store().enableTabletPen();
}
bool enableTabletPenOnWidth()
{
    return store().enableTabletPenOnWidth();
}
bool enableTabletPenOnAlpha()
{
    return store().enableTabletPenOnAlpha();
}
bool considerPenWidthAsMinimum()
{
    return store().considerPenWidthAsMinimum();
}
} // namespace canvasSettings
