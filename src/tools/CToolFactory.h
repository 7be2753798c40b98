// Makes the fifteen canvas tools. Installed once at start-up, before the canvas is first shown.
#pragma once

#include "canvas/IToolFactory.h"

class CToolFactory : public IToolFactory
{
public:
    std::vector<std::unique_ptr<C2DMeshRender>> createTools(CRenderArea* canvas) override;

    // Makes the program's one factory the canvas's source of tools.
    static void install();
};
