// The lessons window "Help Lessons": a searchable list of the shipped lessons on the left and
// the chosen lesson on the right, as SVG pages, a slide album or an HTML page.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

namespace Ui {
class CLessonsWidget;
}
class CLessonEntry;
class CLessonList;
class CSliderAlbum;
class CSliderAlbumLoaderThread;
class CWaitingWidget;

class CLessonsWidget : public QWidget
{
    Q_OBJECT
public:
    // Stack pages of the lesson on show.
    enum Page
    {
        SvgPage = 0,
        AlbumPage = 1,
        HtmlPage = 2
    };

    // Reads the index at indexPath (the shipped one when empty) and opens the first lesson.
    explicit CLessonsWidget(QWidget* parent = nullptr, const QString& indexPath = QString());
    ~CLessonsWidget() override;

    // Selects that row; when the row changes, its lesson opens as if clicked.
    void setCurrentLesson(int row);
    void focusSearchField(Qt::FocusReason reason);
    // Shows the window in its normal state, also when "Let me try!" minimised it before it was
    // closed.
    void showUnminimised();
    // The next page or slide of the lesson on show, as "Next Page" does.
    void nextStep();

    [[nodiscard]] QString title() const { return m_title; }
    [[nodiscard]] const CSliderAlbum* album() const { return m_album.get(); }
    [[nodiscard]] const CLessonList& lessons() const { return *m_lessons; }

public slots:
    void onAlbumLoaded(CSliderAlbum* album);
    void updateTitle();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void on_lessonLineEdit_textEdited(const QString& text);
    void on_lessonsList_currentRowChanged(int row);
    void on_nextButton_clicked();
    void on_priorButton_clicked();
    void on_tryButton_clicked();

private:
    void openLesson(const CLessonEntry& lesson);
    void openSvgPages(const QString& folder);
    void openAlbum(const QString& path);
    void openHtmlPage(const QString& path);
    // Detaches the viewer first: it must never keep a slide of a destroyed album.
    void destroyAlbum();
    void finishLoading();
    void centreWaitingIndicator();
    [[nodiscard]] bool matchesSearch(const QString& name, const QStringList& words) const;

    std::unique_ptr<Ui::CLessonsWidget> m_ui;
    QString m_title;
    std::unique_ptr<CSliderAlbum> m_album;
    std::unique_ptr<CLessonList> m_lessons;
    CWaitingWidget* m_waiting = nullptr;
    // The load whose album is the one to show; albums of earlier requests are discarded.
    // The album request still awaited (0: none) and the one whose album is being delivered: the
    // loader deletes itself, so the answer cannot be told by its sender.
    quint64 m_pendingRequest = 0;
    quint64 m_deliveredRequest = 0;
    quint64 m_lastRequest = 0;
    // Loaders not yet deleted. The window waits for their threads to end as it goes, so that
    // none runs on while the program ends.
    std::vector<QPointer<CSliderAlbumLoaderThread>> m_loaders;
};
