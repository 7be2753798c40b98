// The tool canvas with the program's option panels installed; each test's panels go with it.
#pragma once

#include "ToolCanvasFixture.h"

#include "canvas/IToolPanel.h"
#include "panels/CToolPanelFactory.h"

class ToolPanelCanvasTest : public ToolCanvasTest
{
protected:
    static void SetUpTestSuite()
    {
        ToolCanvasTest::SetUpTestSuite();
        CToolPanelFactory::install();
    }

    void TearDown() override
    {
        for (C2DMeshRender* t : canvas->tools)
            if (t->panel) {
                delete t->panel->widget();
                t->panel = nullptr;
            }
        ToolCanvasTest::TearDown();
    }
};
