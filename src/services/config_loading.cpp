#include "services/config_loading.h"

#include "host/query_generator.h"
#include "runtime/wait_cursor.h"
#include "services/aggregator_jwt.h"
#include "services/mws_account.h"
#include "state/working_state.h"
#include "store/config_rows.h"
#include "store/fin_year_walk.h"

namespace vendora::CCommonFunctions {

namespace {

void tellDisabledLinks(const QStringList &nicknames)
{
    if (nicknames.isEmpty())
        return;
    try {
        ws().hostUI()
            .ShowMsg(QStringLiteral("The TAVO service no longer knows the linked account(s) '") + nicknames.join(QStringLiteral("', '"))
                         + QStringLiteral("'. They have been disabled and are kept until you delete them from the "
                                          "linked accounts."),
                     QStringLiteral("Information"));
    } catch (const RuntimeError &) {
    }
}

// Loads the links. With writeBack false nothing is written to the open database (a setup being copied
// from another year is only read there).
bool loadLinks(QString &ErrStr, bool writeBack)
{
    QStringList disabledNow;
    bool ok = true;
    try {
        QList<udtEEMPDet> links;
        if (!store::readLinkRows(links))
            return false;
        store::clearLoadedLinks();
        for (udtEEMPDet &link : links) {
            bool known = false;
            if (!GetMPDet4EEMarketplaceIDFromMWS(link, known, ErrStr)) {
                ok = false;
                break;
            }
            if (!known) {
                // Deleting would lose the link's configurations without the user's word: it is disabled
                // and kept, so the linked-account list can show it and the user decide.
                ws().linksUnknownToService.append(qMakePair(link.EEMarketplaceID, link.Loc_LocationID));
                if (!link.Disabled) {
                    link.Disabled = true;
                    disabledNow << link.Nickname;
                    if (writeBack)
                        store::setLinkDisabled(link.EEMarketplaceID, link.Loc_LocationID, true);
                }
                store::keepLoadedLink(link);
                continue;
            }
            if (!GenerateJWT(link.Loc_EmailID, link.Loc_Password, link.Loc_LocationID, link.JWT, ErrStr)
                || !SaveMPDetInMWS(link, ErrStr)) {
                ok = false;
                break;
            }
            if (writeBack)
                SaveMPDetInLocalDB(link, UpdateMode);
            store::keepLoadedLink(link);
        }
        if (ok)
            store::finishLoadedLinks();
    } catch (const RuntimeError &e) {
        ErrStr = e.description();
        ok = false;
    }
    tellDisabledLinks(disabledNow);
    return ok;
}

// The five loaders in order; writeBack as for loadLinks.
bool loadAll(QString &ErrStr, bool writeBack)
{
    return LoadAccDetFromLocalDB(ErrStr) && loadLinks(ErrStr, writeBack) && LoadMPConfig(ErrStr)
           && LoadPymtConfig(ErrStr) && LoadGSTINDet(ErrStr);
}

} // namespace

bool LoadAccDetFromLocalDB(QString &ErrStr)
{
    try {
        if (!store::readAccountRow())
            return false;
        udtEEAccDet &acc = ws().gEEAccDet;
        if (!GenerateJWT(acc.EE_EmailID, acc.EE_Password, acc.EE_LocationID, acc.JWT, ErrStr))
            return false;
        qint16 inputMode = 0;
        if (!GetEmailIDAndUIDFromMWS(inputMode, ErrStr))
            return false;
        return SaveAccDetInMWS(inputMode, ErrStr);
    } catch (const RuntimeError &e) {
        ErrStr = e.description();
        return false;
    }
}

bool LoadMPDetFromLocalDB(QString &ErrStr)
{
    return loadLinks(ErrStr, true);
}

bool LoadAllDetsFromDB(QString &ErrStr)
{
    return loadAll(ErrStr, true);
}

bool CheckIfConfigExistInOtherYr(QString &ErrStr)
{
    WorkingState &s = ws();
    WaitCursor wait;
    bool found = false;
    bool loaded = false;
    // The data version belongs to this year's tables, not to the year the setup comes from.
    const qint16 dataVersion = s.gDataVersion;
    try {
        auto dataManager = host::Runtime::Create<host::CHostDataManager>(s.hostProgId(QStringLiteral("CDataManager")));
        const Collection<qint16> years = dataManager->GetAllFinYears(s.gCompanyCode);
        if (years.Count() < 2)
            return true;
        const int currentYear = s.company().CurFY().date().year();
        FinYearWalk walk;
        for (qint16 year : years) {
            if (year == currentYear)
                continue;
            walk.open(year);
            if (!store::hasAnyRowInOpenYear())
                continue;
            found = true;
            const bool yes = s.hostUI()
                                 .AskYesNo(QStringLiteral("Plugin has been configured in year '") + QString::number(year)
                                               + QStringLiteral("' already. In order to proceed, data would need to be "
                                                                "restored in current year. Do you want to continue ?"),
                                           false, true, QStringLiteral("Confirmation"));
            // That year is only read: links are neither refreshed nor deleted there.
            if (yes)
                loaded = loadAll(ErrStr, false);
            break;
        }
        walk.restore();
    } catch (const RuntimeError &e) {
        ErrStr = e.description();
        return false;
    }
    if (!found)
        return true;
    s.gDataVersion = dataVersion;
    if (!loaded)
        return false;

    // This year's rows are written together or not at all. Another user may have copied the setup while
    // this one was asked: then this year holds their copy, and that is what is loaded.
    try {
        if (store::saveLoadedSetup())
            return true;
    } catch (const RuntimeError &e) {
        ErrStr = e.description();
        return false;
    }
    const double latestVersion = s.gPelanLatestVersion;
    FlushGlobalCols();
    s.gPelanLatestVersion = latestVersion;
    return LoadAllDetsFromDB(ErrStr);
}

} // namespace vendora::CCommonFunctions
