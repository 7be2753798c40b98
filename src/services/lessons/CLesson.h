// A lesson made of a folder of SVG drawings: one page at a time, stretched over the widget.
#pragma once

#include <QStringList>
#include <QSvgRenderer>
#include <QWidget>
#include <memory>
#include <vector>

class CLessonAnnotation;

class CLesson : public QWidget
{
    Q_OBJECT
public:
    explicit CLesson(QWidget* parent = nullptr);
    ~CLesson() override;

    // The folder's "*.svg" files, sorted by name ignoring case, become the pages; a folder that
    // does not exist leaves no pages, so no earlier lesson stays on show under a new title.
    void loadPages(const QString& folder);
    void nextPage();
    void priorPage();

    [[nodiscard]] int pageCount() const { return int(m_pages.size()); }
    [[nodiscard]] int currentPage() const { return m_currentPage; }
    [[nodiscard]] QStringList pages() const { return m_pages; }
    // The page whose drawing the renderer holds; -1 when none.
    [[nodiscard]] int loadedPage() const { return m_loadedPage; }
    // Why the loaded page shows no drawing when it was refused for its size; else empty.
    [[nodiscard]] QString pageFailure() const { return m_pageFailure; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    static constexpr qint64 kLargestPageBytes = qint64(256) << 20;
    QStringList m_pages;
    int m_currentPage = 0;
    int m_loadedPage = -1;
    QSvgRenderer m_renderer;
    QString m_pageFailure; // why the loaded page was refused, in words; empty when it was read
    std::vector<std::vector<std::unique_ptr<CLessonAnnotation>>> m_annotations;
};
