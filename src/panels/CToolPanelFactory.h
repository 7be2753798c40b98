// Gives each drawing tool its option panel. Installed at start-up beside the tool factory.
#pragma once

#include "canvas/IToolPanel.h"

class CToolPanelFactory : public IToolPanelFactory
{
public:
    IToolPanel* createPanel(C2DMeshRender* tool) override;

    // Makes the program's one panel factory the tools' source of panels.
    static void install();
};
