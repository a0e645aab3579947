#pragma once

#include "host/host_object.h"
#include "host/report_engine.h"
#include "records/report_options.h"
#include "records/report_records.h"
#include "runtime/collection.h"

#include <QString>

namespace vendora {

// Stands between a report and the report screen's events object for one generation: forwards the report's
// progress and rows to the screen, and keeps every row it forwarded, so that row n of the screen's grid is
// item n of GetSRRepDataCol. The screen's object is reached late-bound at each call: an object that is not
// a report screen's events object fails there with 438.
class CScrRepEvents : public host::Object
{
public:
    CScrRepEvents();

    void UpdateEvents(const host::ObjectPtr &CEvents);
    void Starting(const QString &Msg);
    void Loading(const QString &Msg, double Percent);
    void Loaded(const QString &Msg);
    void Closing(const QString &Msg, host::ReportTotals &Totals);
    void ExportToExcel(qint32 RowNo, qint16 RepSubId);
    void ExportToXML();
    Collection<udtSRRepData> &GetSRRepDataCol() { return m_rows; }
    // Keeps the row first, then hands it to the screen as record XML: a row the screen failed to take is
    // still the row of its number.
    void GetSRRepData(const udtSRRepData &SRRepData);
    // Accepted and without effect.
    void RaiseError(const QString &Msg);
    void CustomRepActionOnEnter(qint16 OEConst, const udtRepOptions &RepOpt);
    void UnloadScreenAfterPrinting(bool Val);
    void StartExport(qint16 ExportType);
    void EndExport();
    void UpdateRepOptForEReturn(udtRepOptions &RepOpt);
    void GenerateRepForEReturn();

private:
    host::ReportEvents &events() const;

    host::ObjectPtr m_events;
    Collection<udtSRRepData> m_rows;
};

} // namespace vendora
