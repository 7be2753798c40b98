// Fills the palette grid with colours taken from an image: a preview, the two ways of choosing
// colours, and the extraction running on its own thread with progress and cancel.
#pragma once

#include <QColor>
#include <QDialog>
#include <QVector>
#include <memory>

class CImageProcessorThread;
class QCheckBox;
class QDoubleSpinBox;
class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSlider;

class CPaletteImporterDialog : public QDialog
{
    Q_OBJECT
public:
    // `image` stays the caller's and must outlive the dialog.
    CPaletteImporterDialog(QImage* image, int colorCount, QWidget* parent);
    ~CPaletteImporterDialog() override;

    QVector<QColor> colors() const { return m_colors; }

public slots:
    void on_presenceRadio_toggled(bool checked);
    void on_rawRadio_toggled(bool checked);
    void on_ignoreSimilarColorsCheckbox_toggled(bool checked);
    void on_importButton_clicked();
    // Hides QDialog::done(int) on purpose: the end of a successful run.
    void done();
    void on_cancelButton_clicked();
    // A run that found no colour: says why and keeps the options open.
    void tellNoColourFound();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildForm();
    QFrame* createPreviewFrame();
    QFrame* createRawColoursFrame();
    QFrame* createPresentColoursFrame();
    QFrame* createPresenceThresholdFrame(QFrame* optionsFrame);
    QFrame* createSimilarityFrame(QFrame* optionsFrame);
    QFrame* createButtonsFrame();
    void updateOptionVisibility();
    void updatePreview();
    void startImport();
    void stopWorker();

    int colorCount;
    QImage* image;
    std::unique_ptr<CImageProcessorThread> worker;
    QVector<QColor> m_colors;

    QLabel* previewLabel = nullptr;
    QRadioButton* rawRadio = nullptr;
    QRadioButton* presenceRadio = nullptr;
    QFrame* colorPresenceFrame = nullptr;
    QFrame* colorSimilarityFrame = nullptr;
    QDoubleSpinBox* presencyThresholdSpinBox = nullptr;
    QCheckBox* ignoreSimilarColorsCheckbox = nullptr;
    QLabel* similarityLabel = nullptr;
    QSlider* similarityThresholdSlider = nullptr;
    QProgressBar* progressBar = nullptr;
};
