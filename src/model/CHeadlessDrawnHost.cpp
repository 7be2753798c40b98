/*
 * The constructor makes the tools and the map owns them, so a pointer from toolById lasts as long
 * as the host; an unlisted id gives null.
 */
#include "model/CHeadlessDrawnHost.h"

namespace {
const int programToolIds[] = {100, 101, 102, 1001, 8798, 8799, 8899, 0, -1};
} // namespace

CHeadlessDrawnHost::CHeadlessDrawnHost()
{
    for (int id : programToolIds)
        m_tools[id] = std::make_unique<CBasicMeshTool>(id, CBasicMeshTool::traitsOf(id));
}

CHeadlessDrawnHost::~CHeadlessDrawnHost() = default;

IMeshTool* CHeadlessDrawnHost::toolById(int id)
{
    auto it = m_tools.find(id);
    return it == m_tools.end() ? nullptr : it->second.get();
}
