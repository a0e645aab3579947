#pragma once

// What the record XML fuzz targets share: the stand-in host's library and its message object in the
// scripted mode (which records the boxes instead of showing them), made once and put in the working state,
// and the checks on what a conversion showed.

#include "state/working_state.h"
#include "tavo/host_objects.h"
#include "tavo/standin_host_ui.h"

#include <QString>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace vendora::fuzz {

[[noreturn]] inline void fault(const char *what, const QString &detail = QString())
{
    std::fprintf(stderr, "fuzz: %s %s\n", what, detail.left(400).toUtf8().constData());
    std::abort();
}

struct Host
{
    std::shared_ptr<standin::StandinCommonLibrary> lib;
    std::shared_ptr<standin::StandinHostUI> ui;
};

// The host's library and message object. The library's record XML members need no company, so neither
// gets one.
inline Host &theHost()
{
    static Host h = [] {
        Host made;
        made.lib = std::make_shared<standin::StandinCommonLibrary>(nullptr);
        made.ui = std::make_shared<standin::StandinHostUI>(nullptr, standin::StandinHostUI::Mode::Scripted);
        ws().gCommonLibrary = made.lib;
        ws().gHostUI = made.ui;
        return made;
    }();
    return h;
}

// The boxes shown since the last call: each must be the run-time error box. Returns whether there was one.
inline bool takeBoxes(const char *conversion)
{
    standin::StandinHostUI &ui = *theHost().ui;
    if (!ui.failures().isEmpty())
        fault("a conversion asked a question", ui.failures().first());
    bool any = false;
    for (const auto &s : ui.shown()) {
        if (s.member != u"MsgBox" || !s.text.startsWith(u"Run Time Error-"))
            fault(conversion, QStringLiteral("showed another box: ") + s.member + u' ' + s.text);
        any = true;
    }
    ui.clearRecords();
    return any;
}

// Where two texts part: a little of each from just before the first difference.
inline QString difference(const QString &a, const QString &b)
{
    qsizetype at = 0;
    while (at < a.size() && at < b.size() && a.at(at) == b.at(at))
        ++at;
    const qsizetype from = qMax<qsizetype>(0, at - 40);
    return QStringLiteral("first: ...%1 then: ...%2").arg(a.mid(from, 120), b.mid(from, 120));
}

} // namespace vendora::fuzz
