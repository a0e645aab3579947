#include "settings.h"

#include <QHash>
#include <QStandardPaths>

namespace vendora::standin {

HostSettings::HostSettings() : HostSettings(defaultPath()) {}

HostSettings::HostSettings(const QString &iniPath) : m_file(std::make_unique<QSettings>(iniPath, QSettings::IniFormat)) {}

QString HostSettings::defaultPath()
{
    const QString fromEnv = qEnvironmentVariable("VENDORA_SETTINGS");
    if (!fromEnv.isEmpty())
        return fromEnv;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/vendora/vendora.ini");
}

QString HostSettings::path() const
{
    return m_file->fileName();
}

QString HostSettings::environmentName(const QString &key)
{
    QString name = key.toUpper();
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    return QStringLiteral("VENDORA_") + name;
}

QVariant HostSettings::builtInDefault(const QString &key)
{
    static const QHash<QString, QVariant> defaults = {
        {RevisionNo, QStringLiteral("11.2")},
        {ExportPath, QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/vendora/export")},
        {HostVersion, 9},
        {OnlineMode, false},
        {QueryLogNumber, 1},
        {CompanyPrefix, QStringLiteral("tavo_demo")},
        {CompanyYears, QStringLiteral("2024,2025")},
        {CompanyUser, QStringLiteral("Admin")},
        {ServerKind, QStringLiteral("postgresql")},
    };
    return defaults.value(key);
}

QVariant HostSettings::value(const QString &key) const
{
    const QByteArray envName = environmentName(key).toLatin1();
    if (qEnvironmentVariableIsSet(envName.constData()))
        return qEnvironmentVariable(envName.constData());
    return m_file->value(key, builtInDefault(key));
}

bool HostSettings::flag(const QString &key) const
{
    const QVariant v = value(key);
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    const QString t = v.toString().trimmed().toLower();
    return t == u"1" || t == u"true" || t == u"yes" || t == u"-1";
}

void HostSettings::setValue(const QString &key, const QVariant &v)
{
    m_file->setValue(key, v);
    m_file->sync();
}

} // namespace vendora::standin
