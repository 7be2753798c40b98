/*
 * Fills the form of the modal about box with the logo, the site link and the application's
 * version. The constructor does all the work, and the OK slot only closes the box.
 */
#include "CAboutBox.h"

#include "ui_CAboutBox.h"

#include "ProductSite.h"
#include "model/CLumevoraSettings.h"
#include "widgets/LineBreaks.h"

#include <QCoreApplication>

CAboutBox::CAboutBox(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::CAboutBox>())
{
    m_ui->setupUi(this);
    setModal(true);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowTitle(tr("About Lumevora"));

    m_ui->logoLabel->setPixmap(QPixmap(QStringLiteral(":images/logo.png")));
    m_ui->logoLabel->setAlignment(Qt::AlignCenter);

    // An address wider than the line shows its middle elided; the link, its tool tip and the
    // link's Copy keep it whole.
    const QString site = productSiteUrl(CLumevoraSettings::settingsFilePath()).toString();
    // The label's width is known only after setupUi; 10 pixels of it are kept free.
    const QString shown = m_ui->labelSite->fontMetrics().elidedText(site, Qt::ElideMiddle,
                                                                    m_ui->labelSite->width() - 10);
    m_ui->labelSite->setTextFormat(Qt::RichText);
    // Both texts go into one arg() call, because a second call would also replace a "%2" inside
    // the address, as in "%2F". They are escaped since the label parses them as HTML.
    m_ui->labelSite->setText(QStringLiteral("<a href=\"%1\" style=\"color: white\">%2</a>")
                                 .arg(site.toHtmlEscaped(), shown.toHtmlEscaped()));
    if (shown != site)
        m_ui->labelSite->setToolTip(wholeToolTip(site));
    m_ui->labelSite->setTextInteractionFlags(
        Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // The label opens the link itself, so no slot handles a click.
    m_ui->labelSite->setOpenExternalLinks(true);

    m_ui->versionLabel->setText(tr("Version ") + QCoreApplication::applicationVersion());
}

CAboutBox::~CAboutBox() = default;

void CAboutBox::on_okButton_clicked()
{
    close();
}
