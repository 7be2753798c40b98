// Lets the user choose one of the seven colour harmony schemes, with the colour rule of the
// rule scheme and the luma variant of the luminance-keeping one. "Apply" stores the choice.
#pragma once

#include <QDialog>
#include <QVector>

class QAbstractButton;
class QButtonGroup;
class QLabel;
class QRadioButton;
class QTabWidget;
class QVBoxLayout;

class CColorHarmonizerDialog : public QDialog
{
    Q_OBJECT
public:
    explicit CColorHarmonizerDialog(QWidget* parent);

    int scheme() const;
    int colorRule() const;
    int lumaVariant() const;

public slots:
    void on_mapToClosestPaletteColor_toggled(bool checked);
    void on_harmonizeColors_toggled(bool checked);
    void on_harmonizeByColorRules_toggled(bool checked);
    void on_harmonizeColorsWithPalette_toggled(bool checked);
    void on_harmonizeByColorWithPaletteSemblance_toggled(bool checked);
    void on_harmonizeByColorWithPaletteSemblanceLumem_toggled(bool checked);
    void on_harmonizeByColorWithPaletteRGB_toggled(bool checked);
    void on_cancelButton_clicked();
    void on_applyButton_clicked();

private:
    struct SchemeRow
    {
        int id;
        const char* name;
        const char* text;
        const char* icon;
        const char* explanationName;
        const char* explanation;
    };
    void buildForm();
    QWidget* createCurrentColoursTab();
    QWidget* createPaletteTab();
    void addScheme(QWidget* page, QVBoxLayout* layout, const SchemeRow& row);
    QWidget* addChoicePanel(QWidget* page, QButtonGroup* group,
                            const QVector<std::pair<int, const char*>>& buttons);
    void loadChoiceFromSettings();
    void storeChoiceInSettings();
    void updateExplanation();

    QTabWidget* tabWidget = nullptr;
    QButtonGroup* schemeGroup;
    QButtonGroup* colorRuleGroup;
    QButtonGroup* lumaVariantGroup;
    QVector<QLabel*> explanations;         // by scheme id
    QVector<QRadioButton*> schemeButtons;  // by scheme id
    QVector<QRadioButton*> ruleButtons;    // by rule id
    QVector<QRadioButton*> variantButtons; // by variant id
};
