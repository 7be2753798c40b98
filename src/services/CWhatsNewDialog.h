// The release note of this version with its help page (a slide album or an HTML lesson), shown
// once the start screen has been left unless the user switched it off for this release, and on
// demand from the About menu.
#pragma once

#include <QDialog>
#include <QString>
#include <memory>

class CHtmlLesson;
class CSliderAlbum;
class CSliderViewerWidget;
class CWaitingWidget;
class QCheckBox;
class QLabel;
class QPushButton;

class CWhatsNewDialog : public QDialog
{
    Q_OBJECT
public:
    CWhatsNewDialog(QString versionKey, QString lessonPath, QString text, QWidget* parent);
    ~CWhatsNewDialog() override;

    void updateCounter();

    // The widgets of the form.
    struct Form
    {
        QLabel* messageLabel = nullptr;
        CSliderViewerWidget* slider = nullptr;
        CWaitingWidget* waiting = nullptr;
        CHtmlLesson* htmlLesson = nullptr;
        QPushButton* nextSlidButton = nullptr;
        QPushButton* priorSlidButton = nullptr;
        QLabel* countLabel = nullptr;
        QCheckBox* showAgainComboBox = nullptr;
    };
    const Form& form() const { return *m_form; }
    CSliderAlbum* album() const { return m_album; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

public slots:
    void on_nextSlidButton_clicked();
    void on_priorSlidButton_clicked();
    void onAlbumLoaded(CSliderAlbum* album);

private:
    void buildForm();
    void showAlbumPage(const QString& path);
    void showHtmlPage(const QString& path);
    void tickShowAgainBox();

    CSliderAlbum* m_album = nullptr;
    std::unique_ptr<Form> m_form;
};

// Keeps the release's key ("V_2_7_2"), its page under the lessons folder and its note.
void setWhatsNewInfo(QString versionKey, QString lessonPath, QString text);
// Shows the dialog modally for the kept data; unless `force`, only while the release's flag in
// the settings store is true. Returns when the dialog has closed.
void showWhatsNewDialog(QWidget* parent, bool force);

// The what's-new data of the run.
extern QString g_whatsNewVersionKey;
extern QString g_whatsNewLessonPath;
extern QString g_whatsNewText;
