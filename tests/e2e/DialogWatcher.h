// Answers the modal dialogs and file choosers that an end-to-end scenario expects, and fails the
// test (closing the dialog) on any it does not expect, so that a scenario never hangs.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <vector>

class QWidget;

class DialogWatcher : public QObject
{
    Q_OBJECT
public:
    using Answer = std::function<void(QWidget* dialog)>;

    DialogWatcher();
    ~DialogWatcher() override;

    // The next modal dialog whose window title or text contains `match` gets `answer`.
    void expect(const QString& match, Answer answer);
    // Modal windows whose title or text contains `match` are left to the scenario (a start
    // screen that stays open while the user works through it).
    void ignore(const QString& match) { m_ignored << match; }
    // The next file chooser gets `path` typed in and accepted.
    void expectFile(const QString& path);
    // Presses the button of a message box or dialog whose text is `buttonText` ("&Yes" or "Yes").
    static Answer press(const QString& buttonText);

    bool allAnswered() const { return m_expected.empty(); }
    QStringList unexpected() const { return m_unexpected; }

private:
    struct Expected
    {
        QString match;
        Answer answer;
    };
    void poll();
    void handle(QWidget* dialog);

    QTimer m_timer;
    std::vector<Expected> m_expected;
    QStringList m_unexpected;
    QStringList m_ignored;
    QWidget* m_lastHandled = nullptr;
};
