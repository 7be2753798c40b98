/*
 * Answers modal windows while a test is blocked inside the call that opened them. A 50 ms timer,
 * which also fires in a dialog's own event loop, finds the active modal window and queues it for
 * handling. Only the front expectation is compared, so expectations have to be registered in the
 * order the dialogs will appear, before the call that opens them.
 */
#include "DialogWatcher.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>

namespace {

QString dialogText(QWidget* dialog)
{
    QString text = dialog->windowTitle();
    for (QLabel* label : dialog->findChildren<QLabel*>())
        text += "\n" + label->text();
    return text;
}

void closeDialog(QWidget* dialog)
{
    // reject() also ends a message box that has no escape button, which would ignore close().
    if (auto* asDialog = qobject_cast<QDialog*>(dialog))
        asDialog->reject();
    else
        dialog->close();
}

} // namespace

DialogWatcher::DialogWatcher()
{
    m_timer.setInterval(50);
    connect(&m_timer, &QTimer::timeout, this, &DialogWatcher::poll);
    m_timer.start();
}

DialogWatcher::~DialogWatcher() = default;

void DialogWatcher::expect(const QString& match, Answer answer)
{
    m_expected.push_back({match, std::move(answer)});
}

void DialogWatcher::expectFile(const QString& path)
{
    expect(QString(), [path](QWidget* dialog) {
        auto* chooser = qobject_cast<QFileDialog*>(dialog);
        if (!chooser) {
            closeDialog(dialog);
            return;
        }
        chooser->selectFile(path);
        if (auto* edit = chooser->findChild<QLineEdit*>())
            edit->setText(path);
        // accept() is protected in QFileDialog but public in QDialog; the call is virtual, so the
        // chooser's own version still runs.
        static_cast<QDialog*>(chooser)->accept();
    });
}

DialogWatcher::Answer DialogWatcher::press(const QString& buttonText)
{
    return [buttonText](QWidget* dialog) {
        QString wanted = buttonText;
        wanted.remove('&');
        for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
            if (button->text().remove('&') == wanted) {
                button->click();
                return;
            }
        }
        closeDialog(dialog);
    };
}

void DialogWatcher::poll()
{
    QWidget* dialog = QApplication::activeModalWidget();
    if (!dialog || dialog == m_lastHandled || !dialog->isVisible())
        return;
    // Set before the answer is queued, so that the next tick does not queue the same window twice.
    m_lastHandled = dialog;
    // Answer from the event loop rather than inside the timer slot, as a user would.
    QPointer<QWidget> guarded(dialog);
    QTimer::singleShot(0, this, [this, guarded] {
        if (guarded)
            handle(guarded);
    });
}

void DialogWatcher::handle(QWidget* dialog)
{
    const bool isFileChooser = qobject_cast<QFileDialog*>(dialog) != nullptr;
    const QString text = dialogText(dialog);
    if (!m_expected.empty()) {
        const Expected& next = m_expected.front();
        // An empty match, as expectFile() registers, stands for a file chooser.
        const bool matches = next.match.isEmpty() ? isFileChooser : text.contains(next.match);
        if (matches) {
            // Copied and erased before it runs: the erase invalidates `next`, and an answer that
            // opens another dialog re-enters here with the following expectation in front.
            const Answer answer = next.answer;
            m_expected.erase(m_expected.begin());
            answer(dialog);
            m_lastHandled = nullptr;
            return;
        }
    }
    for (const QString& ignored : m_ignored) {
        if (text.contains(ignored)) {
            m_lastHandled = dialog;
            return;
        }
    }
    m_unexpected << text.simplified();
    closeDialog(dialog);
    m_lastHandled = nullptr;
}
