// What the brush and the eraser share about their strokes: the document's default "brush"
// texture, culling a stroke by its vertices, attaching a new stroke to the selected shapes and
// detaching a deleted one, the angle keys, and the noise and angle arithmetic of their stamps.
#pragma once

class C2DMesh;
class C2DMeshRender;
class CPen;
class CRenderArea;
class CTexture;

// The document's texture "brush", registered from the built-in picture when the document has
// none; null without a document.
CTexture* ensureDefaultBrushTexture(CRenderArea* canvas);

// The tool draws with the document's default "brush" texture again, in black.
void takeDefaultBrush(C2DMeshRender* tool);

// The stroke's screen box, from its vertex positions alone, lies outside the canvas widget.
bool isStrokeOutsideCanvas(const CRenderArea* canvas, const C2DMesh* stroke);

// The stroke is drawn inside every selected pen shape. Only pen shapes draw the strokes attached
// to them: a stroke given to any other mesh would be drawn nowhere.
void attachStrokeToSelectedShapes(CRenderArea* canvas, C2DMesh* stroke);

// No shape of the document keeps the stroke in its brush list.
void detachStrokeFromShapes(C2DMesh* stroke);

// F8, F9 and F10 step the pen's angle increment by 5 degrees up, down, or reset it; false for
// any other key.
bool stepAngleIncrement(CPen* pen, int key);

// Noise sliders give whole numbers; a fraction below one counts as no noise.
int wholeNoise(float value);

// The angle (degrees) between two angles at t, 0 to 1, blended on the unit circle.
double blendAngles(double from, double to, double t);
