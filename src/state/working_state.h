#pragma once

#include "host/common_library.h"
#include "host/company.h"
#include "host/host_app.h"
#include "host/host_ui.h"
#include "host/master_services.h"
#include "host/other_services.h"
#include "host/query_generator.h"
#include "platform/dao/dao.h"
#include "records/config_records.h"
#include "records/user_records.h"
#include "runtime/collection.h"
#include "runtime/runtime_error.h"

#include <QList>
#include <QPair>

#include <memory>

namespace vendora {

struct udtColorComponents;

using MarketplaceCol = Collection<udtEEMPDet>;
using MPConfigCol = Collection<udtMPConfig>;
using PymtConfigCol = Collection<udtPymtConfig>;

// What the add-on keeps for as long as the host holds it: the objects the host handed over, the host's
// service objects, the signed-in user, the working account and the global collections.
//
// The current location's collections are held by shared pointer: for an own aggregator account they are
// the very objects stored per location, so a change through one is seen through the other.
struct WorkingState
{
    // From the host's activation; never changed afterwards.
    dao::DatabasePtr gCompanyDB;
    dao::ConnectionPtr gCompanyConn;
    dao::DatabasePtr gSecondDB;
    dao::ConnectionPtr gSecondConn;
    dao::DatabasePtr gReportDB;
    qint16 gDBType = 0;
    std::shared_ptr<host::HostUI> gHostUI;
    std::shared_ptr<host::HostApp> gHostApp;
    qint16 gHostVersion = 0;
    QString gCompanyCode;
    qint16 gQueryLogNumber = 0;
    bool gOnlineMode = false;

    // The host's service objects, created once at start-up.
    std::shared_ptr<host::CCompany> gCompany;
    std::shared_ptr<host::CMasterServices> gMasterServices;
    std::shared_ptr<host::CTranServices> gTranServices;
    std::shared_ptr<host::COtherServices> gOtherServices;
    std::shared_ptr<host::COtherServices1> gOtherServices1;
    std::shared_ptr<host::CCommonLibrary> gCommonLibrary;
    std::shared_ptr<host::CConduit> gConduit;

    // User and look.
    udtUserProfile gUserProfile;
    udtUserProfile1 gUserProfile1;
    std::shared_ptr<udtColorComponents> gColorComponents;

    // The working account and flags.
    udtEEAccDet gEEAccDet;
    qint16 gDataVersion = 0;
    bool gRestartHome = false;
    double gPelanLatestVersion = 0;

    // Global collections of the current location.
    std::shared_ptr<MarketplaceCol> gMarketplaces = std::make_shared<MarketplaceCol>();
    std::shared_ptr<MPConfigCol> gMPConfigs = std::make_shared<MPConfigCol>();
    std::shared_ptr<PymtConfigCol> gPymtConfigs = std::make_shared<PymtConfigCol>();
    Collection<QString> gGSTINs;
    // Own aggregator account only: the same per location key.
    Collection<std::shared_ptr<MarketplaceCol>> gLocations;
    Collection<std::shared_ptr<MPConfigCol>> gLocationMPConfigs;
    Collection<std::shared_ptr<PymtConfigCol>> gLocationPymtConfigs;
    // The loaded links the maker service no longer knows (id and location key), kept disabled until the
    // user deletes them: start-up neither counts them as linked nor asks for their configuration.
    QList<QPair<qint16, QString>> linksUnknownToService;
    bool isUnknownToService(const udtEEMPDet &link) const
    {
        return linksUnknownToService.contains(qMakePair(link.EEMarketplaceID, link.Loc_LocationID));
    }

    // A ProgID of the host: "Tavo2L" + gHostVersion + "." + class name.
    QString hostProgId(const QString &className) const { return host::progId(gHostVersion, className); }

    // The host objects most steps use; each raises 91 when the object was never set.
    host::CCommonLibrary &commonLibrary() const;
    host::CCompany &company() const;
    host::COtherServices &otherServices() const;
    host::HostUI &hostUI() const;
};

// Raises 91 "Object variable not set (name)" from source, as a call through an unset object does.
[[noreturn]] void raiseObjectNotSet(const char *name, const char *source = "CCommonFunctions");

// The object a host pointer holds; raises 91 when it holds none.
template<class T>
T &requireHost(const std::shared_ptr<T> &object, const char *name, const char *source = "CCommonFunctions")
{
    if (!object)
        raiseObjectNotSet(name, source);
    return *object;
}

// The one working state of the process.
WorkingState &ws();
// Starts over with an empty state (tests; the host unloading the add-on).
void resetWorkingState();

namespace CCommonFunctions {

// Empties every global collection and the working account.
void FlushGlobalCols();

// Makes a location's links and configurations the current ones (own aggregator account).
void SwitchLocation(const QString &locationKey);

} // namespace CCommonFunctions

} // namespace vendora
