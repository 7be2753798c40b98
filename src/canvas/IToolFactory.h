// Where the canvas gets its fifteen tools from. The tool classes live in the layer above the
// canvas, which installs its factory once at start-up (`CToolFactory::install`).
#pragma once

#include <memory>
#include <vector>

class C2DMeshRender;
class CRenderArea;

class IToolFactory
{
public:
    virtual ~IToolFactory() = default;

    // One tool of each kind, in creation order (index = ToolKind). The tools have no Qt parent;
    // the canvas keeps them until the program ends. Needs the canvas's document and GL context.
    virtual std::vector<std::unique_ptr<C2DMeshRender>> createTools(CRenderArea* canvas) = 0;

    static void install(IToolFactory* factory);
    static IToolFactory* installed(); // null until a factory is installed
};
