#include "state/service_settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QSettings>

#include <memory>

namespace vendora::services {

namespace {

ServiceSettings defaults()
{
    ServiceSettings s;
    // Addresses are https, verified; a settings file may name an http address (a service on loopback).
    s.MarketplaceServiceAddress = QStringLiteral("https://mws.tavo.invalid/MWSServices.ashx?");
    s.ClientID = QStringLiteral("TAVO");
    s.ClientSecret = QStringLiteral("Qz7!mTr0#pLw9$Ke");
    s.AggregatorApiBaseAddress = QStringLiteral("https://api.aggregator.invalid");
    s.DefaultEEApiKey = QStringLiteral("9b2e7f10a4c83d5e6f0a1b2c3d4e5f60718293a4");
    s.MasterPassword = QStringLiteral("Kelvori#482");
    s.MasterLocationKey = QStringLiteral("zu7315840962");
    s.BrandingClientID = QStringLiteral("KpqWmtzrbvexlonqu");
    s.BrandingUserID = QStringLiteral("51");
    s.CredentialKeyText1 = QStringLiteral("Tolmira");
    s.CredentialKeyText2 = QStringLiteral("Wexor");
    s.UpdateServiceAddress = QStringLiteral("https://pws.tavo.invalid/PWSServices.ashx?");
    s.HostProductServiceAddress = QStringLiteral("https://tws.tavo.invalid/TWSServices.ashx?");
    s.GWSServiceAddress = QStringLiteral("https://gws.tavo.invalid/GWSServices.ashx?");
    s.TimeServiceAddress = QStringLiteral("https://worldclock.invalid/api/json/est/now");
    s.FlipkartLocationKey = QStringLiteral("LOC7a1f0b93c4d8e2f65a0b17c3d9e4f2a6b1");
    s.AggregatorWebAppAddress = QStringLiteral("https://app.aggregator.invalid");
    s.OAuthSuccessPage = QStringLiteral("https://mws.tavo.invalid/tavoamz.html");
    s.LinkShortenerAddress = QStringLiteral("https://short.tavo.invalid/api-create.php");
    return s;
}

QString settingsFile()
{
    const QString fromEnv = qEnvironmentVariable("VENDORA_SETTINGS");
    if (!fromEnv.isEmpty())
        return fromEnv;
    const QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    return QDir(dir).filePath(QStringLiteral("vendora.ini"));
}

class Reader
{
public:
    Reader() : m_file(settingsFile())
    {
        if (QFileInfo::exists(m_file))
            m_ini = std::make_unique<QSettings>(m_file, QSettings::IniFormat);
    }

    void text(const char *key, QString &target) const
    {
        const QString k = QString::fromLatin1(key);
        if (m_ini && m_ini->contains(k))
            target = m_ini->value(k).toString();
        const QByteArray env = envName(k);
        if (qEnvironmentVariableIsSet(env.constData()))
            target = qEnvironmentVariable(env.constData());
    }

    // A time-out in milliseconds or a size; a value that is not a positive number keeps the one before it.
    void positive(const char *key, int &target) const
    {
        QString t;
        text(key, t);
        bool ok = false;
        const int v = t.trimmed().toInt(&ok);
        if (ok && v > 0)
            target = v;
    }

private:
    static QByteArray envName(const QString &key)
    {
        QString n = QStringLiteral("VENDORA_") + key.toUpper();
        n.replace(QLatin1Char('/'), QLatin1Char('_'));
        return n.toLatin1();
    }

    QString m_file;
    std::unique_ptr<QSettings> m_ini;
};

ServiceSettings read()
{
    ServiceSettings s = defaults();
    const Reader r;
    r.text("MakerService/Address", s.MarketplaceServiceAddress);
    r.text("MakerService/ClientID", s.ClientID);
    r.text("MakerService/ClientSecret", s.ClientSecret);
    r.positive("MakerService/ConnectTimeoutMs", s.ConnectTimeoutMs);
    r.positive("MakerService/CallTimeoutMs", s.CallTimeoutMs);
    r.positive("MakerService/AvailabilityTimeoutMs", s.AvailabilityTimeoutMs);
    r.positive("MakerService/OnlineAvailabilityTimeoutMs", s.OnlineAvailabilityTimeoutMs);
    r.positive("MakerService/DownloadTimeoutMs", s.DownloadTimeoutMs);
    r.positive("MakerService/MaxReplyMB", s.MaxReplyMB);
    r.positive("MakerService/MaxDownloadMB", s.MaxDownloadMB);
    r.text("MakerService/SupportPhone", s.SupportPhone);
    r.text("Aggregator/BaseAddress", s.AggregatorApiBaseAddress);
    r.text("Aggregator/DefaultApiKey", s.DefaultEEApiKey);
    r.text("Aggregator/MasterEmail", s.MasterEmail);
    r.text("Aggregator/MasterPassword", s.MasterPassword);
    r.text("Aggregator/MasterLocationKey", s.MasterLocationKey);
    r.text("Aggregator/BrandingClientID", s.BrandingClientID);
    r.text("Aggregator/BrandingUserID", s.BrandingUserID);
    r.text("Aggregator/MailDomain", s.MailDomain);
    r.text("Credentials/KeyText1", s.CredentialKeyText1);
    r.text("Credentials/KeyText2", s.CredentialKeyText2);
    r.positive("Database/LockWaitMs", s.LockWaitMs);
    r.positive("Database/FileLockStaleAfterMs", s.FileLockStaleAfterMs);
    r.text("UpdateService/Address", s.UpdateServiceAddress);
    r.text("HostProductService/Address", s.HostProductServiceAddress);
    r.text("GWSService/Address", s.GWSServiceAddress);
    r.text("TimeService/Address", s.TimeServiceAddress);
    r.text("Linking/FlipkartLocationKey", s.FlipkartLocationKey);
    r.text("Aggregator/WebAppAddress", s.AggregatorWebAppAddress);
    r.text("Linking/OAuthSuccessPage", s.OAuthSuccessPage);
    r.text("LinkShortener/Address", s.LinkShortenerAddress);
    return s;
}

std::unique_ptr<ServiceSettings> &current()
{
    static std::unique_ptr<ServiceSettings> s;
    return s;
}

} // namespace

// The first read is guarded: the stand-in services reach the settings from several server threads.
static QMutex &settingsLock()
{
    static QMutex lock;
    return lock;
}

const ServiceSettings &serviceSettings()
{
    QMutexLocker locker(&settingsLock());
    if (!current())
        current() = std::make_unique<ServiceSettings>(read());
    return *current();
}

void reloadServiceSettings()
{
    QMutexLocker locker(&settingsLock());
    current() = std::make_unique<ServiceSettings>(read());
}

} // namespace vendora::services
