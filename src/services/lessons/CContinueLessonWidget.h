// The small always-on-top prompt beside the canvas while the user tries a lesson step:
// "Continue Lesson" brings the lessons window back one step further; Escape closes both.
#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class CContinueLessonWidget;
}
class CLessonsWidget;

class CContinueLessonWidget : public QDialog
{
    Q_OBJECT
public:
    explicit CContinueLessonWidget(QWidget* parent = nullptr);
    ~CContinueLessonWidget() override;

    // The one prompt of the process; null until the first "Let me try!".
    [[nodiscard]] static CContinueLessonWidget* instance();

private slots:
    void on_continueButton_clicked();

private:
    std::unique_ptr<Ui::CContinueLessonWidget> m_ui;
};

// What the prompt needs of the main window: its parent, the canvas it stands beside and the
// lessons window it brings back. Set once by the main window.
struct ContinueLessonHost
{
    QWidget* window = nullptr;
    QWidget* canvas = nullptr;
    CLessonsWidget* lessons = nullptr;
};
void setContinueLessonHost(const ContinueLessonHost& host);
[[nodiscard]] const ContinueLessonHost& continueLessonHost();

// Shows the prompt beside the canvas's top-right corner, creating it on first use, and
// minimises the lessons window.
void showContinueLessonPrompt();
