/*
 * Fills the tool's list in a fixed order and activates its front entry, which is the circle maker
 * as long as the list was empty before the call.
 */
#include "tools/live/LiveShapeManagers.h"

#include "canvas/C2DMeshRender.h"
#include "tools/live/CCircleLiveShapeManager.h"
#include "tools/live/CQuadLiveShapeManager.h"
#include "tools/live/CRoundCornerLiveShapeManager.h"

void addLiveShapeManagers(C2DMeshRender* tool)
{
    tool->liveShapeManagers.push_back(std::make_unique<CCircleLiveShapeManager>(tool));
    tool->liveShapeManagers.push_back(std::make_unique<CQuadLiveShapeManager>(tool));
    tool->liveShapeManagers.push_back(std::make_unique<CRoundCornerLiveShapeManager>(tool));
    tool->liveShapeManager = tool->liveShapeManagers.front().get();
}
