#pragma once

#include "platform/http/request.h"

#include <QString>

#include <optional>

// The download object: fetches an address's bytes with a GET and keeps them as a file.
namespace vendora::http {

struct DownloadResult
{
    bool saved = false; // true when the reply was 200 and the file is in place
    int status = 0;
    QString statusText;
};

// GETs url with the simpler request object (createSimpleRequest, so tests can replace it). On status 200
// the body is written to a temporary file in the target's folder and moved over filePath only once it is
// complete, replacing any file there; on any other status nothing is written. A transport failure (an
// interrupted transfer included) or a file that cannot be written raises RuntimeError and leaves no file
// behind, and an existing file at filePath unchanged. limits, when given, replace the request's default
// time-outs; a file larger than maxBytes is not taken (ReplyTooLarge).
DownloadResult downloadToFile(const QString &url, const QString &filePath,
                              const std::optional<Timeouts> &limits = std::nullopt,
                              qint64 maxBytes = DefaultMaxReplyBytes);

} // namespace vendora::http
