/*
 * Lets the user choose how palette colours are taken from a picture, then runs a
 * CImageProcessorThread with those settings. The constructor builds the form in code and connects
 * slots by object name. startImport copies the picture and options into the worker, whose queued
 * signals come back to this dialog: colours are stored in m_colors and done accepts, while an
 * empty list leads to tellNoColourFound and leaves the dialog open. A worker that is set blocks a
 * second import; stopWorker clears it after an empty result, on cancel and on destruction.
 */
#include "colour/CPaletteImporterDialog.h"

#include "base/ImageHelpers.h"
#include "colour/CImageProcessorThread.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

namespace {

// The #name selector limits the background to this frame, so child widgets do not take it over. A
// null background leaves the frame unstyled.
QFrame* namedFrame(QWidget* parent, const char* name, const char* background)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    if (background)
        frame->setStyleSheet(QString("QFrame#%1 { background-color: %2; }").arg(name, background));
    return frame;
}

QLabel* wrappedLabel(QWidget* parent, const char* name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    return label;
}

} // namespace

// The picture is kept as a pointer and read again on resizes and on import, so it must outlive the
// dialog; null is accepted.
CPaletteImporterDialog::CPaletteImporterDialog(QImage* image, int colorCount, QWidget* parent)
    : QDialog(parent), colorCount(colorCount), image(image)
{
    buildForm();
    progressBar->hide();
    setWindowTitle(tr("Palette Importer"));
    // Ignored keeps the pixmap's size out of the layout. Otherwise each scaled preview would
    // change the label's size hint, and with it the size that the next preview is fitted to.
    previewLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    previewLabel->setAlignment(Qt::AlignCenter);
    // The radio buttons sit in different frames, and Qt's automatic exclusivity works only among
    // siblings, so a group ties them together.
    auto* group = new QButtonGroup(this);
    group->addButton(rawRadio);
    group->addButton(presenceRadio);
    group->setExclusive(true);
    updateOptionVisibility();
    // Lays the form out now, so that the first updatePreview finds a real label size.
    layout()->activate();
    updatePreview();
    // The layout gives the preview its height after the dialog's own resize: follow it.
    previewLabel->installEventFilter(this);
}

bool CPaletteImporterDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Only watches: the event still goes on to the base class and is not swallowed here.
    if (watched == previewLabel && event->type() == QEvent::Resize)
        updatePreview();
    return QDialog::eventFilter(watched, event);
}

CPaletteImporterDialog::~CPaletteImporterDialog()
{
    stopWorker();
}

// Order matters: the create methods fill the member pointers, and connectSlotsByName comes last
// because it finds only children that exist. Until then setChecked and setValue trigger no slot
// here, so updateOptionVisibility cannot run on widgets not yet created.
void CPaletteImporterDialog::buildForm()
{
    setObjectName("CPaletteImporterDialog");
    resize(596, 517);
    setMaximumSize(640, QWIDGETSIZE_MAX);
    setStyleSheet("QRadioButton { font-weight: bold; }"
                  "QRadioButton::indicator { width: 12px; height: 12px; border-radius: 8px;"
                  " border: 2px solid black; background: qradialgradient(cx:0.5, cy:0.5,"
                  " radius:0.5, fx:0.5, fy:0.5, stop:0 black, stop:1 white); }"
                  "QRadioButton::indicator:checked { background: white; }");
    auto* main = new QVBoxLayout(this);
    // The only row with a stretch factor, so extra height goes to the preview.
    main->addWidget(createPreviewFrame(), 1);
    main->addWidget(createRawColoursFrame());
    main->addWidget(createPresentColoursFrame());
    main->addWidget(createButtonsFrame());
    // Pairs slots with objects by name, such as on_rawRadio_toggled with the object rawRadio, so
    // renaming an object breaks its connection.
    QMetaObject::connectSlotsByName(this);
}

QFrame* CPaletteImporterDialog::createPreviewFrame()
{
    QFrame* previewFrame = namedFrame(this, "frame_5", "rgb(85, 87, 83)");
    previewFrame->setFrameShape(QFrame::StyledPanel);
    previewFrame->setFrameShadow(QFrame::Raised);
    // The label asks for no room of its own, so this minimum keeps the preview from shrinking
    // away.
    previewFrame->setMinimumHeight(150);
    auto* previewLayout = new QVBoxLayout(previewFrame);
    previewLayout->setSpacing(1);
    previewLayout->setContentsMargins(3, 3, 3, 3);
    auto* previewTitle = new QLabel("<b>" + tr("Preview") + "</b>", previewFrame);
    previewTitle->setObjectName("label_4");
    previewLabel = new QLabel(previewFrame);
    previewLabel->setObjectName("previewLabel");
    previewLayout->addWidget(previewTitle);
    previewLayout->addWidget(previewLabel, 1);
    return previewFrame;
}

QFrame* CPaletteImporterDialog::createRawColoursFrame()
{
    QFrame* rawFrame = namedFrame(this, "frame", "rgb(85, 87, 83)");
    auto* rawLayout = new QVBoxLayout(rawFrame);
    rawRadio = new QRadioButton(tr("Raw colors from image"), rawFrame);
    rawRadio->setObjectName("rawRadio");
    rawLayout->addWidget(rawRadio);
    rawLayout->addWidget(wrappedLabel(
        rawFrame, "label_2",
        tr("With this option selected, any color found in the image will be loaded into "
           "Lumevora's color palette until the palette is full.")));
    return rawFrame;
}

// The most present colours, with the presence threshold and the similarity filter beside it.
QFrame* CPaletteImporterDialog::createPresentColoursFrame()
{
    QFrame* presenceFrame = namedFrame(this, "frame_2", "rgb(85, 87, 83)");
    auto* presenceLayout = new QVBoxLayout(presenceFrame);
    presenceRadio = new QRadioButton(tr("The most present colors in the image"), presenceFrame);
    presenceRadio->setObjectName("presenceRadio");
    presenceRadio->setChecked(true);
    presenceLayout->addWidget(presenceRadio);
    presenceLayout->addWidget(wrappedLabel(
        presenceFrame, "label_3",
        tr("With this option, Lumevora will find the most present colors in the image and load "
           "them into the color palette. There is also the possibility to ignore colors that are "
           "too similar to an already processed color during loading.")));
    QFrame* optionsFrame = namedFrame(presenceFrame, "frame_4", nullptr);
    auto* optionsLayout = new QHBoxLayout(optionsFrame);
    optionsLayout->addWidget(createPresenceThresholdFrame(optionsFrame));
    optionsLayout->addWidget(createSimilarityFrame(optionsFrame));
    presenceLayout->addWidget(optionsFrame);
    return presenceFrame;
}

QFrame* CPaletteImporterDialog::createPresenceThresholdFrame(QFrame* optionsFrame)
{
    colorPresenceFrame = namedFrame(optionsFrame, "colorPresenceFrame", "rgb(46, 52, 54)");
    auto* presenceForm = new QFormLayout(colorPresenceFrame);
    presenceForm->setSpacing(2);
    auto* thresholdLabel =
        new QLabel(tr("Threshold of presence for each color in the image"), colorPresenceFrame);
    thresholdLabel->setObjectName("label");
    thresholdLabel->setWordWrap(true);
    presencyThresholdSpinBox = new QDoubleSpinBox(colorPresenceFrame);
    presencyThresholdSpinBox->setObjectName("presencyThresholdSpinBox");
    presencyThresholdSpinBox->setSuffix(tr("  % present"));
    presencyThresholdSpinBox->setRange(0, 100);
    presencyThresholdSpinBox->setDecimals(2);
    // In percent: startImport divides by 100, so 0.02 becomes 0.0002, the worker's own default.
    presencyThresholdSpinBox->setValue(0.02);
    presenceForm->addRow(thresholdLabel);
    presenceForm->addRow(presencyThresholdSpinBox);
    auto* spacerLabel = new QLabel(colorPresenceFrame);
    spacerLabel->setObjectName("label_5");
    presenceForm->addRow(spacerLabel);
    return colorPresenceFrame;
}

QFrame* CPaletteImporterDialog::createSimilarityFrame(QFrame* optionsFrame)
{
    colorSimilarityFrame = namedFrame(optionsFrame, "colorSimilarityFrame", "rgb(46, 52, 54)");
    auto* similarityForm = new QFormLayout(colorSimilarityFrame);
    ignoreSimilarColorsCheckbox = new QCheckBox(tr("Ignore similar colors"), colorSimilarityFrame);
    ignoreSimilarColorsCheckbox->setObjectName("ignoreSimilarColorsCheckbox");
    similarityLabel = new QLabel(tr("Similarity threshold"), colorSimilarityFrame);
    similarityLabel->setObjectName("similarityLabel");
    similarityThresholdSlider = new QSlider(Qt::Horizontal, colorSimilarityFrame);
    similarityThresholdSlider->setObjectName("similarityThresholdSlider");
    // Becomes the largest RGB distance that still merges; 0 merges only colours that are equal but
    // for their alpha.
    similarityThresholdSlider->setRange(0, 99);
    similarityThresholdSlider->setValue(30);
    similarityForm->addRow(ignoreSimilarColorsCheckbox);
    similarityForm->addRow(similarityLabel);
    similarityForm->addRow(similarityThresholdSlider);
    return colorSimilarityFrame;
}

QFrame* CPaletteImporterDialog::createButtonsFrame()
{
    QFrame* buttonsFrame = namedFrame(this, "frame_3", nullptr);
    auto* buttons = new QHBoxLayout(buttonsFrame);
    buttons->addStretch(1);
    progressBar = new QProgressBar(buttonsFrame);
    progressBar->setObjectName("progressBar");
    progressBar->setValue(0);
    buttons->addWidget(progressBar);
    auto* cancel = new QPushButton(tr("Cancel"), buttonsFrame);
    cancel->setObjectName("cancelButton");
    buttons->addWidget(cancel);
    auto* import = new QPushButton(tr("Import"), buttonsFrame);
    import->setObjectName("importButton");
    buttons->addWidget(import);
    return buttonsFrame;
}

// Works everything out from the present state, so it may run twice when checking one radio button
// unchecks the other. The similarity label and slider need both the presence mode and the ticked
// box.
void CPaletteImporterDialog::updateOptionVisibility()
{
    const bool raw = rawRadio->isChecked();
    colorPresenceFrame->setVisible(!raw);
    colorSimilarityFrame->setVisible(!raw);
    const bool similar = ignoreSimilarColorsCheckbox->isChecked();
    similarityLabel->setVisible(!raw && similar);
    similarityThresholdSlider->setVisible(!raw && similar);
}

void CPaletteImporterDialog::updatePreview()
{
    // Scaled to the label's height alone, a wide picture became a preview of millions of pixels
    // across: the preview fits the label both ways.
    if (!image || image->isNull())
        return;
    // Scales from the full picture each time, so repeated resizing does not degrade the preview.
    previewLabel->setPixmap(QPixmap::fromImage(scaledToFit(*image, previewLabel->size())));
}

void CPaletteImporterDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    updatePreview();
}

void CPaletteImporterDialog::on_presenceRadio_toggled(bool)
{
    updateOptionVisibility();
}

void CPaletteImporterDialog::on_rawRadio_toggled(bool)
{
    updateOptionVisibility();
}

void CPaletteImporterDialog::on_ignoreSimilarColorsCheckbox_toggled(bool)
{
    updateOptionVisibility();
}

void CPaletteImporterDialog::on_importButton_clicked()
{
    startImport();
}

void CPaletteImporterDialog::startImport()
{
    // worker stays set after its run ends, until stopWorker releases it, so further clicks do
    // nothing while a scan is under way or its result is still to be handled.
    if (worker)
        return;
    worker = std::make_unique<CImageProcessorThread>();
    worker->colorCount = colorCount;
    // A deep copy, so the worker shares no pixel data with the caller's picture. Without a picture
    // the null image has no pixels, and the run ends in tellNoColourFound.
    worker->image = image ? image->copy() : QImage();
    worker->rawColors = rawRadio->isChecked();
    worker->presenceThreshold = presencyThresholdSpinBox->value() / 100.0;
    worker->ignoreSimilarColors = ignoreSimilarColorsCheckbox->isChecked();
    worker->similarityThreshold = similarityThresholdSlider->value();
    worker->cancelRequested = false;
    // Turns null if the bar is destroyed, so a late queued value is dropped.
    QPointer<QProgressBar> bar(progressBar);
    connect(
        worker.get(), &CImageProcessorThread::progress, this,
        [bar](int value) {
            if (bar)
                bar->setValue(value);
        },
        Qt::QueuedConnection);
    // This is the worker's own finished signal with the colours, not the one of QThread. Queued,
    // so the lambda runs in the dialog's thread and sets m_colors there.
    connect(
        worker.get(), &CImageProcessorThread::finished, this,
        [this](QVector<QColor> found) {
            m_colors = found;
            // Called by name, so both must stay slots or invokable methods. Queued, so this
            // handler has returned before tellNoColourFound calls stopWorker and disconnects the
            // worker.
            QMetaObject::invokeMethod(this, found.isEmpty() ? "tellNoColourFound" : "done",
                                      Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
    progressBar->show();
    worker->start(QThread::InheritPriority);
}

// Separate from QDialog::done(int): the call by name passes no argument and so picks this one.
// m_colors is already filled by then.
void CPaletteImporterDialog::done()
{
    setEnabled(true);
    accept();
}

void CPaletteImporterDialog::tellNoColourFound()
{
    // Clears worker, or startImport would refuse the next try.
    stopWorker();
    progressBar->hide();
    progressBar->setValue(0);
    // The options stay open for another try: a noisy picture may hold no colour often enough.
    const QString why =
        rawRadio->isChecked()
            ? tr("This picture has no pixel to take a colour from.")
            : tr("No colour of this picture is present in enough of its pixels to reach the "
                 "presence threshold. Lower the threshold, or choose \"Raw colors from image\".");
    QMessageBox::information(this, tr("Palette Importer"),
                             tr("No colour was found for the palette.") + QLatin1Char(' ') + why);
}

// Gives up ownership without waiting: the thread object is deleted later through the event loop.
// Does nothing when there is no worker, so repeated calls are fine.
void CPaletteImporterDialog::stopWorker()
{
    if (!worker)
        return;
    worker->cancelRequested = true;
    // Signals emitted from here on no longer reach the dialog; otherwise the empty list of a
    // cancelled raw run would bring up the no-colour message.
    worker->disconnect(this);
    // A large picture's colour tables take seconds to free once the run stops: the worker is
    // disposed of when it has ended, not waited for here, so the window answers at once.
    CImageProcessorThread* stopping = worker.release();
    // Names QThread::finished explicitly because the worker hides it with its own signal, which a
    // cancelled counting run does not emit. The deletion happens in the thread the worker object
    // belongs to, not in the run itself.
    connect(stopping, &QThread::finished, stopping, &QObject::deleteLater);
    // The run may have ended before the connect, and its signal is then gone. If both paths call
    // deleteLater, the object is still deleted only once.
    if (stopping->isFinished())
        stopping->deleteLater();
}

void CPaletteImporterDialog::on_cancelButton_clicked()
{
    // Rejecting only closes the dialog; without this the scan would go on until the destructor
    // stops it.
    stopWorker();
    reject();
}
