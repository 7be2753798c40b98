/*
 * Builds a fixed-width dialog that reports the unexpected end of the last run and offers two
 * buttons. Each button's slot first records the answer in m_sendReport and then closes the dialog,
 * so the caller runs exec() and afterwards asks sendReport().
 */
#include "CCrashDetectedDialog.h"

#include "CrashDialogStyle.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

// CustomizeWindowHint turns off the default title bar hints, so only the title and the close
// button named here are asked for.
CCrashDetectedDialog::CCrashDetectedDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
{
    setWindowTitle(tr("Lumevora – Unexpected Shutdown"));
    setFixedWidth(500);
    setMinimumHeight(450);
    setStyleSheet(crashDialogStyleSheet());

    QBoxLayout* layout = crashDialogLayout(this);

    auto* header = new QHBoxLayout;
    auto* icon = new QLabel(this);
    icon->setFixedSize(40, 40);
    icon->setAlignment(Qt::AlignCenter);
    icon->setStyleSheet(QStringLiteral("font-size: 28px;"));
    icon->setPixmap(QIcon(QStringLiteral(":/images/alertIcon.png")).pixmap(32, 32));
    auto* title = new QLabel(tr("The Lumevora was not closed properly"), this);
    // The object name lets a style sheet address this one label by id.
    title->setObjectName(QStringLiteral("title"));
    title->setWordWrap(true);
    header->addWidget(icon);
    header->addWidget(title, 1);
    layout->addLayout(header);

    layout->addWidget(crashDialogRule(this));

    // Each paragraph is translated on its own, and the blank lines between them stay outside the
    // translated texts.
    auto* body = new QLabel(
        tr("We detected that Lumevora was closed unexpectedly in the previous session.") +
            QStringLiteral("\n\n") +
            tr("Sending the error report helps us identify and fix the issue quickly, improving "
               "the experience for you and all users.") +
            QStringLiteral("\n\n") +
            tr("No personal information is collected without your consent."),
        this);
    body->setWordWrap(true);
    body->setStyleSheet(QStringLiteral("color: #bac2de; line-height: 1.5;"));
    layout->addWidget(body);

    auto* note = new QLabel(tr("Sending the report is very important to us."), this);
    note->setWordWrap(true);
    note->setStyleSheet(
        QStringLiteral("background-color: #2a2a3e; border-left: 3px solid #f38ba8;padding: 8px "
                       "12px; border-radius: 4px; color: #f2cdcd;"));
    layout->addWidget(note);
    // The height left over by the texts goes above the buttons, not into the labels' padding.
    layout->addStretch(1);
    layout->addSpacing(8);

    QPushButton* skip = crashDialogButton(tr("Don’t send now"), "secondary", this);
    QPushButton* send = crashDialogButton(tr("Send report"), "primary", this);
    addCrashDialogButtonRow(layout, skip, send);

    connect(send, &QPushButton::clicked, this, &CCrashDetectedDialog::onSendClicked);
    connect(skip, &QPushButton::clicked, this, &CCrashDetectedDialog::onSkipClicked);
}

// The flag is set before accept(), which ends exec() and lets the caller read it.
void CCrashDetectedDialog::onSendClicked()
{
    m_sendReport = true;
    accept();
}

// Closing the window by its title bar does not come through here; the flag then keeps its initial
// false, which gives the same answer.
void CCrashDetectedDialog::onSkipClicked()
{
    m_sendReport = false;
    reject();
}
