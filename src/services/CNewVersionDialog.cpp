#include "CNewVersionDialog.h"

#include "ui_CNewVersionDialog.h"

#include "CUpdater.h"

#include <QCloseEvent>
#include <QCoreApplication>

CNewVersionDialog::CNewVersionDialog(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::CNewVersionDialog>())
{
    m_ui->setupUi(this);
    m_ui->versionLabel->setTextFormat(Qt::PlainText);
}

CNewVersionDialog::~CNewVersionDialog() = default;

QLabel* CNewVersionDialog::versionLabel() const
{
    return m_ui->versionLabel;
}

QLabel* CNewVersionDialog::messageLabel() const
{
    return m_ui->messageLabel;
}

void CNewVersionDialog::closeEvent(QCloseEvent* event)
{
    deleteLater();
    event->accept();
}

void CNewVersionDialog::on_downloadButton_clicked()
{
    // The updater outlives the dialog: it belongs to the window the dialog was shown over.
    auto* updater = new CUpdater(parent());
    updater->checkForUpdates();
    close();
}

void CNewVersionDialog::on_CancelButton_clicked()
{
    close();
}

void showNewVersionDialog(QString newVersion, QWidget* parent)
{
    const QString current = QCoreApplication::applicationVersion();
    if (newVersion.isEmpty() || newVersion == current)
        return;
    auto* dialog = new CNewVersionDialog(parent);
    dialog->versionLabel()->setText(CNewVersionDialog::tr("New version: ") + newVersion);
    dialog->messageLabel()->setText(
        QStringLiteral("Your Lumevora current version is <b>") + current.toHtmlEscaped() +
        QStringLiteral("</b>. But, there is a new Lumevora version, <b>") +
        newVersion.toHtmlEscaped() +
        QStringLiteral("</b> , available for download at Lumevora site. It's always better to "
                       "keep yourself updated with last version, cause there is always some bug "
                       "fixes and software improvements that you can really enjoy."));
    dialog->exec();
}
