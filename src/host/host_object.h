#pragma once

#include "runtime/collection.h"
#include "runtime/runtime_error.h"

#include <QString>

#include <any>
#include <functional>
#include <memory>

namespace vendora::host {

// Every object the host hands out by ProgID. Members are late-bound in the host's own world: a member the
// object does not have raises 438, as a late-bound call to a missing member does.
class Object
{
public:
    virtual ~Object() = default;
};

[[noreturn]] void notSupported(const char *member);

using ObjectPtr = std::shared_ptr<Object>;
using Factory = std::function<ObjectPtr()>;

// Creates host objects by ProgID ("Tavo2L" + host version + ".CCompany" and the rest). The host program
// registers its factories; an unknown ProgID raises 429, as creating an unregistered class does.
class Runtime
{
public:
    static ObjectPtr CreateObject(const QString &progId);
    static void Register(const QString &progId, Factory factory);
    static void Unregister(const QString &progId);
    static void Clear();

    template<typename T>
    static std::shared_ptr<T> Create(const QString &progId)
    {
        auto obj = std::dynamic_pointer_cast<T>(CreateObject(progId));
        if (!obj)
            throw RuntimeError(vendora::ErrorNumber::TypeMismatch, QStringLiteral("host::Runtime"),
                               QStringLiteral("Type mismatch (%1)").arg(progId));
        return obj;
    }
};

// "Tavo2L" + version + "." + class name.
QString progId(qint16 hostVersion, const QString &className);

// The items the host passes to the add-on's activation, by position (database objects, kind, host objects,
// version, flags). Each item keeps its own type.
using ActivationItems = Collection<std::any>;

} // namespace vendora::host
