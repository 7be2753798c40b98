// The rules a drawing keeps after any command, checked on the live document: one key per frame
// for every point, every shape wholly shown or wholly hidden on each frame with its handle
// meshes, whose keys stand on the handles their points' keys hold, references that name only
// points that exist, and values a file can keep.
#pragma once

#include <QString>

class CRenderArea;

namespace e2e {

// The first rule the canvas's drawing breaks, with the rule, the frame, the shape and the point
// named; empty when every rule holds. The live state is first stored at the current frame, as
// every snapshot and save does.
QString firstBrokenDrawingRule(CRenderArea& canvas);

} // namespace e2e
