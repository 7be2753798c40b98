// The second crash-report dialog: name, e-mail address and an optional description for
// support. "Send" stays disabled until the name and the address are usable.
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTextEdit;

class CCrashUserInfoDialog : public QDialog
{
    Q_OBJECT
public:
    explicit CCrashUserInfoDialog(QWidget* parent = nullptr);

    // The fields' texts, trimmed at both ends.
    QString name() const;
    QString email() const;
    QString description() const;

    // Whether "Send" may be pressed for these texts: a name, and an address of the form
    // local@domain.tld without blanks or a second "@".
    static bool isSendable(const QString& name, const QString& email);

    QLineEdit* nameEdit() const { return m_nameEdit; }
    QLineEdit* emailEdit() const { return m_emailEdit; }
    QTextEdit* descriptionEdit() const { return m_descriptionEdit; }
    QPushButton* sendButton() const { return m_sendButton; }

public slots:
    void onSendClicked();
    void onCancelClicked();
    void validateFields();

private:
    QLineEdit* m_nameEdit = nullptr;
    QLineEdit* m_emailEdit = nullptr;
    QTextEdit* m_descriptionEdit = nullptr;
    QPushButton* m_sendButton = nullptr;
};
