/*
 * Tracks the prompt and the widgets it works with in file-level state. The host must be stored
 * first; showContinueLessonPrompt() then reuses or creates the prompt, places it and minimises the
 * lessons window. Leaving the prompt goes through the host again, where a null lessons window just
 * skips that step.
 */
#include "CContinueLessonWidget.h"

#include "ui_CContinueLessonWidget.h"

#include "BlueButtonStyle.h"
#include "CLessonsWidget.h"

namespace {

CContinueLessonWidget* g_prompt = nullptr;

ContinueLessonHost& host()
{
    static ContinueLessonHost value;
    return value;
}

constexpr int kRightGap = 46;
constexpr int kAbove = 65;

} // namespace

void setContinueLessonHost(const ContinueLessonHost& value)
{
    host() = value;
}

const ContinueLessonHost& continueLessonHost()
{
    return host();
}

CContinueLessonWidget::CContinueLessonWidget(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::CContinueLessonWidget>())
{
    m_ui->setupUi(this);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setFixedSize(size());
    m_ui->continueButton->setStyleSheet(blueButtonStyle());
    g_prompt = this;
    // Only rejection closes the lessons; accept() does not emit this signal, so the button leaves
    // them open.
    connect(this, &QDialog::rejected, this, [] {
        if (host().lessons)
            host().lessons->close();
    });
}

CContinueLessonWidget::~CContinueLessonWidget()
{
    // Destroying an older prompt must not unregister a newer one.
    if (g_prompt == this)
        g_prompt = nullptr;
}

CContinueLessonWidget* CContinueLessonWidget::instance()
{
    return g_prompt;
}

void CContinueLessonWidget::on_continueButton_clicked()
{
    if (CLessonsWidget* lessons = host().lessons) {
        lessons->nextStep();
        lessons->showNormal();
        lessons->activateWindow();
        lessons->raise();
    }
    accept();
}

void showContinueLessonPrompt()
{
    CContinueLessonWidget* prompt = CContinueLessonWidget::instance();
    if (!prompt)
        prompt = new CContinueLessonWidget(host().window);
    if (QWidget* canvas = host().canvas) {
        const QRect area = canvas->geometry();
        const QPoint corner = canvas->mapToGlobal(QPoint(area.right(), area.top()));
        // With the corner at x 1000 and a prompt 300 wide, x becomes 1000 - 299 - 46 = 655.
        prompt->move(corner.x() - (prompt->width() - 1) - kRightGap, corner.y() - kAbove);
    }
    prompt->showNormal();
    prompt->raise();
    if (host().lessons)
        host().lessons->showMinimized();
}
