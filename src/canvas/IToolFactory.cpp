/*
 * Keeps one process-wide factory pointer without owning it; a later install replaces it.
 */
#include "canvas/IToolFactory.h"

namespace {
IToolFactory* g_installedFactory = nullptr;
}

void IToolFactory::install(IToolFactory* factory)
{
    g_installedFactory = factory;
}

IToolFactory* IToolFactory::installed()
{
    return g_installedFactory;
}
