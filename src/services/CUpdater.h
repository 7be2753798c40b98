// Fetches the update descriptor, downloads the update file it names into the user's downloads
// folder with a progress dialog, and on the user's word starts it once its signature
// verifies. A one-shot object that deletes itself when the download ends or fails.
#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QFile;
class QNetworkReply;
class QProgressDialog;
class QWidget;

// What the updater needs of the rest of the program; the defaults serve a program without a
// main window.
struct CUpdaterHooks
{
    // The canvas, beside which the progress dialog appears; may be null.
    std::function<QWidget*()> canvas;
    // The save offer for a modified drawing; false cancels the install.
    std::function<bool()> offerToSave;
    // Whether the downloaded file may run, given the signature that the site published.
    std::function<bool(const QString& filePath, const QByteArray& signature)> verify;
    // Starts the program detached in `folder`; false when it could not be started.
    std::function<bool(const QString& program, const QString& folder)> launch;
    // Ends the application after a started install.
    std::function<void()> quit;
};

class CUpdater : public QObject
{
    Q_OBJECT
public:
    explicit CUpdater(QObject* parent);
    ~CUpdater() override;

    static CUpdaterHooks& hooks();

    void checkForUpdates();
    // `fileName` is a decoded path under the site's root, as checkedUpdatePath gives it.
    void downloadUpdate(QString fileName);
    void installUpdate(QString filePath);

    // The descriptor's "windows" value, percent-decoded once, when it is a relative path that
    // stays under the site's root (no "..", no scheme, host or leading "/"); else empty.
    static QString checkedUpdatePath(const QString& value);
    // Whether a decoded path names a file under the site's root: no folder, ".." or ".".
    static bool isSafeUpdatePath(const QString& path);

public slots:
    void onJsonDownloaded();
    void onUpdateDownloaded();
    void onDownloadProgress(qlonglong received, qlonglong total);

private slots:
    void onSignatureDownloaded();

private:
    void showCriticalBox(const QString& title, const QString& text);
    void createProgressDialog();
    void placeProgressDialog();
    void onProgressCanceled();
    // Closes and releases the progress dialog, which must not reach the cancel handling then.
    void disposeProgressDialog();
    void fetchSignature();
    void askToInstall();

    bool m_cancelled = false;
    bool m_descriptorTooLarge = false;
    QWidget* m_parentWidget = nullptr;
    QNetworkAccessManager m_manager;
    QProgressDialog* m_progressDialog = nullptr;
    QFile* m_downloadFile = nullptr;
    QPointer<QNetworkReply> m_updateReply;
    QString m_updatePath;
    QString m_downloadedFilePath;
    QByteArray m_signature;
};
