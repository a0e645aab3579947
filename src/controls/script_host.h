#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

namespace vendora {

// The optional per-control script hooks. A screen may hand a control a script host; the control then calls
// procedures named after itself (ControlName + "_Click", "_KeyDown", "_Validate", ...), passing key values
// that the script may change, and reads a False result as a refusal. A script's errors are ignored by the
// caller. No engine runs script text here; the hooks are the protocol only.
class IScriptHost
{
public:
    virtual ~IScriptHost() = default;
    // Runs the procedure with the arguments, which it may change; its result (invalid when it gives none).
    virtual QVariant Run(const QString &procedure, QVariantList &args) = 0;
};

} // namespace vendora
