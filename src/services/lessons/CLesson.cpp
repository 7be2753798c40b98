/*
 * Shows a folder of SVG files one at a time. loadPages() only lists the files and the page methods
 * only move an index; paintEvent() reads and parses a file when that index differs from the loaded
 * page.
 */
#include "CLesson.h"

#include "CLessonAnnotation.h"

#include "base/WholeFileReader.h"

#include <QDir>
#include <QMouseEvent>
#include <QPainter>

CLesson::CLesson(QWidget* parent) : QWidget(parent) {}

CLesson::~CLesson() = default;

void CLesson::loadPages(const QString& folder)
{
    m_annotations.clear();
    // The new lesson starts at page 0 too, so without this reset a loaded page 0 of the previous
    // lesson would stay on show.
    m_loadedPage = -1;
    m_currentPage = 0;
    m_pages.clear();
    const QDir dir(folder);
    if (dir.exists()) {
        const QStringList names =
            dir.entryList({QStringLiteral("*.svg")}, QDir::Files | QDir::NoSymLinks,
                          QDir::Name | QDir::IgnoreCase);
        for (const QString& name : names)
            m_pages.append(dir.path() + QLatin1Char('/') + name);
    }
    m_annotations.resize(size_t(m_pages.size()));
    repaint();
}

void CLesson::nextPage()
{
    // With 3 pages the index stops at 2; with none it stays 0.
    if (m_currentPage + 1 < pageCount())
        ++m_currentPage;
    repaint();
}

void CLesson::priorPage()
{
    if (m_currentPage > 0)
        --m_currentPage;
    repaint();
}

void CLesson::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    if (m_currentPage >= pageCount()) {
        painter.fillRect(rect(), Qt::black);
        return;
    }
    // Each page is parsed once, when it comes on show.
    if (m_currentPage != m_loadedPage) {
        // A page is parsed whole: one beyond what a drawing of a lesson may take is refused, and
        // says so on the page, before it is read.
        const WholeFileRead read = readWholeFile(m_pages.at(m_currentPage), kLargestPageBytes);
        m_pageFailure = read.status == WholeFileStatus::TooLarge ? read.failure : QString();
        m_renderer.load(read.bytes);
        // Set even when the page could not be loaded, so a bad file is not read again on each
        // repaint.
        m_loadedPage = m_currentPage;
    }
    if (m_renderer.isValid()) {
        m_renderer.render(&painter, QRectF(0, 0, width(), height()));
    } else if (!m_pageFailure.isEmpty()) {
        painter.fillRect(rect(), Qt::black);
        painter.setPen(Qt::white);
        painter.drawText(rect().adjusted(10, 10, -10, -10), Qt::AlignCenter | Qt::TextWrapAnywhere,
                         m_pageFailure);
    }
}

void CLesson::mousePressEvent(QMouseEvent* event)
{
    // An accepted press does not travel on to the parent widget.
    event->accept();
}
