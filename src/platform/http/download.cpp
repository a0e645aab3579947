#include "platform/http/download.h"

#include "platform/http/request.h"

#include <QSaveFile>

namespace vendora::http {

DownloadResult downloadToFile(const QString &url, const QString &filePath, const std::optional<Timeouts> &limits,
                              qint64 maxBytes)
{
    std::unique_ptr<Request> request = createSimpleRequest();
    request->Open(QStringLiteral("GET"), url);
    if (limits)
        applyTimeouts(*request, *limits);
    request->SetMaxReplySize(maxBytes);
    request->Send();

    DownloadResult result;
    result.status = request->Status();
    result.statusText = request->StatusText();
    if (result.status != 200)
        return result;

    // QSaveFile writes beside the target and renames over it on commit; a failed write removes the
    // temporary file, so a half-written file never takes the target's name.
    QSaveFile file(filePath);
    const QByteArray body = request->ResponseBody();
    if (!file.open(QIODevice::WriteOnly) || file.write(body) != body.size() || !file.commit()) {
        throw RuntimeError(75 /* path/file access error */, QStringLiteral("Download"),
                           QStringLiteral("The file \"%1\" could not be written: %2").arg(filePath, file.errorString()));
    }
    result.saved = true;
    return result;
}

} // namespace vendora::http
