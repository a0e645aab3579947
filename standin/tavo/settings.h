#pragma once

#include <QSettings>
#include <QString>
#include <QVariant>

#include <memory>

namespace vendora::standin {

// The stand-in host's settings: one INI file (VENDORA_SETTINGS, or vendora/vendora.ini under the user's
// configuration folder) with built-in defaults. An environment variable named VENDORA_ followed by the key
// in upper case with "/" as "_" (e.g. VENDORA_HOST_REVISIONNO) overrides the file, for tests and the demo.
class HostSettings
{
public:
    HostSettings();
    explicit HostSettings(const QString &iniPath);

    static QString defaultPath();
    QString path() const;

    QVariant value(const QString &key) const;
    QString text(const QString &key) const { return value(key).toString(); }
    int number(const QString &key) const { return value(key).toInt(); }
    bool flag(const QString &key) const;

    // Written to the file (not to the environment); secrets are never logged by this class.
    void setValue(const QString &key, const QVariant &v);

    static QString environmentName(const QString &key);
    static QVariant builtInDefault(const QString &key);

    // Keys.
    static inline const QString RevisionNo = QStringLiteral("Host/RevisionNo");
    static inline const QString ExportPath = QStringLiteral("Host/ExportPath");
    static inline const QString HostVersion = QStringLiteral("Host/Version");
    static inline const QString OnlineMode = QStringLiteral("Host/OnlineMode");
    static inline const QString QueryLogNumber = QStringLiteral("Host/QueryLogNumber");
    static inline const QString CompanyPrefix = QStringLiteral("Company/Prefix");
    static inline const QString CompanyYears = QStringLiteral("Company/Years");
    static inline const QString CompanyUser = QStringLiteral("Company/User");
    static inline const QString ServerKind = QStringLiteral("Server/Kind");

private:
    std::unique_ptr<QSettings> m_file;
};

} // namespace vendora::standin
