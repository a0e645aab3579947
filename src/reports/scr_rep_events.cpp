/*
 * Passes a report's calls on to the screen's events object, fetched and checked anew for each one.
 * UpdateEvents has to come before any forwarded call, because the object is empty until then. Rows
 * and the options for an e-return travel as XML text, the other arguments as they are.
 */
#include "reports/scr_rep_events.h"

#include "recordxml/udt2xml.h"
#include "state/working_state.h"

namespace vendora {

CScrRepEvents::CScrRepEvents()
{
    ws().commonLibrary().flushcol(m_rows);
}

host::ReportEvents &CScrRepEvents::events() const
{
    if (!m_events)
        raiseObjectNotSet("CEvents", "CScrRepEvents");
    // The pointer form of the cast gives null for an object of another type, which lets the
    // mismatch surface as error 438 rather than as a C++ cast exception.
    auto *e = dynamic_cast<host::ReportEvents *>(m_events.get());
    if (!e)
        throw RuntimeError(438, QStringLiteral("CScrRepEvents"), QStringLiteral("Object doesn't support this property or method"));
    return *e;
}

void CScrRepEvents::UpdateEvents(const host::ObjectPtr &CEvents)
{
    m_events = CEvents;
}

void CScrRepEvents::Starting(const QString &Msg)
{
    events().Starting(Msg);
}

void CScrRepEvents::Loading(const QString &Msg, double Percent)
{
    events().Loading(Msg, Percent);
}

void CScrRepEvents::Loaded(const QString &Msg)
{
    events().Loaded(Msg);
}

void CScrRepEvents::Closing(const QString &Msg, host::ReportTotals &Totals)
{
    events().Closing(Msg, Totals);
}

void CScrRepEvents::ExportToExcel(qint32 RowNo, qint16 RepSubId)
{
    events().ExportToExcel(RowNo, RepSubId);
}

void CScrRepEvents::ExportToXML()
{
    events().ExportToXML();
}

void CScrRepEvents::GetSRRepData(const udtSRRepData &SRRepData)
{
    // This stays ahead of the forwarding call: if the screen raised on row 3 before it was kept,
    // row 4 would become item 3.
    m_rows.Add(SRRepData);
    events().GetSRRepDataWithXML(udt2Xml().SRRepDataUdt2XML(SRRepData));
}

void CScrRepEvents::RaiseError(const QString &Msg)
{
    Q_UNUSED(Msg);
}

void CScrRepEvents::CustomRepActionOnEnter(qint16 OEConst, const udtRepOptions &RepOpt)
{
    (void)OEConst, (void)RepOpt;
}

void CScrRepEvents::UnloadScreenAfterPrinting(bool Val)
{
    events().UnloadScreenAfterPrinting(Val);
}

void CScrRepEvents::StartExport(qint16 ExportType)
{
    events().StartExport(ExportType);
}

void CScrRepEvents::EndExport()
{
    events().EndExport();
}

void CScrRepEvents::UpdateRepOptForEReturn(udtRepOptions &RepOpt)
{
    events().UpdateRepOptForEReturn(udt2Xml().RepOptUdt2XML(RepOpt));
}

void CScrRepEvents::GenerateRepForEReturn()
{
    events().GenerateRepForEReturn();
}

} // namespace vendora
