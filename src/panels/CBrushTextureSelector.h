// The grid of the document's textures in a tool option panel. A click makes a texture the tool's
// brush texture; a click on the empty area clears it for tools that can draw without one; the
// context menu offers "View", "Replace", "Delete" and "Add texture".
#pragma once

#include <QHash>
#include <QImage>
#include <QWidget>

class CRendererSettingsPanel;
class CTexture;
class QMenu;
class QScrollBar;

class CBrushTextureSelector : public QWidget
{
    Q_OBJECT
public:
    CBrushTextureSelector(QWidget* parent, CRendererSettingsPanel* panel);

    // Selects the texture when the document holds it (and gives it to the panel's tool as its
    // brush texture), else selects nothing; repaints in both cases.
    void selectTexture(CTexture* texture);
    int selectedIndex() const { return m_selectedIndex; }
    // The cell of the index-th texture at the current scroll position (empty when not shown).
    QRect cellRect(int index) const;

    // The context-menu commands on the selected texture.
    void viewSelectedTexture();
    void replaceSelectedTexture();
    void deleteSelectedTexture();

signals:
    void onAddTextureMenuTriggered(bool checked);

private slots:
    void onViewActionTriggered();
    void onReplaceActionTriggered();
    void onDeleteActionTriggered();
    void onAddTextureActionTriggered();
    void scrollBarValueChanged(int value);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    const std::vector<CTexture*>* textures() const;
    CTexture* selectedTexture() const;
    // Why the texture may not go, or an empty text.
    QString deletionRefusal(const CTexture* texture) const;
    // Every pen of the tools and the clipboard that uses the texture gets another one.
    void repointPensAway(const CTexture* texture);
    int firstVisibleIndex() const;
    // The picture a cell shows: the inverted copy, except for colour textures or none made.
    static const QImage& shownPicture(const CTexture& texture);
    // The picture scaled to a cell, made once per picture content.
    const QImage& thumbnailOf(const QImage& picture) const;
    // Forgets the thumbnails of pictures no longer in the document (replaced or deleted).
    void pruneThumbnails() const;
    // Walks the visible cells in layout order; stops when visit returns true.
    template <typename Visit>
    void forEachCell(Visit visit) const;

    CRendererSettingsPanel* m_panel; // not owned
    int m_cellWidth = 32;
    int m_cellHeight = 32;
    int m_selectedIndex = -1;
    QMenu* m_emptyAreaMenu = nullptr;
    QMenu* m_textureMenu = nullptr;
    QScrollBar* m_scrollBar = nullptr;
    QImage m_backgroundImage;
    mutable QHash<qint64, QImage> m_thumbnails; // cell-sized, by the picture's cache key
};
