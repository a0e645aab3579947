#pragma once

#include "host/host_object.h"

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
