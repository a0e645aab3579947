#pragma once

#include "runtime/runtime_error.h"

#include <QString>

#include <exception>

// What the controls and screens ask of the host in one place: the beep, text comparison, and the error
// message of a handler that failed.
namespace vendora::controls {

// The one beep of the add-on (a refused key, a failed entry). Counted, so tests can see it.
void Beep();
int beepCount();

// The host's comparestr of two texts (trimmed, without regard to case); without a host library, the same
// rule here.
bool sameText(const QString &a, const QString &b);

// Shows a handler's failure under "Error !" through the host's message object.
void showHandlerError(const QString &description);

// Runs a screen or control handler so that no error leaves it: a failure is shown under "Error !" and the
// screen stays as it was. Every key, click, command, timer and validation handler runs through here, as
// Qt's event loop must never see an exception. True when the body ran through.
template<typename F>
bool guarded(F &&body)
{
    try {
        body();
        return true;
    } catch (const RuntimeError &e) {
        showHandlerError(e.description());
    } catch (const std::exception &e) {
        showHandlerError(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        showHandlerError(QStringLiteral("Unexpected error."));
    }
    return false;
}

} // namespace vendora::controls
