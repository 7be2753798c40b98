// What the main window asks of a tool's option panel on the canvas's behalf.
#pragma once

class C2DMeshRender;
class CTexture;

// The transparency slider moves by delta (alpha units, 0 to 1) without running the panel's slots.
void stepPanelAlphaSlider(C2DMeshRender* tool, double delta);
// The texture grid selects the texture (none when the document lacks it).
void selectPanelTexture(C2DMeshRender* tool, CTexture* texture);
