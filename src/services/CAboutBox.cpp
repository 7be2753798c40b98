#include "CAboutBox.h"

#include "ui_CAboutBox.h"

#include "ProductSite.h"
#include "model/CLumevoraSettings.h"

#include <QCoreApplication>

CAboutBox::CAboutBox(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::CAboutBox>())
{
    m_ui->setupUi(this);
    setModal(true);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowTitle(tr("About Lumevora"));

    m_ui->logoLabel->setPixmap(QPixmap(QStringLiteral(":images/logo.png")));
    m_ui->logoLabel->setAlignment(Qt::AlignCenter);

    const QString site =
        productSiteUrl(CLumevoraSettings::settingsFilePath()).toString().toHtmlEscaped();
    m_ui->labelSite->setTextFormat(Qt::RichText);
    m_ui->labelSite->setText(
        QStringLiteral("<a href=\"%1\" style=\"color: white\">%1</a>").arg(site));
    m_ui->labelSite->setTextInteractionFlags(
        Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    m_ui->labelSite->setOpenExternalLinks(true);

    m_ui->versionLabel->setText(tr("Version ") + QCoreApplication::applicationVersion());
}

CAboutBox::~CAboutBox() = default;

void CAboutBox::on_okButton_clicked()
{
    close();
}
