// A file dialog for image files with a live preview of the highlighted file beside the list.
#pragma once

#include <QFileDialog>
#include <memory>

class CTexture;
class CTextureWidget;

class CPreviewFileDialog : public QFileDialog
{
    Q_OBJECT
public:
    CPreviewFileDialog(QWidget* parent, const QString& caption, const QString& directory);
    ~CPreviewFileDialog() override;

    CTextureWidget* previewWidget() const { return m_previewWidget; }
    // The highlighted file's picture; an empty image when it is no picture.
    const CTexture* previewTexture() const { return m_previewTexture.get(); }

public slots:
    void OnCurrentChanged(const QString& path);

private:
    std::unique_ptr<CTexture> m_previewTexture;
    CTextureWidget* m_previewWidget = nullptr;
};
