#include "tools/bones/CNewSkeletonDialog.h"

#include "canvas/CRenderArea.h"
#include "model/C2DMesh.h"
#include "model/CDrawn.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>

CNewSkeletonDialog::CNewSkeletonDialog(CRenderArea* canvas, QWidget* parent)
    : QDialog(parent), m_canvas(canvas)
{
    setObjectName(QStringLiteral("CNewSkeletonDialog"));
    resize(503, 219);
    setMinimumSize(503, 219);
    setMaximumSize(503, 219);
    setWindowTitle(tr("New Sketon"));

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("label_3"));
    picture->setGeometry(20, 30, 50, 51);
    picture->setPixmap(QPixmap(QStringLiteral(":/images/bonesCursor.png")));
    picture->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    auto* text = new QLabel(this);
    text->setObjectName(QStringLiteral("label"));
    text->setGeometry(80, 30, 401, 51);
    text->setWordWrap(true);
    text->setText(tr("Type a name to be used as a skeleton bone group name. After you create "
                     "your bones, each bone will have a group with is own name based on sketon "
                     "name."));

    auto* nameLabel = new QLabel(tr("Name"), this);
    nameLabel->setObjectName(QStringLiteral("label_2"));
    nameLabel->setGeometry(20, 100, 67, 17);

    m_nameLineEdit = new QLineEdit(this);
    m_nameLineEdit->setObjectName(QStringLiteral("nameLineEdit"));
    m_nameLineEdit->setGeometry(20, 120, 470, 25);

    auto* buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    buttons->setGeometry(10, 170, 481, 32);
    connect(buttons, &QDialogButtonBox::accepted, this, &CNewSkeletonDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CNewSkeletonDialog::reject);

    m_nameLineEdit->setText(uniqueName(QStringLiteral("Bone")));
    m_nameLineEdit->selectAll();
    m_nameLineEdit->setFocus();
}

QString CNewSkeletonDialog::name() const
{
    return m_nameLineEdit->text();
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
    m_nameLineEdit->setText(uniqueName(m_nameLineEdit->text()));
    QDialog::accept();
}

void CNewSkeletonDialog::reject()
{
    m_nameLineEdit->clear();
    QDialog::reject();
}
