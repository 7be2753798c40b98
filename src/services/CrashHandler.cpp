#include "services/CrashHandler.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QTextStream>

QString g_crashFolder;

namespace {

const char* const kLogPattern = "lumevoracrash_*.log";

QFileInfoList crashLogs(const QDir& folder, QDir::SortFlags sort)
{
    return folder.entryInfoList(QStringList{kLogPattern}, QDir::Files, sort);
}

} // namespace

bool hasCrashLogs(QString crashFolder)
{
    const QDir folder(crashFolder);
    if (crashFolder.isEmpty() || !folder.exists())
        return false;
    return !crashLogs(folder, QDir::Unsorted).isEmpty();
}

bool mergeCrashLogs(QString crashFolder, QString outputFile)
{
    const QDir folder(crashFolder);
    if (crashFolder.isEmpty() || !folder.exists()) {
        qDebug() << "Pasta não existe:" << crashFolder;
        return false;
    }
    const QFileInfoList logs = crashLogs(folder, QDir::Name);
    if (logs.isEmpty()) {
        qDebug() << "Nenhum arquivo encontrado.";
        return false;
    }
    QFile output(outputFile);
    if (!output.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::Truncate)) {
        qDebug() << "Erro ao abrir arquivo de saída:" << outputFile;
        return false;
    }
    QTextStream out(&output);
    out << "Windows Version" << '\n';
    out << "Version:" << QCoreApplication::applicationVersion() << '\n';
    for (const QFileInfo& log : logs) {
        QFile in(log.absoluteFilePath());
        if (!in.open(QIODevice::ReadOnly | QIODevice::Text)) {
            qDebug() << "Erro ao abrir:" << log.fileName();
            continue;
        }
        out << "===== " << log.fileName() << " =====" << '\n';
        out << QTextStream(&in).readAll();
        out << '\n' << '\n';
        in.close();
        in.remove();
    }
    out.flush();
    output.close();
    return output.error() == QFileDevice::NoError;
}
