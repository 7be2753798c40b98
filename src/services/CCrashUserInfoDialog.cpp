/*
 * Asks for the name, e-mail address and description that go with a crash report. Every edit of the
 * name or the address runs validateFields, which enables "Send" through isSendable. Once exec()
 * has returned Accepted, the caller reads the values through the trimming getters. These cut the
 * same blanks that isSendable ignores, so the values that passed the check are the values handed
 * on.
 */
#include "CCrashUserInfoDialog.h"

#include "CrashDialogStyle.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextEdit>

namespace {

// Makes a wrapped, coloured note; the given parent owns the label.
QLabel* notice(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setStyleSheet(
        QStringLiteral("background-color: #2a2a3e; border-left: 3px solid #89b4fa;padding: 8px "
                       "12px; border-radius: 4px; color: #89dceb;"));
    return label;
}

} // namespace

CCrashUserInfoDialog::CCrashUserInfoDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
{
    setWindowTitle(tr("Lumevora – Information for Support"));
    setFixedWidth(500);
    setStyleSheet(crashDialogStyleSheet());

    QBoxLayout* layout = crashDialogLayout(this);
    auto* title = new QLabel(tr("Fill in your details for support."), this);
    title->setObjectName(QStringLiteral("title"));
    layout->addWidget(title);
    auto* subtitle = new QLabel(tr("Your data will be used exclusively for contact regarding this "
                                   "issue. A diagnostic file (dump) will also be sent to the "
                                   "developer."),
                                this);
    subtitle->setObjectName(QStringLiteral("subtitle"));
    subtitle->setWordWrap(true);
    layout->addWidget(subtitle);
    layout->addWidget(crashDialogRule(this));

    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setSpacing(10);
    form->setContentsMargins(0, 0, 0, 0);
    // The three editors are kept as members because the getters and validateFields read them after
    // the constructor has ended.
    m_nameEdit = new QLineEdit(this);
    m_nameEdit->setPlaceholderText(tr("Your full name"));
    m_nameEdit->setFixedHeight(36);
    m_emailEdit = new QLineEdit(this);
    m_emailEdit->setPlaceholderText(tr("name@example.com"));
    m_emailEdit->setFixedHeight(36);
    m_descriptionEdit = new QTextEdit(this);
    m_descriptionEdit->setPlaceholderText(tr("Describe what you were doing when the error "
                                             "occurred (optional, but very helpful)…"));
    m_descriptionEdit->setFixedHeight(110);
    // Pasted text loses its formatting here, in keeping with description(), which returns plain
    // text only.
    m_descriptionEdit->setAcceptRichText(false);
    form->addRow(tr("Name:"), m_nameEdit);
    form->addRow(tr("Email:"), m_emailEdit);
    // This row gets a label of its own so that the word can sit at the top of the tall editor; the
    // form's alignment would centre it vertically.
    auto* descriptionLabel = new QLabel(tr("Description:"), this);
    descriptionLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);
    form->addRow(descriptionLabel, m_descriptionEdit);
    layout->addLayout(form);

    layout->addWidget(notice(tr("A crash dump file will be included with the submission."), this));
    layout->addSpacing(6);

    QPushButton* cancel = crashDialogButton(tr("Cancel"), "secondary", this);
    m_sendButton = crashDialogButton(tr("Send"), "primary", this);
    // Both required fields start empty, and validateFields does not run before the first edit, so
    // the button has to be disabled by hand.
    m_sendButton->setEnabled(false);
    addCrashDialogButtonRow(layout, cancel, m_sendButton);

    connect(m_sendButton, &QPushButton::clicked, this, &CCrashUserInfoDialog::onSendClicked);
    connect(cancel, &QPushButton::clicked, this, &CCrashUserInfoDialog::onCancelClicked);
    // Only the two required fields are watched. The description is optional and has no part in the
    // check, so its edits need no slot.
    connect(m_nameEdit, &QLineEdit::textChanged, this, &CCrashUserInfoDialog::validateFields);
    connect(m_emailEdit, &QLineEdit::textChanged, this, &CCrashUserInfoDialog::validateFields);
}

QString CCrashUserInfoDialog::name() const
{
    return m_nameEdit->text().trimmed();
}

QString CCrashUserInfoDialog::email() const
{
    return m_emailEdit->text().trimmed();
}

QString CCrashUserInfoDialog::description() const
{
    return m_descriptionEdit->toPlainText().trimmed();
}

// Works on the texts alone, without the widgets. Surrounding blanks are ignored, but a name made
// only of blanks counts as missing.
bool CCrashUserInfoDialog::isSendable(const QString& name, const QString& email)
{
    static const QRegularExpression address(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
    return !name.trimmed().isEmpty() && address.match(email.trimmed()).hasMatch();
}

// The fields are not checked again here: the slot relies on the button being disabled while they
// are unusable.
void CCrashUserInfoDialog::onSendClicked()
{
    accept();
}

void CCrashUserInfoDialog::onCancelClicked()
{
    reject();
}

// Passes the raw texts, since isSendable trims them itself.
void CCrashUserInfoDialog::validateFields()
{
    m_sendButton->setEnabled(isSendable(m_nameEdit->text(), m_emailEdit->text()));
}
