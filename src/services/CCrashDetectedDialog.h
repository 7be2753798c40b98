// The first crash-report dialog: tells that the last run ended unexpectedly and asks whether
// to send the report.
#pragma once

#include <QDialog>

class CCrashDetectedDialog : public QDialog
{
    Q_OBJECT
public:
    explicit CCrashDetectedDialog(QWidget* parent = nullptr);

    // True only after "Send report" was clicked.
    bool sendReport() const { return m_sendReport; }

public slots:
    void onSendClicked();
    void onSkipClicked();

private:
    bool m_sendReport = false;
};
