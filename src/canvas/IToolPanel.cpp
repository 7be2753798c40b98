/*
 * Holds the panel factory as a plain, unowned pointer; installing null removes it again.
 */
#include "canvas/IToolPanel.h"

namespace {
IToolPanelFactory* g_installedPanelFactory = nullptr;
}

void IToolPanelFactory::install(IToolPanelFactory* factory)
{
    g_installedPanelFactory = factory;
}

IToolPanelFactory* IToolPanelFactory::installed()
{
    return g_installedPanelFactory;
}
