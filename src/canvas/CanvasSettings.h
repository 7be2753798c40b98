#pragma once

// The settings the canvas reads, in one place.

namespace canvasSettings {
bool isHighProfileRendering();
bool isLayerCacheEnabled();
bool isQKeyPressed();
int initialRenderTool();
int zoomMethod();
bool drawPageDottedContour();
bool enableTabletPen();
bool enableTabletPenOnWidth();
bool enableTabletPenOnAlpha();
bool considerPenWidthAsMinimum();
} // namespace canvasSettings
