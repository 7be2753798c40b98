// Offers to send the merged crash report at start-up and uploads it to the product's web site
// as a multipart form ("info": the user's details as JSON, "dump": the report file).
#pragma once

#include <QObject>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;
class QWidget;

class CCrashReporter : public QObject
{
    Q_OBJECT
public:
    CCrashReporter(QString dumpFilePath, QObject* parent);

    // Runs the two dialogs modally; true when the report was posted, false when the user
    // declined at either dialog.
    bool runCrashReportFlow(QWidget* parent);
    // Builds and posts the request; the outcome arrives through uploadFinished.
    void postCrashReport(QString name, QString email, QString description);

    // The compact JSON of the "info" part.
    static QByteArray infoJson(const QString& name, const QString& email,
                               const QString& description);

signals:
    // Once per posted report: true and "OK", or false and the failure's words.
    void uploadFinished(bool ok, QString message);

public slots:
    void onReplyFinished(QNetworkReply* reply);

private:
    QString m_dumpFilePath;
    QNetworkAccessManager* m_networkManager = nullptr;
};
