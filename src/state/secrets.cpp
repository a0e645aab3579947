#include "state/secrets.h"

#include "state/service_settings.h"
#include "state/working_state.h"

#include <QMutex>
#include <QSet>

#include <algorithm>

namespace vendora::services {

namespace {

QMutex &storedLock()
{
    static QMutex lock;
    return lock;
}

// A stored form stays a secret after the row is gone or rewritten (a log may quote an old statement).
QSet<QString> &storedForms()
{
    static QSet<QString> forms;
    return forms;
}

void addLinkSecrets(const udtEEMPDet &link, QStringList &out)
{
    out << link.Loc_Password << link.JWT;
    // Flipkart: S2 is the password (S1 the user name, S3 the seller id); Shopify: S2 the API key, S3 the
    // access token (S1 the shop domain).
    if (link.Marketplace == 2 || link.Marketplace == 3)
        out << link.S2;
    if (link.Marketplace == 3)
        out << link.S3;
}

} // namespace

QStringList heldSecrets()
{
    QStringList all;
    const ServiceSettings &s = serviceSettings();
    all << s.ClientSecret << s.DefaultEEApiKey << s.MasterPassword << s.MasterLocationKey << s.CredentialKeyText1
        << s.CredentialKeyText2;

    const WorkingState &w = ws();
    all << w.gEEAccDet.EE_Password << w.gEEAccDet.JWT << w.gEEAccDet.X_API_KEY;
    if (w.gMarketplaces)
        for (const udtEEMPDet &link : *w.gMarketplaces)
            addLinkSecrets(link, all);
    for (const auto &location : w.gLocations)
        if (location)
            for (const udtEEMPDet &link : *location)
                addLinkSecrets(link, all);
    {
        QMutexLocker lock(&storedLock());
        for (const QString &stored : std::as_const(storedForms()))
            all << stored;
    }

    all.removeIf([](const QString &secret) { return secret.trimmed().isEmpty(); });
    all.removeDuplicates();
    std::stable_sort(all.begin(), all.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
    return all;
}

QString withoutSecrets(QString text)
{
    for (const QString &secret : heldSecrets())
        text.replace(secret, maskedSecret());
    return text;
}

void rememberStoredSecret(const QString &stored)
{
    if (stored.trimmed().isEmpty())
        return;
    QMutexLocker lock(&storedLock());
    storedForms().insert(stored);
}

} // namespace vendora::services
