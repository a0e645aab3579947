#include "controls/host_calls.h"

#include "state/working_state.h"

#include <QApplication>
#include <QtDebug>

namespace vendora::controls {

namespace {
int g_beeps = 0;
} // namespace

void Beep()
{
    ++g_beeps;
    QApplication::beep();
}

int beepCount()
{
    return g_beeps;
}

bool sameText(const QString &a, const QString &b)
{
    if (auto &lib = ws().gCommonLibrary)
        return lib->comparestr(a, b) == 0;
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

void showHandlerError(const QString &description)
{
    // The message itself must not fail the handler a second time.
    try {
        if (auto &ui = ws().gHostUI) {
            ui->ShowSorryMsg(description, QStringLiteral("Error !"));
            return;
        }
    } catch (...) {
    }
    qWarning().noquote() << "Error !" << description;
}

} // namespace vendora::controls
