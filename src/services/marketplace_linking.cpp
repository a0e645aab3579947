#include "services/marketplace_linking.h"

#include "platform/http/request.h"
#include "platform/shell/shell.h"
#include "services/aggregator_jwt.h"
#include "services/aggregator_requests.h"
#include "services/cjson.h"
#include "services/mws_account.h"
#include "services/mws_client.h"
#include "state/service_settings.h"
#include "state/working_state.h"
#include "store/config_rows.h"

#include <QUrl>

#include <utility>

namespace vendora::services {

namespace {

namespace Text = LinkingText;

constexpr qint16 Amazon = 1;
constexpr qint16 Flipkart = 2;
constexpr qint16 Shopify = 3;

OAuthInfoOpener &oauthInfoOpener()
{
    static OAuthInfoOpener opener;
    return opener;
}

// ---- helpers

bool isLoopbackHost(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 || host == QLatin1String("::1"))
        return true;
    const QStringList parts = host.split(u'.');
    if (parts.size() != 4 || parts.first() != QLatin1String("127"))
        return false;
    for (const QString &p : parts) {
        bool ok = false;
        const int n = p.toInt(&ok);
        if (!ok || n < 0 || n > 255)
            return false;
    }
    return true;
}

// Links the add-on sends the user to, or asks for short forms of, travel over https; plain http is left to
// a service on this machine (the stand-in), where nothing on the network can read or change them.
bool secureOrLoopback(const QString &address)
{
    const QUrl u(address, QUrl::StrictMode);
    if (!u.isValid() || u.host().isEmpty())
        return false;
    const QString scheme = u.scheme().toLower();
    return scheme == QLatin1String("https") || (scheme == QLatin1String("http") && isLoopbackHost(u.host()));
}

QString encoded(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

// The two aggregator headers of a link's requests: the account's key and the link's token.
QString linkHeaders(const udtEEMPDet &link)
{
    return aggregatorHeaders(ws().gEEAccDet.X_API_KEY, link.JWT);
}

// The credentials request body; members in the order the aggregator documents them.
QString credentialsBody(const udtEEMPDet &link, bool add)
{
    CJson body;
    if (add) {
        body.setItem("cp_auto_create", 1);
        body.setItem("order_inactive", link.Marketplace == Shopify ? 0 : 1);
    }
    body.setItem("m_id", int(link.EEMarketplaceID));
    if (link.Marketplace == Shopify) {
        if (add)
            body.setItem("seller_id", link.S1);
        body.setItem("app_id", link.S2);
        body.setItem("app_secret", link.S3);
    } else if (link.Marketplace == Flipkart) {
        body.setItem("username", link.S1);
        body.setItem("password", link.S2);
        if (add) {
            body.setItem("seller_id", link.S3);
            body.setItem("warehouse", "all");
        }
        body.setItem("location_id", serviceSettings().FlipkartLocationKey);
    }
    return body.JSON();
}

} // namespace

OAuthInfoOpener setOAuthInfoOpener(OAuthInfoOpener opener)
{
    OAuthInfoOpener previous = std::move(oauthInfoOpener());
    oauthInfoOpener() = std::move(opener);
    return previous;
}

} // namespace vendora::services

namespace vendora::CCommonFunctions {

using services::guardedCall;
using services::MwsCall;
namespace Text = services::LinkingText;

bool CheckIfNicknameExists(const QString &Nickname, QString &ErrStr)
{
    ErrStr.clear();
    // Anything but a clear "free" counts as taken, so a nickname is never given twice for want of an answer.
    return !guardedCall(ErrStr, [&] {
        MwsCall call(3018);
        call.add(QStringLiteral("Nickname"), Nickname);
        call.add(QStringLiteral("UID"), QString::number(ws().gEEAccDet.UID));
        return call.run(ErrStr);
    });
}

bool ValidateMPCredFromMWS(const QString &MPCredentialVal, qint16 Marketplace, QString &ErrStr)
{
    ErrStr.clear();
    return guardedCall(ErrStr, [&] {
        MwsCall call(3020);
        call.add(QStringLiteral("Marketplace"), QString::number(Marketplace));
        call.add(QStringLiteral("MPCredentialVal"), MPCredentialVal);
        return call.run(ErrStr);
    });
}

qint16 GetAvailableMarketplaceID(const udtEEMPDet &udtMPDet, QString &ErrStr)
{
    ErrStr.clear();
    qint16 id = 0;
    guardedCall(ErrStr, [&] {
        MwsCall call(3019);
        call.add(QStringLiteral("Marketplace"), QString::number(udtMPDet.Marketplace));
        call.add(QStringLiteral("UID"), QString::number(ws().gEEAccDet.UID));
        if (!call.run(ErrStr))
            return false;
        bool ok = false;
        const int n = call.body().trimmed().toInt(&ok);
        // Ids are Integers; a body that is not one, or is out of that range, is no id.
        if (!ok) {
            ErrStr = QStringLiteral("Type mismatch");
            return false;
        }
        if (n <= 0 || n > 32767) {
            ErrStr = n <= 0 ? services::MwsText::ServiceNotAvailable : QStringLiteral("Overflow");
            return false;
        }
        id = qint16(n);
        return true;
    });
    return id;
}

bool AddMarketplace(udtEEMPDet &udtMPDet, qint16 InputMode, QString &ErrStr)
{
    ErrStr.clear();
    const bool ok = guardedCall(ErrStr, [&] {
        const qint16 mp = udtMPDet.Marketplace;
        if (mp != services::Amazon && mp != services::Flipkart && mp != services::Shopify)
            return false; // the user's own aggregator account has no marketplace credentials to add
        const bool add = InputMode == 1;
        const qint16 code = add ? 5005 : 5006;
        const QString url = services::aggregatorBase()
            + (add ? QStringLiteral("/Credentials/addMPCredentials?") : QStringLiteral("/Credentials/updateMPCredentials?"));
        const QString body = services::credentialsBody(udtMPDet, add);
        const QString headers = services::linkHeaders(udtMPDet);

        // Shopify's credentials go to the shop at once and the relay gives up now and then on the way: a
        // failed relay call is tried again, up to three calls. An answer, whatever it says, ends the tries.
        const int attempts = mp == services::Shopify ? 3 : 1;
        QString jsonStr;
        bool relayed = false;
        for (int i = 0; i < attempts && !relayed; ++i)
            relayed = services::relay(code, url, QStringLiteral("POST"), headers, body, jsonStr, ErrStr);
        if (!relayed)
            return false;
        CJson reply;
        reply.setJSON(jsonStr);
        if (!services::isCode(reply, 200)) {
            ErrStr = reply.Item("message").toText();
            return false;
        }
        if (add && mp != services::Shopify) {
            const CJsonPtr data = reply.Item("data").toObject();
            udtMPDet.CredentialID = data ? data->Item("credential_id").toText() : QString();
        }
        return true;
    });
    if (!ok && ErrStr.isEmpty())
        ErrStr = Text::AddMarketplaceNotAvailable;
    return ok;
}

QString OAuthURL(const udtEEMPDet &udtData)
{
    const services::ServiceSettings &s = services::serviceSettings();
    QString page;
    if (udtData.Marketplace == services::Amazon)
        page = QStringLiteral("/Amazon/RefreshIntegration?success_url=");
    else if (udtData.Marketplace == services::Flipkart)
        page = QStringLiteral("/flipkart/refreshIntegration?success_url=");
    else
        return QString();
    // The success page is itself an address: unencoded, its own "?" or "&" would end the value early.
    return s.AggregatorWebAppAddress + page + services::encoded(s.OAuthSuccessPage) + QStringLiteral("&credential_id=")
        + services::encoded(udtData.CredentialID);
}

QString ShortenURL(const QString &URL)
{
    const QString shortener = services::serviceSettings().LinkShortenerAddress;
    if (!services::secureOrLoopback(shortener) || QUrl(shortener).hasQuery())
        return URL;
    try {
        auto request = http::createSimpleRequest();
        services::applyCallLimits(*request);
        // The whole link is one query value: its own "?" and "&" must reach the shortener as part of it.
        request->Open(QStringLiteral("GET"), shortener + QStringLiteral("?url=") + services::encoded(URL));
        request->Send();
        if (request->Status() != 200)
            return URL;
        const QString shortLink = request->ResponseText().trimmed();
        return services::secureOrLoopback(shortLink) && shell::isWebLink(shortLink) ? shortLink : URL;
    } catch (const RuntimeError &) {
        return URL;
    } catch (const std::exception &) {
        return URL;
    }
}

bool DoOAuthVerification(const udtEEMPDet &udtData)
{
    QString link = OAuthURL(udtData);
    if (!link.isEmpty())
        link = ShortenURL(link);
    if (!ws().gOnlineMode) {
        // The user's browser takes over; whether it opened is learnt later from the channel status.
        if (!link.isEmpty())
            shell::current().openUrl(link);
        return true;
    }
    const services::OAuthInfoOpener &opener = services::oauthInfoOpener();
    if (!opener)
        return false;
    try {
        return opener(link);
    } catch (const RuntimeError &) {
        return false;
    }
}

bool ValidateMPIntegration(udtEEMPDet &udtMPDet, bool &NotFound, QString &ErrStr)
{
    NotFound = false;
    ErrStr.clear();
    const bool ok = guardedCall(ErrStr, [&] {
        QString jsonStr;
        if (!services::relay(5009, services::aggregatorBase() + QStringLiteral("/current-channel-status?"),
                             QStringLiteral("GET"), services::linkHeaders(udtMPDet), QString(), jsonStr, ErrStr))
            return false;
        CJson reply;
        reply.setJSON(jsonStr);
        if (!services::isCode(reply, 200)) {
            ErrStr = reply.Item("message").toText();
            return false;
        }
        udtMPDet.StatusStr.clear();
        bool active = false;
        if (const CJsonPtr data = reply.Item("data").toObject()) {
            for (int i = 1; i <= data->Count(); ++i) {
                const CJsonPtr channel = data->Item(i).toObject();
                if (!channel || channel->Item("marketplace_id").toDouble() != udtMPDet.EEMarketplaceID)
                    continue;
                udtMPDet.StatusStr = channel->Item("status").toText();
                if (udtMPDet.StatusStr == QLatin1String("Active")) {
                    udtMPDet.Active = true;
                    active = true;
                }
                break;
            }
        }
        if (udtMPDet.StatusStr.trimmed().isEmpty()) {
            NotFound = true;
            udtMPDet.StatusStr = QStringLiteral("Not Found");
        }
        return active;
    });
    if (!ok) {
        if (NotFound)
            ErrStr = Text::IntegrationNotFound;
        else if (ErrStr.isEmpty())
            ErrStr = Text::ValidateIntegrationNotAvailable;
    }
    return ok;
}

bool DeleteMarketplaceFromMWS(qint16 EEMarketplaceID, const QString &LocationKey, QString &ErrStr)
{
    ErrStr.clear();
    return guardedCall(ErrStr, [&] {
        MwsCall call(3026);
        call.add(QStringLiteral("LocationKey"), LocationKey);
        call.add(QStringLiteral("UID"), QString::number(ws().gEEAccDet.UID));
        call.add(QStringLiteral("EEMarketplaceID"), QString::number(EEMarketplaceID));
        return call.run(ErrStr);
    });
}

bool DeleteMarketplace(qint16 EEMarketplaceID, const QString &LocationKey, QString &ErrStr)
{
    if (!DeleteMarketplaceFromMWS(EEMarketplaceID, LocationKey, ErrStr))
        return false;
    // The service no longer has the link; a row left behind would bring it back as linked, so a failed
    // local delete is reported, not hidden behind the service's success.
    return guardedCall(ErrStr, [&] {
        DeleteMarketplaceFromLocalDB(EEMarketplaceID, LocationKey);
        return true;
    });
}

bool SendOAuthURLMail(const QString &URL, QString &ErrStr)
{
    ErrStr.clear();
    return guardedCall(ErrStr, [&] {
        MwsCall call(3032);
        call.add(QStringLiteral("EmailID"), ws().gEEAccDet.EmailID);
        call.add(QStringLiteral("URL"), URL);
        return call.run(ErrStr);
    });
}

} // namespace vendora::CCommonFunctions

namespace vendora::services {

using namespace vendora::CCommonFunctions;

MarketplaceLinker::MarketplaceLinker(LinkPrompts prompts) : m_prompts(std::move(prompts)) {}

bool MarketplaceLinker::ValidateMPDet(const udtEEMPDet &udtMPDet, qint16 InputMode, const udtEEMPDet &stored,
                                      QString &ErrStr)
{
    ErrStr.clear();
    const bool add = InputMode == InsertMode;
    const QString nickname = udtMPDet.Nickname.trimmed();
    if (add || nickname != stored.Nickname) {
        QString err;
        if (CheckIfNicknameExists(nickname, err)) {
            ErrStr = err.isEmpty() ? Text::NicknameExists : err;
            return false;
        }
    }
    QString value, storedValue;
    if (udtMPDet.Marketplace == Flipkart) {
        value = udtMPDet.S3;
        storedValue = stored.S3;
    } else if (udtMPDet.Marketplace == Shopify) {
        value = udtMPDet.S1;
        storedValue = stored.S1;
    } else {
        return true;
    }
    if (!add && value == storedValue)
        return true;
    return ValidateMPCredFromMWS(value, udtMPDet.Marketplace, ErrStr);
}

bool MarketplaceLinker::ValidateEEUserAccount(const udtEEAccDet &account, QString &ErrStr)
{
    bool exists = false;
    if (!CheckIfPrimaryEmailIDExists(account.EE_EmailID, exists, ErrStr))
        return false;
    if (exists) {
        ErrStr = Text::PrimaryEmailLinkedPrefix + Text::ProductCaption + u'.';
        return false;
    }
    return true;
}

// Writes a link whose every service step succeeded: the add-on's account first when the company has no row
// of it (the link is kept under the account's user id), then the service's copy of the link, then its row.
bool MarketplaceLinker::record(udtEEMPDet &link, qint16 InputMode, QString &ErrStr)
{
    WorkingState &s = ws();
    if (InputMode == InsertMode && !CheckIfAccConfigExistInLocalDB()) {
        if (!SaveAccDetInMWS(InsertMode, ErrStr))
            return false;
        // From here the service keeps the account under its user id; the working account stays as it is
        // so that another try updates that account instead of making a second one.
        m_accountRecorded = true;
        if (!guardedCall(ErrStr, [] {
                SaveAccDetInLocalDB();
                return true;
            }))
            return false;
    }
    if (!SaveMPDetInMWS(link, ErrStr))
        return false;
    const bool saved = guardedCall(ErrStr, [&] {
        SaveMPDetInLocalDB(link, InputMode);
        return true;
    });
    if (!saved) {
        QString ignored;
        if (InputMode == InsertMode)
            DeleteMarketplaceFromMWS(link.EEMarketplaceID, link.Loc_LocationID, ignored);
        else if (const udtEEMPDet *before = s.gMarketplaces->Find(QString::number(link.EEMarketplaceID)))
            SaveMPDetInMWS(*before, ignored);
        return false;
    }
    const QString key = QString::number(link.EEMarketplaceID);
    if (s.gMarketplaces->Exists(key))
        s.gMarketplaces->Remove(key);
    s.gMarketplaces->Add(link, key);
    return true;
}

// One OAuth round: the page opened (or shown), the user's word that it is done, and the channel status.
// A channel that is not active after a Flipkart consent or a re-authorisation is reported as the OAuth
// step's failure; a new Amazon link keeps the status check's own text.
bool MarketplaceLinker::oauthRound(udtEEMPDet &link, qint16 recordMode, QString &ErrStr)
{
    ErrStr.clear();
    if (!DoOAuthVerification(link))
        return false;
    if (!ws().gOnlineMode && m_prompts.waitForOAuth)
        m_prompts.waitForOAuth(link);
    bool notFound = false;
    if (ValidateMPIntegration(link, notFound, ErrStr))
        return true;
    if (link.Marketplace == Flipkart || recordMode == 0)
        ErrStr = Text::OAuthNotValidated;
    return false;
}

// Rounds until one succeeds or the user stops. A retry opens the page again; the location and the
// credentials made before stay as they are.
bool MarketplaceLinker::oauthRounds(udtEEMPDet &link, qint16 recordMode, QString &ErrStr)
{
    for (;;) {
        if (oauthRound(link, recordMode, ErrStr) && (recordMode == 0 || record(link, recordMode, ErrStr)))
            return true;
        if (ErrStr.isEmpty())
            ErrStr = Text::OAuthNotValidated;
        if (!m_prompts.retryOAuth || !m_prompts.retryOAuth(ErrStr))
            return false;
    }
}

bool MarketplaceLinker::LinkAccount(udtEEMPDet &udtMPDet, QString &ErrStr)
{
    ErrStr.clear();
    const qint16 mp = udtMPDet.Marketplace;
    if (mp != Amazon && mp != Flipkart && mp != Shopify) {
        ErrStr = Text::AddMarketplaceNotAvailable;
        return false;
    }
    WorkingState &s = ws();
    const udtEEAccDet accountBefore = s.gEEAccDet;
    m_accountRecorded = false;
    udtEEMPDet link = udtMPDet;
    link.Nickname = link.Nickname.trimmed();
    const bool ok = guardedCall(ErrStr, [&] {
        if (s.gEEAccDet.UID == 0 && !CreateEEAccount(ErrStr))
            return false;
        if (!AddNewLocation(link, ErrStr))
            return false;
        if (!AddMarketplace(link, InsertMode, ErrStr))
            return false;
        if (mp == Shopify) {
            bool notFound = false;
            return ValidateMPIntegration(link, notFound, ErrStr) && record(link, InsertMode, ErrStr);
        }
        return oauthRounds(link, InsertMode, ErrStr);
    });
    if (!ok) {
        // An account made by this run but never stored is forgotten with the run.
        if (!m_accountRecorded)
            s.gEEAccDet = accountBefore;
        return false;
    }
    udtMPDet = link;
    return true;
}

bool MarketplaceLinker::UpdateAccount(udtEEMPDet &udtMPDet, QString &ErrStr)
{
    ErrStr.clear();
    udtEEMPDet link = udtMPDet;
    link.Nickname = link.Nickname.trimmed();
    const bool saved = guardedCall(ErrStr, [&] {
        if ((link.Marketplace == Flipkart || link.Marketplace == Shopify) && !AddMarketplace(link, UpdateMode, ErrStr))
            return false;
        return record(link, UpdateMode, ErrStr);
    });
    if (!saved)
        return false;
    udtMPDet = link;
    // Changed Flipkart details need the seller's consent again.
    if (link.Marketplace == Flipkart)
        return ReverifyOAuth(udtMPDet, ErrStr);
    return true;
}

bool MarketplaceLinker::ReverifyOAuth(udtEEMPDet &udtMPDet, QString &ErrStr)
{
    ErrStr.clear();
    if (udtMPDet.Marketplace != Amazon && udtMPDet.Marketplace != Flipkart) {
        ErrStr = Text::OAuthNotValidated;
        return false;
    }
    udtEEMPDet link = udtMPDet;
    const bool ok = guardedCall(ErrStr, [&] { return oauthRounds(link, 0, ErrStr); });
    udtMPDet.StatusStr = link.StatusStr;
    udtMPDet.Active = link.Active;
    return ok;
}

bool MarketplaceLinker::SaveEEUserAccount(const udtEEAccDet &account, qint16 InputMode, QString &ErrStr)
{
    ErrStr.clear();
    WorkingState &s = ws();
    const udtEEAccDet before = s.gEEAccDet;
    udtEEAccDet &acc = s.gEEAccDet;
    acc.EE_EmailID = account.EE_EmailID.trimmed();
    acc.EE_Password = account.EE_Password.trimmed();
    acc.X_API_KEY = account.X_API_KEY.trimmed();
    acc.EE_LocationID = account.EE_LocationID.trimmed();
    acc.EEUser = true;
    bool ok = false;
    if (InputMode == InsertMode) {
        // The token proves the login; the registration that follows stores the account.
        ok = GenerateJWT(acc.EE_EmailID, acc.EE_Password, acc.EE_LocationID, acc.JWT, ErrStr);
        if (!ok && ErrStr.isEmpty())
            ErrStr = Text::InvalidEEUserDetails;
    } else {
        ok = SaveAccDetInMWS(UpdateMode, ErrStr) && guardedCall(ErrStr, [] {
                 SaveAccDetInLocalDB();
                 return true;
             });
    }
    if (!ok) {
        s.gEEAccDet = before;
        if (InputMode == InsertMode)
            s.gEEAccDet.JWT.clear();
    }
    return ok;
}

} // namespace vendora::services
