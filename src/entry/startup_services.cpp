#include "entry/startup_services.h"

#include "host/host_object.h"
#include "recordxml/udt2xml.h"
#include "services/config_loading.h"
#include "services/mws_account.h"
#include "services/mws_client.h"
#include "services/update_services.h"
#include "state/working_state.h"
#include "store/config_rows.h"
#include "store/data_manager.h"

namespace vendora {

namespace {

template<typename T>
std::shared_ptr<T> create(const char *className)
{
    return host::Runtime::Create<T>(ws().hostProgId(QString::fromLatin1(className)));
}

template<typename T>
T &live(const std::shared_ptr<T> &object, const char *name)
{
    return requireHost(object, name, "ITavoWin");
}

} // namespace

void StartupServices::CreateHostObjects()
{
    WorkingState &s = ws();
    s.gCompany = create<host::CCompany>("CCompany");
    s.gMasterServices = create<host::CMasterServices>("CMasterServices");
    s.gTranServices = create<host::CTranServices>("CTranServices");
    s.gOtherServices = create<host::COtherServices>("COtherServices");
    s.gOtherServices1 = create<host::COtherServices1>("COtherServices1");
    s.gCommonLibrary = create<host::CCommonLibrary>("CCommonLibrary");
    s.gConduit = create<host::CConduit>("CConduit");
    s.gCompany->Load(QString());
}

void StartupServices::ReadUserProfile()
{
    WorkingState &s = ws();
    const QString xml = live(s.gHostUI, "gHostUI").GetCurrentUserXML();
    s.gUserProfile = udt2Xml().UserProfileXML2UDT(xml, s.gUserProfile1);
}

bool StartupServices::ApplicableGSTIndia()
{
    return live(ws().gCompany, "CCompany").ApplicableGSTIndia();
}

QString StartupServices::GetRevisionNo()
{
    return live(ws().gHostApp, "gHostApp").GetRevisionNo();
}

bool StartupServices::IsInternetAvailable()
{
    return CCommonFunctions::IsInternetAvailable();
}

bool StartupServices::ValidateForceUpgradeVersion(QString &ErrStr)
{
    return CCommonFunctions::ValidateForceUpgradeVersion(ErrStr);
}

bool StartupServices::GetShopifyDirectIntegrationFromMWS(QString &ErrStr)
{
    return CCommonFunctions::GetShopifyDirectIntegrationFromMWS(ErrStr);
}

bool StartupServices::GetPelanLatestVersionFromPWS(QString &ErrStr)
{
    return CCommonFunctions::GetPelanLatestVersionFromPWS(ErrStr);
}

void StartupServices::GetPelanDBVersion()
{
    CCommonFunctions::GetPelanDBVersion();
}

bool StartupServices::UpgradeCompanyData(QString &ErrStr)
{
    return vendora::UpgradeCompanyData(ErrStr);
}

bool StartupServices::LoadAllDetsFromDB(QString &ErrStr)
{
    return CCommonFunctions::LoadAllDetsFromDB(ErrStr);
}

bool StartupServices::CheckIfConfigExistInOtherYr(QString &ErrStr)
{
    return CCommonFunctions::CheckIfConfigExistInOtherYr(ErrStr);
}

bool StartupServices::CheckIfEmailIDExistsInMWS(const QString &EmailID, bool &EmailIDExists, QString &ErrStr)
{
    return CCommonFunctions::CheckIfEmailIDExistsInMWS(EmailID, EmailIDExists, ErrStr);
}

bool StartupServices::RestoreAccDetFromMWS(QString &ErrStr)
{
    return CCommonFunctions::RestoreAccDetFromMWS(ErrStr);
}

bool StartupServices::RestoreMPDetFromMWS(QString &jsonStr, QString &ErrStr)
{
    return CCommonFunctions::RestoreMPDetFromMWS(jsonStr, ErrStr);
}

} // namespace vendora
