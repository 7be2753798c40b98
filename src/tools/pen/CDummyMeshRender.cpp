/*
 * Passes the Dummy kind to the base tool and adds nothing else.
 */
#include "tools/pen/CDummyMeshRender.h"

CDummyMeshRender::CDummyMeshRender(CRenderArea* canvas) : C2DMeshRender(canvas, ToolKind::Dummy) {}
