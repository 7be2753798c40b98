// "Audio File Not Found": shown when an opened document's sound file is gone. It offers a file
// of the same name found beside the document, a file picked by hand, or going on without audio.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;

class CMissingAudioDialog : public QDialog
{
    Q_OBJECT
public:
    enum EChoice
    {
        ContinueWithoutAudio = 0,
        UseCandidate = 1,
        UseBrowsedFile = 2
    };

    // candidatePath may be empty: then only OK and Browse are offered.
    CMissingAudioDialog(const QString& missingPath, const QString& candidatePath, QWidget* parent);
    ~CMissingAudioDialog() override;

    [[nodiscard]] int choice() const { return m_choice; }
    [[nodiscard]] QString selectedPath() const { return m_selectedPath; }
    [[nodiscard]] QString messageText() const;

public slots:
    void onAcceptCandidate();
    void onBrowse();

protected:
    // The file chooser; a test replaces it.
    virtual QString chooseReplacement();

private:
    QString m_candidatePath;
    QString m_missingPath;
    int m_choice = ContinueWithoutAudio;
    QString m_selectedPath;
    QLabel* m_label = nullptr;
};
