#include "services/mws_account.h"

#include "runtime/wait_cursor.h"
#include "services/aggregator_jwt.h"
#include "services/cjson.h"
#include "services/mws_client.h"
#include "state/service_settings.h"
#include "state/working_state.h"

namespace vendora::services {

namespace {

ScreenOpener &productUpdatesOpener()
{
    static ScreenOpener opener;
    return opener;
}

QString orBlank(const QString &s)
{
    return s.trimmed().isEmpty() ? QStringLiteral(" ") : s;
}

QString dateText(const QDateTime &d)
{
    return d.date().toString(QStringLiteral("yyyy-MM-dd"));
}

// The account id of a reply ("UID", converted by the host). A text that is not a whole number is a failure
// that says so, never an account 0 in its place; a new account must get an id above 0.
qint32 replyUID(const MwsCall &call, bool newAccount)
{
    const QString text = call.header(QStringLiteral("UID"));
    bool number = false;
    const qint32 uid = text.trimmed().toInt(&number, 10);
    if (!number)
        throw RuntimeError(ErrorNumber::TypeMismatch, QStringLiteral("CCommonFunctions"),
                           QStringLiteral("The TAVO service answered an account id (UID) that is not a number."));
    if (newAccount && uid <= 0)
        throw RuntimeError(ErrorNumber::TypeMismatch, QStringLiteral("CCommonFunctions"),
                           QStringLiteral("The TAVO service gave the new account no id (UID)."));
    return ws().commonLibrary().text2long(text);
}

// The "Error !" box; a host that cannot show it does not turn the failure into another one.
void showError(const QString &text)
{
    try {
        ws().hostUI().ShowSorryMsg(text, QStringLiteral("Error !"));
    } catch (const RuntimeError &) {
    }
}

} // namespace

ScreenOpener setProductUpdatesOpener(ScreenOpener opener)
{
    ScreenOpener previous = std::move(productUpdatesOpener());
    productUpdatesOpener() = std::move(opener);
    return previous;
}

QDateTime serviceDate(const QString &text)
{
    QDateTime d;
    if (!readDateText(text, d))
        throw RuntimeError(ErrorNumber::TypeMismatch, QStringLiteral("CCommonFunctions"), QStringLiteral("Type mismatch"));
    return d;
}

} // namespace vendora::services

namespace vendora::CCommonFunctions {

using services::guardedCall;
using services::MwsCall;

bool SaveAccDetInMWS(qint16 InputMode, QString &ErrStr)
{
    ErrStr.clear();
    return guardedCall(ErrStr, [&] {
        udtEEAccDet &acc = ws().gEEAccDet;
        host::CCompany &comp = ws().company();
        MwsCall call(3012, QStringLiteral("POST"));
        call.add(QStringLiteral("UID"), QString::number(acc.UID));
        call.add(QStringLiteral("InputMode"), QString::number(InputMode));
        call.add(QStringLiteral("EEUser"), MwsCall::boolText(acc.EEUser));
        call.addIfNotBlank(QStringLiteral("CompGUID"), comp.Guid());
        call.addIfNotBlank(QStringLiteral("CompName"), comp.CompName());
        call.add(QStringLiteral("GSTIN"), services::orBlank(comp.GSTNo()));
        call.add(QStringLiteral("TDEPID"), services::orBlank(comp.TDEPID()));
        call.add(QStringLiteral("EmailID"), services::orBlank(acc.EmailID));
        call.addIfNotBlank(QStringLiteral("EE_EmailID"), acc.EE_EmailID);
        call.addIfNotBlank(QStringLiteral("EE_Password"), acc.EE_Password);
        call.addIfNotBlank(QStringLiteral("EE_LocationID"), acc.EE_LocationID);
        call.addIfNotBlank(QStringLiteral("X_API_KEY"), acc.X_API_KEY);
        if (!call.run(ErrStr))
            return false;
        // Only a new account takes the id the service gave it; an existing id is never replaced.
        if (InputMode == 1 && acc.UID == 0)
            acc.UID = services::replyUID(call, true);
        return true;
    });
}

bool RestoreAccDetFromMWS(QString &ErrStr)
{
    ErrStr.clear();
    const bool ok = guardedCall(ErrStr, [&] {
        if (!IsInternetAvailable()) {
            ErrStr = QStringLiteral("Please check your internet connection and ensure that it is stable and active. "
                                    "Once your internet connection is restored, you can try again.");
            return false;
        }
        udtEEAccDet &acc = ws().gEEAccDet;
        MwsCall call(3013);
        call.add(QStringLiteral("UID"), QString::number(acc.UID));
        if (!call.run(ErrStr))
            return false;
        CJson reply;
        reply.setJSON(call.body());
        const CJsonPtr first = reply.Item(1).toObject();
        // No account in the reply: a failure, before the working account is touched (a blank login would
        // then be sent for a token).
        if (!first)
            return false;
        auto field = [&](const char *name) { return first->GetNodeValue(QString::fromLatin1(name)).toText(); };
        acc.EmailID = field("EmailID");
        acc.EE_EmailID = field("EE_EmailID");
        acc.EE_Password = field("EE_Password");
        acc.EE_LocationID = field("EE_LocationID");
        acc.EEUser = ws().commonLibrary().text2BOOL(field("EEUser"));
        acc.X_API_KEY = field("X_API_KEY");
        return GenerateJWT(acc.EE_EmailID, acc.EE_Password, acc.EE_LocationID, acc.JWT, ErrStr);
    });
    if (ok)
        return true;
    if (ErrStr.isEmpty())
        ErrStr = QStringLiteral("Unable to restore account details. Please contact support.");
    services::showError(ErrStr);
    return false;
}

bool GetEmailIDAndUIDFromMWS(qint16 &InputMode, QString &ErrStr)
{
    ErrStr.clear();
    return guardedCall(ErrStr, [&] {
        udtEEAccDet &acc = ws().gEEAccDet;
        MwsCall call(3014);
        call.add(QStringLiteral("CompGUID"), ws().company().Guid());
        call.add(QStringLiteral("EE_EmailID"), acc.EE_EmailID);
        if (!call.run(ErrStr))
            return false;
        // Everything is read before the account changes, so a bad reply leaves it as it was.
        const qint32 uid = services::replyUID(call, false);
        const QString emailID = call.header(QStringLiteral("EMailID"));
        InputMode = ws().commonLibrary().text2int(call.header(QStringLiteral("InputMode")));
        acc.UID = uid;
        acc.EmailID = emailID;
        return true;
    });
}

bool CheckIfEmailIDExistsInMWS(const QString &EmailID, bool &EmailIDExists, QString &ErrStr)
{
    EmailIDExists = false;
    ErrStr.clear();
    return guardedCall(ErrStr, [&] {
        MwsCall call(3022);
        call.add(QStringLiteral("EmailID"), EmailID);
        if (!call.run(ErrStr))
            return false;
        const qint32 uid = services::replyUID(call, false);
        EmailIDExists = ws().commonLibrary().text2BOOL(call.header(QStringLiteral("EmailIDExists")));
        ws().gEEAccDet.UID = uid;
        return true;
    });
}

bool CheckIfPrimaryEmailIDExists(const QString &EmailID, bool &EmailIDExists, QString &ErrStr)
{
    EmailIDExists = false;
    ErrStr.clear();
    return guardedCall(ErrStr, [&] {
        MwsCall call(3036);
        call.add(QStringLiteral("EmailID"), EmailID);
        if (!call.run(ErrStr))
            return false;
        EmailIDExists = ws().commonLibrary().text2BOOL(call.header(QStringLiteral("EmailIDExists")));
        return true;
    });
}

bool SaveMPDetInMWS(const udtEEMPDet &udtData, QString &ErrStr)
{
    ErrStr.clear();
    return guardedCall(ErrStr, [&] {
        MwsCall call(3015, QStringLiteral("POST"));
        call.add(QStringLiteral("UID"), QString::number(ws().gEEAccDet.UID));
        call.add(QStringLiteral("Marketplace"), QString::number(udtData.Marketplace));
        call.add(QStringLiteral("EEMarketplaceID"), QString::number(udtData.EEMarketplaceID));
        call.addIfNotBlank(QStringLiteral("Loc_EmailID"), udtData.Loc_EmailID);
        call.addIfNotBlank(QStringLiteral("Loc_Password"), udtData.Loc_Password);
        call.addIfNotBlank(QStringLiteral("Loc_LocationID"), udtData.Loc_LocationID);
        call.addIfNotBlank(QStringLiteral("Nickname"), udtData.Nickname);
        call.addIfNotBlank(QStringLiteral("CredentialID"), udtData.CredentialID);
        call.addIfNotBlank(QStringLiteral("LocationName"), udtData.LocationName);
        call.add(QStringLiteral("LastOAuthDate"), services::dateText(udtData.LastOAuthDate));
        call.add(QStringLiteral("Active"), MwsCall::boolText(udtData.Active));
        if (udtData.Marketplace == 2) {
            call.addIfNotBlank(QStringLiteral("Flipkart_Username"), udtData.S1);
            call.addIfNotBlank(QStringLiteral("Flipkart_Password"), udtData.S2);
            call.addIfNotBlank(QStringLiteral("Flipkart_SellerID"), udtData.S3);
        } else if (udtData.Marketplace == 3) {
            call.addIfNotBlank(QStringLiteral("Shopify_ShopDomain"), udtData.S1);
            call.addIfNotBlank(QStringLiteral("Shopify_APIKey"), udtData.S2);
            call.addIfNotBlank(QStringLiteral("Shopify_AccessToken"), udtData.S3);
        }
        return call.run(ErrStr);
    });
}

bool RestoreMPDetFromMWS(QString &jsonStr, QString &ErrStr)
{
    ErrStr.clear();
    MwsCall call(3017);
    call.add(QStringLiteral("UID"), QString::number(ws().gEEAccDet.UID));
    if (call.run(ErrStr, MwsCall::Success::ResultNotF)) {
        jsonStr = call.body();
        return true;
    }
    if (call.failure() == MwsCall::Failure::Transport)
        services::showError(ErrStr);
    return false;
}

bool GetMPDet4EEMarketplaceIDFromMWS(udtEEMPDet &udtMPDet, bool &EEMarketplaceIDExistsOnMWS, QString &ErrStr)
{
    EEMarketplaceIDExistsOnMWS = false;
    ErrStr.clear();
    return guardedCall(ErrStr, [&] {
        MwsCall call(3023, QStringLiteral("POST"));
        call.add(QStringLiteral("UID"), QString::number(ws().gEEAccDet.UID));
        call.add(QStringLiteral("EEMarketplaceID"), QString::number(udtMPDet.EEMarketplaceID));
        if (!call.run(ErrStr))
            return false;
        EEMarketplaceIDExistsOnMWS = call.header(QStringLiteral("EEMarketplaceIDExists"))
                                         .compare(QLatin1String("True"), Qt::CaseInsensitive)
                                     == 0;
        if (!EEMarketplaceIDExistsOnMWS)
            return true;
        // Read everything first, so that a missing header leaves the record as it was.
        udtEEMPDet read = udtMPDet;
        read.Nickname = call.header(QStringLiteral("Nickname"));
        read.LastOAuthDate = services::serviceDate(call.header(QStringLiteral("LastOAuthDate")));
        if (udtMPDet.Marketplace == 2) {
            read.S1 = call.header(QStringLiteral("FlipkartUsername"));
            read.S2 = call.header(QStringLiteral("FlipkartPassword"));
            read.S3 = call.header(QStringLiteral("FlipkartSellerID"));
        } else if (udtMPDet.Marketplace == 3) {
            read.S1 = call.header(QStringLiteral("ShopifyShopDomain"));
            read.S2 = call.header(QStringLiteral("ShopifyAPIKey"));
            read.S3 = call.header(QStringLiteral("ShopifyAccessToken"));
        }
        udtMPDet = read;
        return true;
    });
}

bool ValidateForceUpgradeVersion(QString &ErrStr)
{
    ErrStr.clear();
    return guardedCall(ErrStr, [&] {
        MwsCall call(3024);
        call.add(QStringLiteral("PluginVersion"), QStringLiteral("2.0"));
        if (!call.run(ErrStr, MwsCall::Success::StatusOnly))
            return false;
        if (call.header(QStringLiteral("Result")) == QLatin1String("T"))
            return true;
        auto fileVersion = [&] { return ws().commonLibrary().Text2Dbl(call.header(QStringLiteral("FileVersion"))); };
        WorkingState &s = ws();
        if (s.gOnlineMode) {
            ws().hostUI().ShowSorryMsg(QStringLiteral("Pelan ") + QString::number(fileVersion())
                                            + QStringLiteral(" will be available soon. For more details, pls. "
                                                             "contact our Customer Support at")
                                            + QChar(0x00A0) + services::serviceSettings().SupportPhone,
                                        QStringLiteral("Upgrade Required !"));
            return false;
        }
        // A refusal without a description still asks; the question then starts with its blank.
        QString description;
        try {
            description = call.header(QStringLiteral("Description"));
        } catch (const RuntimeError &) {
        }
        if (ws().hostUI().AskYesNo(description + QStringLiteral(" Do you want to download it now ?"), false, true,
                                    QStringLiteral("Confirmation"))) {
            WaitCursor wait;
            s.gPelanLatestVersion = fileVersion();
            if (const auto &open = services::productUpdatesOpener())
                open();
        }
        return false;
    });
}

bool GetShopifyDirectIntegrationFromMWS(QString &ErrStr)
{
    ErrStr.clear();
    return guardedCall(ErrStr, [&] {
        auto call = MwsCall::bare();
        call->add(QStringLiteral("Content-Type"), QStringLiteral("application/json"));
        call->add(QStringLiteral("SC"), QStringLiteral("3039"));
        return call->run(ErrStr, MwsCall::Success::StatusOnly, false);
    });
}

bool GetServerDateFromMWS(QDateTime &Date, QString &ErrStr)
{
    ErrStr.clear();
    return guardedCall(ErrStr, [&] {
        MwsCall call(3037);
        if (!call.run(ErrStr))
            return false;
        Date = services::serviceDate(call.header(QStringLiteral("ServerDate")));
        return true;
    });
}

bool SaveTrackingDetInMWS(const QString &ModuleName, const QString &ModuleSubName, qint32 Ctr, QString &ErrStr)
{
    ErrStr.clear();
    if (Ctr == 0)
        return false;
    return guardedCall(ErrStr, [&] {
        MwsCall call(3025);
        call.add(QStringLiteral("ParentID"), ws().gEEAccDet.EE_EmailID);
        call.add(QStringLiteral("ModuleName"), ModuleName);
        call.add(QStringLiteral("ModuleSubName"), ModuleSubName);
        call.add(QStringLiteral("Ctr"), QString::number(Ctr));
        return call.run(ErrStr);
    });
}

bool ValidateEmail(const QString &Email, QString &ErrMsg)
{
    ErrMsg.clear();
    if (Email.isEmpty()) {
        ErrMsg = QStringLiteral("Email address is empty");
        return false;
    }
    // 1-based positions; 0 when absent.
    const qsizetype p = Email.indexOf(QLatin1Char('@')) + 1;
    const qsizetype q = Email.lastIndexOf(QLatin1Char('.')) + 1;
    if (p > 0 && q > 0 && q > p && p != 1 && q != Email.size())
        return true;
    ErrMsg = QStringLiteral("Invalid email format");
    return false;
}

} // namespace vendora::CCommonFunctions
