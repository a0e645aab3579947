#pragma once

#include "platform/dao/dao.h"

#include <QString>
#include <QVariant>

#include <memory>

namespace vendora::host {

// A recordset on one of the report database's temp tables ("Temp" and the number LockTempTabel gave), as
// the reports fill and read them: AddNew, fields set, then Update to keep the row or CancelUpdate to drop
// it; Requery reads the table again. Rows come back in the order they were added.
class TempRecordset
{
public:
    virtual ~TempRecordset() = default;
    virtual QString Name() const = 0;

    // Starts a new row; its fields read as their type's zero until set.
    virtual void AddNew() = 0;
    // Sets a field of the new row; raises 3020 without AddNew, 3265 for a field the table does not have.
    virtual void setField(const QString &name, const QVariant &value) = 0;
    // Writes the new row; raises 3020 without AddNew.
    virtual void Update() = 0;
    virtual void CancelUpdate() = 0;

    // The new row's field while a row is being added, else the current row's.
    virtual dao::FieldValue Fields(const QString &name) const = 0;
    virtual void Requery() = 0;
    virtual bool BOF() const = 0;
    virtual bool EOF_() const = 0;
    virtual void MoveFirst() = 0;
    virtual void MoveLast() = 0;
    virtual void MoveNext() = 0;
    virtual void MovePrevious() = 0;
    virtual int RecordCount() const = 0;
    // The current row's place in percent (0 to 100).
    virtual double PercentPosition() const = 0;
};

using TempRecordsetPtr = std::shared_ptr<TempRecordset>;

} // namespace vendora::host
