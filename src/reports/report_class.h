#pragma once

#include "host/host_object.h"
#include "host/temp_recordset.h"
#include "records/report_options.h"
#include "records/report_records.h"
#include "runtime/collection.h"

#include <QString>
#include <QVariant>

namespace vendora {

class CScrRepEvents;

// The contract every report class (a class whose name begins with "CSR_") keeps with the report wrapper
// CSR, which calls the member of the same name with "CSR_" in front. The members marked optional exist only
// in some classes: a class without one raises 438 for it, as a late-bound call to a missing member does,
// and the failure reaches the host's report engine.
class ReportClass : public host::Object
{
public:
    // The class's name, as the wrapper's CSRName gives it.
    virtual QString className() const = 0;

    // The recordset on the first temp table.
    virtual host::TempRecordsetPtr CSR_GetRST() = 0;
    // Sets the quit flag: a generation stops after the current record.
    virtual void CSR_QuitRep() = 0;
    // Keeps a copy of the options (and finds the chosen account).
    virtual void CSR_UpdateRepOpt(const udtRepOptions &RepOpt) = 0;
    // The columns built by CSR_GetReady.
    virtual Collection<udtSRFieldInfo> CSR_GetFieldsInfo() = 0;
    // Optional.
    virtual void CSR_UpdateInfoInDB(QVariant &Info);
    virtual bool CSR_GoBottom() = 0;
    virtual bool CSR_GoTop() = 0;
    virtual bool CSR_ValidRecord() = 0;
    virtual bool CSR_TempRep() = 0;
    // Optional.
    virtual void CSR_SavePos();
    virtual bool CSR_SeekPos();
    // The row built from the current record of the report's output table.
    virtual udtSRRepData CSR_GetSRRepData() = 0;
    // Fills the temp tables and hands every row to the relay.
    virtual void CSR_GenerateRep(CScrRepEvents &Events) = 0;
    // Builds the columns and opens the temp tables' recordsets.
    virtual void CSR_GetReady() = 0;
    virtual void CSR_UpdateFormLabelsInfo(udtRepLabelsInfo &LabelsInfo) = 0;
    virtual void CSR_UpdateFormTotalsInfo(udtRepLabelsInfo &LabelsInfo) = 0;

protected:
    [[noreturn]] void missing(const char *member) const;
};

using ReportClassPtr = std::shared_ptr<ReportClass>;

} // namespace vendora
