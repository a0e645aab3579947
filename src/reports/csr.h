#pragma once

#include "reports/report_class.h"
#include "reports/scr_rep_events.h"

#include "host/report_engine.h"

#include <memory>

namespace vendora {

// The report wrapper the host's report engine holds: it takes the engine's plain values and record XML,
// converts them to the shared records, calls the report class's member of the same name with "CSR_" in
// front, and converts the results back. It also keeps the row collections the engine's grouping, hiding and
// user-defined columns work on (the rows themselves are the relay's of the last generation).
class CSR : public host::Object, public host::ReportWrapper
{
public:
    CSR();
    ~CSR() override;

    void UpdateCSR(ReportClassPtr report);
    const ReportClassPtr &report() const { return m_report; }

    QString CSRName() const override;
    Collection<udtSRRepData> &GetSRRepDataCol() override;
    Collection<udtSRRepData> &GetSRRepDataColGrp() override { return m_GrpCol; }
    Collection<udtSRRepData> &GetSRRepDataCol4CustomCol() override { return m_CustomCol; }
    void UpdateSRRepDataForGroup(qint32 &OrgRowNo, QString &Key, bool &StuffMode, qint32 &Pos,
                                 bool &IfCustomColumn) override;
    void UpdateSRRepDataCol4CustomCol(bool &UserDefinedRow, qint32 &RC) override;
    void DeleteSubDetailEntryFromGrpCol(qint32 &Pos) override;
    void InitSRRepDataGrpCol() override;
    void InitSRRepDataGrpCol4CustomCol() override;
    void HideEntry(qint32 &RowNo, QString &Key, bool &IfCustomColumn) override;
    void RemoveEntryFromSRRepData(qint32 &Row, bool &IfCustomColumn) override;
    void ShowEntry(qint32 &RowNo, QString &Key, bool &IfCustomColumn) override;
    udtRepOptions GetRepOpt() const override { return m_RepOpt; }
    host::TempRecordsetPtr GetRST() override;
    void QuitRep() override;
    // Converts the options, hands them to the report, then sends one usage-tracking call whose outcome is
    // ignored: tracking never stops a report.
    void UpdateRepOpt(const QString &RepOptStr) override;
    QString GetFieldsInfo() override;
    void UpdateInfoInDB(QVariant &Info) override;
    bool GoBottom() override;
    bool GoTop() override;
    bool ValidRecord() override;
    bool TempRep() override;
    void SavePos() override;
    bool SeekPos() override;
    // The record XML of the wrapper's own row record, which nothing fills.
    QString GetSRRepData() override;
    // A new relay per generation, kept until the next one.
    void GenerateRep(const host::ObjectPtr &Events) override;
    void GetReady() override;
    void UpdateFormLabelsInfo(QString &LabelsXML) override;
    void UpdateFormTotalsInfo(QString &XMLStr) override;

    // The relay of the last generation (null before the first).
    const std::shared_ptr<CScrRepEvents> &events() const { return m_Events; }

private:
    ReportClass &rep() const;
    Collection<udtSRRepData> &rowsOf(bool customColumn);

    ReportClassPtr m_report;
    udtRepOptions m_RepOpt;
    std::shared_ptr<CScrRepEvents> m_Events;
    Collection<udtSRFieldInfo> m_FieldsInfoCol;
    Collection<udtSRRepData> m_GrpCol;
    Collection<udtSRRepData> m_CustomCol;
    Collection<udtSRRepData> m_HiddenRows;
    Collection<qint32> m_HiddenRowNos;
    Collection<QVariant> m_Unused;
    udtSRRepData m_SRRepData;
};

} // namespace vendora
