#include "services/error_log.h"

#include "state/secrets.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMutex>
#include <QStringEncoder>

#include <dlfcn.h>

namespace vendora::services {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QMutex &folderMutex()
{
    static QMutex m;
    return m;
}

QString &folderOverride()
{
    static QString folder;
    return folder;
}

// The folder of the module this code was linked into: the shared object when the add-on is loaded as
// one, else the program itself.
QString moduleFolder()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void *>(&moduleFolder), &info) != 0 && info.dli_fname) {
        const QFileInfo file(QString::fromLocal8Bit(info.dli_fname));
        if (file.isAbsolute() && file.exists())
            return file.absolutePath();
    }
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

enum class LogEncoding { Utf16LE, Utf16BE, Utf8 };

// The encoding the file already has, so that an entry never switches it half-way: a file made here starts
// with the UTF-16 little-endian byte-order mark; a file without one (written by hand or another tool) is
// taken as UTF-8.
LogEncoding encodingOf(QFile &file)
{
    const QByteArray head = file.peek(2);
    if (head == QByteArray("\xFF\xFE", 2))
        return LogEncoding::Utf16LE;
    if (head == QByteArray("\xFE\xFF", 2))
        return LogEncoding::Utf16BE;
    return LogEncoding::Utf8;
}

QByteArray encoded(const QString &text, LogEncoding encoding)
{
    switch (encoding) {
    case LogEncoding::Utf16LE: {
        QStringEncoder enc(QStringConverter::Utf16LE);
        return enc(text);
    }
    case LogEncoding::Utf16BE: {
        QStringEncoder enc(QStringConverter::Utf16BE);
        return enc(text);
    }
    case LogEncoding::Utf8:
        break;
    }
    return text.toUtf8();
}

// Appends text to the log, creating it (with its byte-order mark) when missing or empty. False when the
// file cannot be opened or written.
bool appendToLog(const QString &text)
{
    QFile file(CCommonFunctions::ErrorLogPath());
    if (!file.open(QIODevice::ReadWrite))
        return false;
    QByteArray bytes;
    if (file.size() == 0) {
        bytes = QByteArray("\xFF\xFE", 2) + encoded(text, LogEncoding::Utf16LE);
    } else {
        bytes = encoded(text, encodingOf(file));
    }
    // The log is not trimmed at any size: an entry is evidence the user may send to support.
    if (!file.seek(file.size()))
        return false;
    return file.write(bytes) == bytes.size();
}

} // namespace

QString addOnFolder()
{
    {
        QMutexLocker lock(&folderMutex());
        if (!folderOverride().isEmpty())
            return folderOverride();
    }
    static const QString folder = moduleFolder();
    return folder;
}

QString setAddOnFolder(const QString &folder)
{
    QMutexLocker lock(&folderMutex());
    QString previous = folderOverride();
    folderOverride() = folder;
    return previous;
}

QString generalDateTimeText(const QDateTime &when)
{
    return QLocale::system().toString(when.date(), QLocale::ShortFormat) + QLatin1Char(' ')
           + when.time().toString(QStringLiteral("HH:mm:ss"));
}

} // namespace vendora::services

namespace vendora::CCommonFunctions {

QString ErrorLogPath()
{
    return QDir(services::addOnFolder()).filePath(services::kErrorLogFileName);
}

void LogError(const QString &ErrStr)
{
    try {
        const QString entry = services::generalDateTimeText(QDateTime::currentDateTime()) + QStringLiteral(" ; ")
                              + services::kCrLf + services::withoutSecrets(ErrStr) + services::kCrLf
                              + services::kCrLf;
        services::appendToLog(entry);
    } catch (...) {
        // Logging never fails its caller.
    }
}

void CreateErrorLogIfNotExist()
{
    try {
        QFile file(ErrorLogPath());
        if (file.exists())
            return;
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            file.write("\xFF\xFE", 2);
    } catch (...) {
    }
}

} // namespace vendora::CCommonFunctions
