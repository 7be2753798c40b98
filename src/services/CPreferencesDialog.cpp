#include "CPreferencesDialog.h"

#include "CAudioSettingsPanel.h"
#include "CGPUSettingsPanel.h"
#include "CGeneralSettingsPanel.h"
#include "CTabletPenSettingsPanel.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QScrollBar>
#include <QShowEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

const char* const DialogStyleSheet = "QListWidget { background-color: #888888; }\n"
                                     "QListWidget::item { color: #ffffff; "
                                     "background-color: transparent; }\n"
                                     "QFrame { background-color: #444444; }\n"
                                     "QLabel { background-color: transparent; }\n"
                                     "QCheckBox { background-color: transparent; "
                                     "font-weight: bold; }\n"
                                     "QRadioButton { background-color: transparent; "
                                     "font-weight: bold; }\n"
                                     "QGroupBox { background-color: transparent; }\n";

struct PageEntry
{
    const char* icon;
    const char* text;
};

// In the order of the pages in the stack.
const PageEntry PageEntries[] = {
    {":images/generalPreferences.png", QT_TRANSLATE_NOOP("CPreferencesDialog", "General")},
    {":images/gpuPreferences.png", QT_TRANSLATE_NOOP("CPreferencesDialog", "GPU")},
    {":images/audioPreferences.png", QT_TRANSLATE_NOOP("CPreferencesDialog", "Audio")},
    {":images/tabletPen.png", QT_TRANSLATE_NOOP("CPreferencesDialog", "Table/Pen")},
};

} // namespace

struct CPreferencesDialog::Form
{
    QVBoxLayout* verticalLayout = nullptr;
    QFrame* frame = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QListWidget* contentsWidget = nullptr;
    QStackedWidget* pagesWidget = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

    void setupUi(QDialog* dialog);
};

void CPreferencesDialog::Form::setupUi(QDialog* dialog)
{
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("CPreferencesDialog"));
    dialog->resize(757, 504);
    dialog->setMinimumSize(682, 504);
    dialog->setMaximumSize(1681, 1111);
    dialog->setStyleSheet(QString::fromLatin1(DialogStyleSheet));

    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(2);
    frame = new QFrame(dialog);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    horizontalLayout = new QHBoxLayout(frame);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    contentsWidget = new QListWidget(frame);
    contentsWidget->setObjectName(QStringLiteral("contentsWidget"));
    contentsWidget->setMaximumSize(121, 16777215);
    horizontalLayout->addWidget(contentsWidget);
    pagesWidget = new QStackedWidget(frame);
    pagesWidget->setObjectName(QStringLiteral("pagesWidget"));
    pagesWidget->setLineWidth(0);
    horizontalLayout->addWidget(pagesWidget);
    verticalLayout->addWidget(frame);

    buttonBox = new QDialogButtonBox(dialog);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    buttonBox->setMinimumSize(0, 30);
    buttonBox->setOrientation(Qt::Horizontal);
    buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttonBox->setStyleSheet(
        QStringLiteral("QPushButton\n{\n\theight: 20px;\n\tmax-height: 20px;\n}"));
    verticalLayout->addWidget(buttonBox);

    dialog->setWindowTitle(QCoreApplication::translate("CPreferencesDialog", "Dialog"));
    QObject::connect(buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    pagesWidget->setCurrentIndex(-1);
    QMetaObject::connectSlotsByName(dialog);
}

CPreferencesDialog::CPreferencesDialog(QWidget* parent, AudioOutputHooks audioHooks)
    : QDialog(parent), m_form(std::make_unique<Form>())
{
    m_form->setupUi(this);

    QListWidget* list = m_form->contentsWidget;
    list->setViewMode(QListView::IconMode);
    list->setIconSize(QSize(96, 84));
    list->setMovement(QListView::Static);
    list->setMaximumWidth(128);
    list->setSpacing(12);

    m_generalPage = new CGeneralSettingsPanel;
    m_gpuPage = new CGPUSettingsPanel;
    m_audioPage = new CAudioSettingsPanel(nullptr, std::move(audioHooks));
    m_tabletPenPage = new CTabletPenSettingsPanel;
    for (QWidget* page :
         {static_cast<QWidget*>(m_generalPage), static_cast<QWidget*>(m_gpuPage),
          static_cast<QWidget*>(m_audioPage), static_cast<QWidget*>(m_tabletPenPage)})
        m_form->pagesWidget->addWidget(page);

    createPageList();
    list->setCurrentRow(0);
    setWindowTitle(tr("Preferences"));
}

CPreferencesDialog::~CPreferencesDialog() = default;

void CPreferencesDialog::createPageList()
{
    for (const PageEntry& entry : PageEntries) {
        auto* item = new QListWidgetItem(m_form->contentsWidget);
        item->setIcon(QIcon(QString::fromLatin1(entry.icon)));
        item->setText(tr(entry.text));
        item->setTextAlignment(Qt::AlignHCenter);
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    }
    connect(m_form->contentsWidget, &QListWidget::currentItemChanged, this,
            &CPreferencesDialog::changePage);
}

void CPreferencesDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        growToShowEveryPageIcon();
}

// With larger fonts the four items need more than the dialog's first height, and the last one
// would open half hidden below the others.
void CPreferencesDialog::growToShowEveryPageIcon()
{
    m_form->contentsWidget->doItemsLayout();
    const int hidden = m_form->contentsWidget->verticalScrollBar()->maximum();
    if (hidden > 0)
        resize(width(), qMin(height() + hidden, maximumHeight()));
}

void CPreferencesDialog::changePage(QListWidgetItem* current, QListWidgetItem* previous)
{
    QListWidgetItem* item = current ? current : previous;
    if (!item)
        return;
    m_form->pagesWidget->setCurrentIndex(m_form->contentsWidget->row(item));
}

void CPreferencesDialog::on_CPreferencesDialog_accepted()
{
    // The general page saves the whole store, so the two pages before it reach the file too.
    m_tabletPenPage->apply();
    m_audioPage->apply();
    m_generalPage->apply();
    m_gpuPage->apply();
}
