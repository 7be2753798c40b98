#include "tools/bones/CNewSkeletonDialog.h"

#include "canvas/CRenderArea.h"
#include "model/C2DMesh.h"
#include "model/CDrawn.h"

#include "ui_CNewSkeletonDialog.h"

CNewSkeletonDialog::CNewSkeletonDialog(CRenderArea* canvas, QWidget* parent)
    : QDialog(parent), m_canvas(canvas), m_ui(std::make_unique<Ui::CNewSkeletonDialog>())
{
    m_ui->setupUi(this);
    m_ui->nameLineEdit->setText(uniqueName(QStringLiteral("Bone")));
    m_ui->nameLineEdit->selectAll();
    m_ui->nameLineEdit->setFocus();
}

CNewSkeletonDialog::~CNewSkeletonDialog() = default;

QString CNewSkeletonDialog::name() const
{
    return m_ui->nameLineEdit->text();
}

bool CNewSkeletonDialog::isNameFree(const QString& candidate) const
{
    const CDrawn* drawn = m_canvas ? m_canvas->drawn : nullptr;
    if (!drawn)
        return true;
    for (const C2DMesh* group : drawn->groups)
        if (group->name.startsWith(candidate, Qt::CaseSensitive))
            return false;
    return true;
}

QString CNewSkeletonDialog::uniqueName(const QString& base) const
{
    if (isNameFree(base))
        return base;
    for (int n = 1;; ++n) {
        const QString candidate = base + QString::number(n);
        if (isNameFree(candidate))
            return candidate;
    }
}

void CNewSkeletonDialog::accept()
{
    m_ui->nameLineEdit->setText(uniqueName(m_ui->nameLineEdit->text()));
    QDialog::accept();
}

void CNewSkeletonDialog::reject()
{
    m_ui->nameLineEdit->clear();
    QDialog::reject();
}
