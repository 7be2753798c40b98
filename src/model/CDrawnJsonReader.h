// Reads the older JSON text form of a document (versions 100, 101 and 102). The text is parsed
// and checked before the document changes; a refused text costs the open document nothing.
#pragma once

#include <QHash>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <vector>

class C2DMesh;
class C2DVertex;
class CDrawn;

class CDrawnJsonReader
{
public:
    explicit CDrawnJsonReader(CDrawn& drawn) : m_drawn(drawn) {}

    // Parses and checks the text; nothing of the document changes. False with error().
    [[nodiscard]] bool parse(const QString& text, bool replace);
    // Puts the parsed document into the open one, in place of its content or after it.
    void apply(bool replace);

    QString error() const { return m_error; }
    // Textures whose picture could not be read; they are blank. Known after apply.
    QStringList damagedTextures() const { return m_damagedTextures; }

private:
    bool fail(const char* debugTag, const QString& why);
    void applyPage();
    void applyTextures(bool replace);
    void applyMeshes();
    C2DMesh* readMesh(const QJsonObject& o, std::vector<C2DMesh*>& pendingHandles);
    void readVertex(C2DMesh* mesh, const QJsonObject& o, std::vector<C2DMesh*>& pendingHandles);
    C2DMesh* makeHandleMesh(C2DVertex* v);
    void bindBrushes();
    void joinHandleMeshes();
    void applyGroups(bool replace);
    C2DMesh* meshAtFilePosition(int position) const;

    CDrawn& m_drawn;
    QJsonObject m_root;
    int m_version = 100;
    QString m_error;
    QStringList m_damagedTextures;
    std::vector<C2DMesh*> m_byFilePosition; // null for skipped objects
    std::vector<C2DMesh*> m_read;           // the meshes this text added, in order
    // Imported textures that came in under a name of their own: the drawing holds another
    // picture under the name the text gives.
    QHash<QString, QString> m_textureRenames;
};
