/*
 * Offers a free name when the dialog opens and settles the final one on accept, so the caller
 * reads name() after the dialog has closed. Both steps go through uniqueName(), which tries names
 * against the document's groups with isNameFree().
 */
#include "tools/bones/CNewSkeletonDialog.h"

#include "base/BlankName.h"

#include "canvas/CRenderArea.h"
#include "model/C2DMesh.h"
#include "model/CDrawn.h"
#include "widgets/UiHelpers.h"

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
    // A group takes every prefix of its name: "Bone12" makes "Bone" and "Bone1" count as used,
    // while "Bone2" stays free.
    for (const C2DMesh* group : drawn->groups)
        if (group->name.startsWith(candidate, Qt::CaseSensitive))
            return false;
    return true;
}

QString CNewSkeletonDialog::uniqueName(const QString& base) const
{
    if (isNameFree(base))
        return base;
    // The number goes on the base itself, so the tries after "Bone" are "Bone1", "Bone2", "Bone3".
    for (int n = 1;; ++n) {
        const QString candidate = base + QString::number(n);
        if (isNameFree(candidate))
            return candidate;
    }
}

void CNewSkeletonDialog::accept()
{
    // An empty field means a skeleton without groups; one of only spaces would name them all
    // "   " or "   1".
    const QString typed = m_ui->nameLineEdit->text();
    if (!typed.isEmpty() && isBlankName(typed)) {
        tellBlankName(this, blankNameText(typed));
        m_ui->nameLineEdit->setFocus();
        return;
    }
    m_ui->nameLineEdit->setText(uniqueName(keptName(typed)));
    QDialog::accept();
}

void CNewSkeletonDialog::reject()
{
    // Cleared first, so that name() returns an empty string after a cancel.
    m_ui->nameLineEdit->clear();
    QDialog::reject();
}
