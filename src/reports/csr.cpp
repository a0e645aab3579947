#include "reports/csr.h"

#include "recordxml/udt2xml.h"
#include "services/mws_account.h"
#include "state/working_state.h"

namespace vendora {

CSR::CSR()
{
    host::CCommonLibrary &lib = ws().commonLibrary();
    lib.flushcol(m_GrpCol);
    lib.flushcol(m_CustomCol);
    lib.flushcol(m_HiddenRows);
    lib.flushcol(m_HiddenRowNos);
    lib.flushcol(m_Unused);
}

CSR::~CSR() = default;

void CSR::UpdateCSR(ReportClassPtr report)
{
    m_report = std::move(report);
}

ReportClass &CSR::rep() const
{
    if (!m_report)
        raiseObjectNotSet("Report", "CSR");
    return *m_report;
}

QString CSR::CSRName() const
{
    return rep().className();
}

Collection<udtSRRepData> &CSR::GetSRRepDataCol()
{
    if (!m_Events)
        raiseObjectNotSet("Events", "CSR");
    return m_Events->GetSRRepDataCol();
}

Collection<udtSRRepData> &CSR::rowsOf(bool customColumn)
{
    return customColumn ? m_CustomCol : GetSRRepDataCol();
}

void CSR::UpdateSRRepDataForGroup(qint32 &OrgRowNo, QString &Key, bool &StuffMode, qint32 &Pos, bool &IfCustomColumn)
{
    Q_UNUSED(OrgRowNo);
    udtSRRepData row;
    if (!Key.isEmpty()) {
        bool ok = false;
        const qint32 n = Key.trimmed().toInt(&ok);
        if (!ok)
            throw RuntimeError(ErrorNumber::TypeMismatch, QStringLiteral("CSR"), QStringLiteral("Type mismatch"));
        row = rowsOf(IfCustomColumn).Item(n);
        row.OnEnterInfo.IsParent = false;
    } else {
        row.OnEnterInfo.IsParent = true;
    }
    if (StuffMode)
        ws().commonLibrary().StuffItemInLongCol(m_GrpCol, row, Pos);
    else
        m_GrpCol.Add(row);
}

void CSR::UpdateSRRepDataCol4CustomCol(bool &UserDefinedRow, qint32 &RC)
{
    Collection<udtSRRepData> &rows = GetSRRepDataCol();
    const int n = rows.Count();
    if (n >= RC && UserDefinedRow) {
        for (int i = n; i >= 1; --i) {
            const udtSRRepData &row = rows.Item(i);
            if (row.OnEnterInfo.RecordNo == RC && row.OnEnterInfo.IsParent) {
                udtSRRepData copy = row;
                copy.OnEnterInfo.IsParent = false;
                m_CustomCol.Add(copy);
                return;
            }
        }
        return;
    }
    m_CustomCol.Add(rows.Item(n));
}

void CSR::DeleteSubDetailEntryFromGrpCol(qint32 &Pos)
{
    m_GrpCol.Remove(Pos);
}

void CSR::InitSRRepDataGrpCol()
{
    ws().commonLibrary().flushcol(m_GrpCol);
}

void CSR::InitSRRepDataGrpCol4CustomCol()
{
    ws().commonLibrary().flushcol(m_CustomCol);
}

void CSR::HideEntry(qint32 &RowNo, QString &Key, bool &IfCustomColumn)
{
    const udtSRRepData row = rowsOf(IfCustomColumn).Item(RowNo);
    m_HiddenRows.Add(row, Key);
    m_HiddenRowNos.Add(RowNo, Key);
}

void CSR::RemoveEntryFromSRRepData(qint32 &Row, bool &IfCustomColumn)
{
    rowsOf(IfCustomColumn).Remove(Row);
}

void CSR::ShowEntry(qint32 &RowNo, QString &Key, bool &IfCustomColumn)
{
    host::CCommonLibrary &lib = ws().commonLibrary();
    const qint32 pos = lib.FindItemKeyInCol(Key, m_HiddenRows);
    const udtSRRepData row = m_HiddenRows.Item(pos);
    lib.StuffItemInLongCol(rowsOf(IfCustomColumn), row, RowNo);
    m_HiddenRows.Remove(Key);
    m_HiddenRowNos.Remove(Key);
}

host::TempRecordsetPtr CSR::GetRST()
{
    return rep().CSR_GetRST();
}

void CSR::QuitRep()
{
    rep().CSR_QuitRep();
}

void CSR::UpdateRepOpt(const QString &RepOptStr)
{
    m_RepOpt = udt2Xml().RepOptXML2Udt(RepOptStr, false);
    rep().CSR_UpdateRepOpt(m_RepOpt);
    try {
        QString err;
        CCommonFunctions::SaveTrackingDetInMWS(QStringLiteral("Reports"), m_RepOpt.RepTitle, 1, err);
    } catch (...) {
        // Usage tracking is not the user's concern: whatever it met, the report goes on.
    }
}

QString CSR::GetFieldsInfo()
{
    m_FieldsInfoCol = rep().CSR_GetFieldsInfo();
    return udt2Xml().SRFieldInfoCol2XML(m_FieldsInfoCol);
}

void CSR::UpdateInfoInDB(QVariant &Info)
{
    rep().CSR_UpdateInfoInDB(Info);
}

bool CSR::GoBottom()
{
    rep().CSR_GoBottom();
    return false;
}

bool CSR::GoTop()
{
    rep().CSR_GoTop();
    return false;
}

bool CSR::ValidRecord()
{
    return rep().CSR_ValidRecord();
}

bool CSR::TempRep()
{
    return rep().CSR_TempRep();
}

void CSR::SavePos()
{
    rep().CSR_SavePos();
}

bool CSR::SeekPos()
{
    rep().CSR_SeekPos();
    return false;
}

QString CSR::GetSRRepData()
{
    return udt2Xml().SRRepDataUdt2XML(m_SRRepData);
}

void CSR::GenerateRep(const host::ObjectPtr &Events)
{
    auto relay = std::make_shared<CScrRepEvents>();
    relay->UpdateEvents(Events);
    m_Events = relay;
    rep().CSR_GenerateRep(*relay);
}

void CSR::GetReady()
{
    host::CCommonLibrary &lib = ws().commonLibrary();
    lib.flushcol(m_HiddenRows);
    lib.flushcol(m_HiddenRowNos);
    rep().CSR_GetReady();
}

void CSR::UpdateFormLabelsInfo(QString &LabelsXML)
{
    udtRepLabelsInfo labels = udt2Xml().RepLabelsInfoXML2Udt(LabelsXML);
    rep().CSR_UpdateFormLabelsInfo(labels);
    LabelsXML = udt2Xml().RepLabelsInfoUdt2XML(labels);
}

void CSR::UpdateFormTotalsInfo(QString &XMLStr)
{
    udtRepLabelsInfo labels = udt2Xml().RepLabelsInfoXML2Udt(XMLStr);
    rep().CSR_UpdateFormTotalsInfo(labels);
    XMLStr = udt2Xml().RepLabelsInfoUdt2XML(labels);
}

} // namespace vendora
