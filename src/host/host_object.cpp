#include "host/host_object.h"

#include <QHash>

namespace vendora::host {

namespace {
QHash<QString, Factory> &factories()
{
    static QHash<QString, Factory> f;
    return f;
}
} // namespace

void notSupported(const char *member)
{
    throw RuntimeError(438, QStringLiteral("Host"),
                       QStringLiteral("Object doesn't support this property or method (%1)").arg(QLatin1String(member)));
}

ObjectPtr Runtime::CreateObject(const QString &progId)
{
    auto it = factories().constFind(progId.toLower());
    if (it == factories().cend())
        throw RuntimeError(429, QStringLiteral("host::Runtime"),
                           QStringLiteral("ActiveX component can't create object (%1)").arg(progId));
    return (*it)();
}

void Runtime::Register(const QString &progId, Factory factory)
{
    factories().insert(progId.toLower(), std::move(factory));
}

void Runtime::Unregister(const QString &progId)
{
    factories().remove(progId.toLower());
}

void Runtime::Clear()
{
    factories().clear();
}

QString progId(qint16 hostVersion, const QString &className)
{
    return QStringLiteral("Tavo2L%1.%2").arg(hostVersion).arg(className);
}

} // namespace vendora::host
