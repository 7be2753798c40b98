// The start screen: shown while the main window is being built, then offers a new project,
// opening a project, the five most recent projects, examples, lessons and tutorial links.
// Every choice closes it except the tutorial links and a failed examples lookup.
#pragma once

#include <QDialog>
#include <QStringList>
#include <vector>

class CLastProjectLabel;
class QLabel;
class QPushButton;

class CSplashForm;
extern CSplashForm* g_splashForm;

class CSplashForm : public QDialog
{
    Q_OBJECT
public:
    explicit CSplashForm(QWidget* parent);
    ~CSplashForm() override;

    // busy: only the picture, logo, version and "loading..." show; else the choices.
    void setMessage(const QString& text, bool busy);
    void showAndReportCrash();

    const std::vector<CLastProjectLabel*>& recentProjectLabels() const { return m_recentLabels; }
    QLabel* recentProjectsHeading() const { return m_recentHeading; }
    QPushButton* newProjectButton() const { return m_newProjectButton; }

public slots:
    void onNewProjectButtonClicked(bool checked);
    void setLastOpenedProjects(QStringList projects);
    void onLastProjectsLabelsClick(QString path);
    void onTutorialsLabelClick(QString ignored);
    void onAnimationTutorialsLabelClick(QString ignored);
    void onLessonsLabelClick(QString ignored);
    void onExamplesLabelClick(QString ignored);
    void onOpenProjectButtonClicked(bool checked);
    void onCloseProjectButtonClicked(bool checked);

public slots:
    // Escape ends here without a close event.
    void done(int result) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* addLabel(const QString& text, const QRect& geometry, const char* style);
    CLastProjectLabel* addLink(const QString& text, const QRect& geometry);
    QPushButton* addButton(const QString& text, const QRect& geometry);
    // What leaving the start screen starts, once, whichever way it is left.
    void runCloseSteps();

    bool m_checkVersionOnClose = true;
    bool m_showWhatsNewOnClose = true;
    bool m_closeStepsRun = false;
    QLabel* m_captionLabel = nullptr;
    QLabel* m_loadingLabel = nullptr;
    QLabel* m_pictureLabel = nullptr;
    QLabel* m_logoLabel = nullptr;
    QLabel* m_recentHeading = nullptr;
    QPushButton* m_newProjectButton = nullptr;
    QPushButton* m_openProjectButton = nullptr;
    QPushButton* m_exitButton = nullptr;
    std::vector<CLastProjectLabel*> m_recentLabels;
    std::vector<QWidget*> m_readyWidgets; // shown once the window is ready
};
