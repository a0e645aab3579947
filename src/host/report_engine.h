#pragma once

#include "host/host_object.h"
#include "host/temp_recordset.h"
#include "records/report_options.h"
#include "records/report_records.h"
#include "runtime/arrays.h"
#include "runtime/collection.h"

#include <QString>
#include <QVariant>

// The host's report engine and the add-on's report objects it drives, as both sides see them: the engine's
// entry points on the application object, the report screen's events object, the add-on's report wrapper
// (whose members the engine calls with plain values and record XML) and the entry object's report
// call-backs. Every call crosses late-bound in the host's world: a member an object does not have raises 438.
namespace vendora::host {

// The totals a report hands over at the end of a generation, indices 1 to 150.
using ReportTotals = FixedArray<double, 1, 150>;

// The report screen's events object, handed to the wrapper's GenerateRep.
class ReportEvents : public Object
{
public:
    // Progress of a generation.
    virtual void Starting(const QString &msg) = 0;
    virtual void Loading(const QString &msg, double percent) = 0;
    virtual void Loaded(const QString &msg) = 0;
    // The end of a generation, with the report's totals.
    virtual void Closing(const QString &msg, ReportTotals &totals) = 0;
    // One row as "SRRepData" record XML; the nth call is grid row n.
    virtual void GetSRRepDataWithXML(const QString &xml) = 0;

    // Exports, printing and e-returns: forwarded by the add-on, called by no report.
    virtual void ExportToExcel(qint32 rowNo, qint16 repSubId)
    {
        (void)rowNo, (void)repSubId;
        notSupported("ReportEvents.ExportToExcel");
    }
    virtual void ExportToXML() { notSupported("ReportEvents.ExportToXML"); }
    virtual void UnloadScreenAfterPrinting(bool val)
    {
        (void)val;
        notSupported("ReportEvents.UnloadScreenAfterPrinting");
    }
    virtual void StartExport(qint16 exportType)
    {
        (void)exportType;
        notSupported("ReportEvents.StartExport");
    }
    virtual void EndExport() { notSupported("ReportEvents.EndExport"); }
    virtual void UpdateRepOptForEReturn(const QString &repOptXml)
    {
        (void)repOptXml;
        notSupported("ReportEvents.UpdateRepOptForEReturn");
    }
    virtual void GenerateRepForEReturn() { notSupported("ReportEvents.GenerateRepForEReturn"); }
};

// The members of the report wrapper that the entry object's report call-backs reach: the engine's
// grouping, hiding and user-defined columns over the wrapper's row collections.
class ReportWrapperCallbacks
{
public:
    virtual ~ReportWrapperCallbacks() = default;
    virtual void HideEntry(qint32 &p_Row, QString &p_Key, bool &p_IfCustomColumn) = 0;
    virtual void RemoveEntryFromSRRepData(qint32 &p_Row, bool &p_IfCustomColumn) = 0;
    virtual void ShowEntry(qint32 &p_Row, QString &p_Key, bool &p_IfCustomColumn) = 0;
    virtual void InitSRRepDataGrpCol() = 0;
    virtual void UpdateSRRepDataForGroup(qint32 &p_OrgRowNo, QString &p_Key, bool &p_StuffMode, qint32 &p_Pos,
                                         bool &p_IfCustomColumn) = 0;
    virtual void UpdateSRRepDataCol4CustomCol(bool &p_UserDefinedRow, qint32 &p_RC) = 0;
    virtual void InitSRRepDataGrpCol4CustomCol() = 0;
    virtual void DeleteSubDetailEntryFromGrpCol(qint32 &p_Pos) = 0;
};

// The add-on's report wrapper as the engine holds it. The engine calls, in this order: UpdateRepOpt (the
// options the user confirmed), GetReady, GetFieldsInfo, UpdateFormLabelsInfo, GenerateRep with its events
// object, UpdateFormTotalsInfo; QuitRep aborts a generation; a regeneration runs UpdateRepOpt, GetReady and
// GenerateRep again on the same wrapper.
class ReportWrapper : public ReportWrapperCallbacks
{
public:
    // The class name of the report the wrapper holds ("CSR_Orders_Listing").
    virtual QString CSRName() const = 0;
    virtual Collection<udtSRRepData> &GetSRRepDataCol() = 0;
    virtual Collection<udtSRRepData> &GetSRRepDataColGrp() = 0;
    virtual Collection<udtSRRepData> &GetSRRepDataCol4CustomCol() = 0;
    virtual udtRepOptions GetRepOpt() const = 0;
    virtual TempRecordsetPtr GetRST() = 0;
    virtual void QuitRep() = 0;
    // "RepOptions" record XML.
    virtual void UpdateRepOpt(const QString &p_RepOptStr) = 0;
    // The columns as "SRFieldInfo" record XML.
    virtual QString GetFieldsInfo() = 0;
    virtual void UpdateInfoInDB(QVariant &p_Info) = 0;
    virtual bool GoBottom() = 0;
    virtual bool GoTop() = 0;
    virtual bool ValidRecord() = 0;
    virtual bool TempRep() = 0;
    virtual void SavePos() = 0;
    virtual bool SeekPos() = 0;
    virtual QString GetSRRepData() = 0;
    // The events object is the report screen's ReportEvents.
    virtual void GenerateRep(const ObjectPtr &p_Events) = 0;
    virtual void GetReady() = 0;
    // "RepLabelsInfo" record XML in, the labels (or the totals) filled in out.
    virtual void UpdateFormLabelsInfo(QString &p_LabelsXML) = 0;
    virtual void UpdateFormTotalsInfo(QString &p_XMLStr) = 0;
};

// The entry object's report call-backs: the engine calls them on an object of the options' DLLName,
// handing back the wrapper of the report the row belongs to.
class ReportCallbacks
{
public:
    virtual ~ReportCallbacks() = default;
    virtual void ActionOnEnter(qint16 &p_RepID, qint32 &p_Row, ObjectPtr &p_CSR, bool &p_ForGrp,
                               bool &p_ForCustomColumn) = 0;
    virtual void HideEntry(qint32 &p_Row, QString &p_Key, ObjectPtr &p_CSR, bool &p_IfCustomColumn) = 0;
    virtual QVariant RemoveEntryFromSRRepData(qint32 &p_Row, ObjectPtr &p_CSR, bool &p_IfCustomColumn) = 0;
    virtual void ShowEntry(qint32 &p_Row, QString &p_Key, ObjectPtr &p_CSR, bool &p_IfCustomColumn) = 0;
    virtual QVariant InitSRRepDataGrpCol(ObjectPtr &p_CSR) = 0;
    virtual QVariant UpdateSRRepDataForGroup(qint32 &p_OrgRowNo, QString &p_Key, bool &p_StuffMode, qint32 &p_Pos,
                                             ObjectPtr &p_CSR, bool &p_IfCustomColumn) = 0;
    virtual QVariant UpdateSRRepDataCol4CustomCol(bool &p_UserDefinedRow, qint32 &p_RC, ObjectPtr &p_CSR) = 0;
    virtual QVariant InitSRRepDataCol4CustomCol(ObjectPtr &p_CSR) = 0;
    virtual QVariant DeleteSubDetailEntryFromGrpCol(qint32 &p_Pos, ObjectPtr &p_CSR) = 0;
    virtual QVariant UpdateBigNum(bool &p_Val) = 0;
};

// Part of the application object: the report engine's entry points.
class HostAppReports
{
public:
    virtual ~HostAppReports() = default;

    // The options screen for the option ids, in their order, over the "RepOptions" XML; when the user
    // confirms, the report screen driving the wrapper. Returns when the report screen has closed.
    virtual void ShowTavoRepWithRepOptionsFromXML(const Collection<qint16> &optionIds, const QString &optionsXml,
                                                  qint16 repId, const ObjectPtr &csr)
    {
        (void)optionIds, (void)optionsXml, (void)repId, (void)csr;
        notSupported("HostApp.ShowTavoRepWithRepOptionsFromXML");
    }
    // The report screen at once, without the options screen (drill-downs).
    virtual void ShowOnEnterScrRepFromXML(qint16 repId, const QString &optionsXml, const ObjectPtr &csr)
    {
        (void)repId, (void)optionsXml, (void)csr;
        notSupported("HostApp.ShowOnEnterScrRepFromXML");
    }
    // The host's own report of the id with the options; the add-on has no caller of it.
    virtual void ShowOnEnterScrRepDirectFromXML(qint16 repId, const QString &optionsXml)
    {
        (void)repId, (void)optionsXml;
        notSupported("HostApp.ShowOnEnterScrRepDirectFromXML");
    }
};

} // namespace vendora::host
