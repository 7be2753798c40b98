// The live shapes a pen or brush tool owns, in the order of Alt+1, Alt+2, Alt+3 and of the
// chooser's buttons.
#pragma once

class C2DMeshRender;

// Appends the semicircle, half-quad and round-corner makers to the tool's list; the semicircle
// becomes the active one.
void addLiveShapeManagers(C2DMeshRender* tool);
