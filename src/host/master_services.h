#pragma once

#include "host/host_object.h"
#include "runtime/collection.h"

#include <QDateTime>
#include <QVariant>

namespace vendora::host {

// Master look-ups of the open year.
class CMasterServices : public Object
{
public:
    virtual QString mastercode2name(const QVariant &code) = 0;        // "" for an unknown code
    virtual QString mastercode2nameifexist(const QVariant &code) = 0; // "" when no master has the code
    virtual qint32 mastername2code(const QString &name, qint16 masterType) = 0;
    virtual qint32 MasterName2CodeIfExist(const QString &name, qint16 masterType) = 0;
    virtual QString GetActualMasterName(const QString &nameOrAlias, qint16 masterType) = 0;
    virtual QString StateCode2TinDigit(qint32 stateCode) = 0;

    // ---- The master lists.
    // The master-series group the signed-in user is tied to, 0 for none.
    virtual qint32 GetMasterSeriesGrpCodeForCurUser() { notSupported("CMasterServices.GetMasterSeriesGrpCodeForCurUser"); }
    // The master's alias (its name when it has none).
    virtual QString MasterCode2Alias(const QVariant &code, qint16 masterType)
    {
        (void)code, (void)masterType;
        notSupported("CMasterServices.MasterCode2Alias");
    }
    // The name of the item's main unit.
    virtual QString GetItemMainUnitName(const QString &itemName)
    {
        (void)itemName;
        notSupported("CMasterServices.GetItemMainUnitName");
    }
    // Closing balances on a date, leaving out the voucher vchCode; second gets the second value.
    virtual double GetAccClosingBals(qint32 code, const QDateTime &date, double &second, qint32 vchCode)
    {
        (void)code, (void)date, (void)second, (void)vchCode;
        notSupported("CMasterServices.GetAccClosingBals");
    }
    // The item's closing quantity in a material centre (0: all).
    virtual double GetItemMCClosingBals(qint32 itemCode, qint32 mcCode, const QDateTime &date, double &second, qint32 vchCode)
    {
        (void)itemCode, (void)mcCode, (void)date, (void)second, (void)vchCode;
        notSupported("CMasterServices.GetItemMCClosingBals");
    }
    // The material centres of a branch.
    virtual Collection<qint32> GetMCCodesForBranch(qint32 branchCode)
    {
        (void)branchCode;
        notSupported("CMasterServices.GetMCCodesForBranch");
    }
};

// Voucher services of the open year.
class CTranServices : public Object
{
public:
    virtual QDateTime GetLastVchDate() = 0;
    virtual bool CheckCSUserTagging(qint32 seriesCode, QString &userName, bool flag)
    {
        (void)seriesCode, (void)userName, (void)flag;
        notSupported("CTranServices.CheckCSUserTagging");
    }
};

} // namespace vendora::host
