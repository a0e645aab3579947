#pragma once

#include "host/host_object.h"
#include "runtime/collection.h"

#include <QVariant>

namespace vendora::host {

// The host's statement builder: one insert or update built column by column.
class CQG : public Object
{
public:
    enum Mode : qint16 { Insert = 1, Update = 2 };
    virtual void ClearFieldsList() = 0;
    // The where clause may be given with or without its "WHERE"; it is empty for an insert.
    virtual void TableDetails(const QString &table, qint16 mode, const QString &where) = 0;
    // Type codes: 1 text, 2 Integer, 3 Long, 5 Double, 6 Date, 7 Boolean.
    virtual void AddFld(const QString &column, qint16 code, const QVariant &value) = 0;
    virtual QString GenQuery() = 0;
};

// Creates one state master.
class CShortMast : public Object
{
public:
    virtual void setMastertype(qint16 type) = 0;
    virtual void setMasterName(const QString &name) = 0;
    virtual void setTinDigit(const QString &digits) = 0;
    virtual void SetUdtApprovalDet() = 0;
    virtual bool CanBeSaved(QString &err) = 0;
    virtual bool save(QString &err) = 0;
};

// Created at start-up and kept; the add-on calls nothing on it.
class CConduit : public Object
{
};

// The host's own data manager: the company's financial years.
class CHostDataManager : public Object
{
public:
    virtual Collection<qint16> GetAllFinYears(const QString &companyCode) = 0;
};

} // namespace vendora::host
