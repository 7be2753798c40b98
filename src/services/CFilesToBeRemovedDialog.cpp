/*
 * Shows the given paths as a list of checked items and deletes the files still checked once the
 * dialog is accepted. Rejecting it deletes nothing.
 */
#include "CFilesToBeRemovedDialog.h"

#include "ui_CFilesToBeRemovedDialog.h"

#include <QFile>

CFilesToBeRemovedDialog::CFilesToBeRemovedDialog(const QStringList& files, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::CFilesToBeRemovedDialog>())
{
    m_ui->setupUi(this); // also connects the accepted slot by name
    for (const QString& path : files) {
        // Giving the list as parent appends the item and makes the list its owner.
        auto* item = new QListWidgetItem(path, m_ui->listWidget);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
}

CFilesToBeRemovedDialog::~CFilesToBeRemovedDialog() = default;

QListWidget* CFilesToBeRemovedDialog::listWidget() const
{
    return m_ui->listWidget;
}

void CFilesToBeRemovedDialog::on_CFilesToBeRemovedDialog_accepted()
{
    for (int row = 0; row < m_ui->listWidget->count(); ++row) {
        const QListWidgetItem* item = m_ui->listWidget->item(row);
        if (item->checkState() != Qt::Checked)
            continue;
        // The item's text is the path itself, so changing how it is shown would change what is
        // deleted.
        const QString path = item->text();
        // A failed removal is only logged, and the loop goes on with the next file.
        const bool removed = QFile::remove(path);
        qDebug("removed [%s] result [%d]", path.toLocal8Bit().constData(), removed ? 1 : 0);
    }
}
