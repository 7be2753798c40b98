// What the shape importer asks of its option panel, which lives in a layer above the tools.
#pragma once

#include <QString>

class IShapeLibraryPanel
{
public:
    virtual ~IShapeLibraryPanel() = default;

    // The document of the library shape in the panel's current cell; empty when that cell
    // holds no shape.
    virtual QString currentShapeFile() const = 0;
};
