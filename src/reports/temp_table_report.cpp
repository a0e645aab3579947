#include "reports/temp_table_report.h"

#include "reports/scr_rep_events.h"

#include "state/working_state.h"
#include "store/config_rows.h"
#include "store/fin_year_walk.h"

namespace vendora {

namespace {

const QString kAllNicknames = QStringLiteral("<<-ALL->>");

} // namespace

TempTableReport::TempTableReport(int tableCount)
{
    host::COtherServices &other = ws().otherServices();
    for (int i = 0; i < tableCount; ++i)
        m_TempTables << QStringLiteral("Temp") + QString::number(other.LockTempTabel());
}

TempTableReport::~TempTableReport()
{
    m_RST.clear();
    m_FieldsInfoCol = Collection<udtSRFieldInfo>();
    const auto &other = ws().gOtherServices;
    if (!other)
        return;
    for (const QString &table : std::as_const(m_TempTables)) {
        try {
            other->ReleaseTempTabel(qint16(table.mid(4).toInt()));
        } catch (...) {
            // A destructor raises nothing; the host frees what is left when the company closes.
        }
    }
}

host::TempRecordsetPtr TempTableReport::CSR_GetRST()
{
    if (m_RST.isEmpty())
        raiseObjectNotSet("RST", "CSR");
    return m_RST.first();
}

bool TempTableReport::CSR_GoBottom()
{
    CSR_GetRST()->MoveLast();
    return false;
}

bool TempTableReport::CSR_GoTop()
{
    CSR_GetRST()->MoveFirst();
    return false;
}

void TempTableReport::findAccount(const QString &nickname, qint16 eeMarketplaceId)
{
    if (nickname == kAllNicknames) {
        CCommonFunctions::InitMPDetUDT(m_MPDet);
        return;
    }
    const MarketplaceCol &links = *ws().gMarketplaces;
    const QString key = QString::number(eeMarketplaceId);
    if (eeMarketplaceId == 0 || !links.Exists(key))
        throw RuntimeError(ErrorNumber::InvalidProcedureCall, className(),
                           QStringLiteral("The marketplace account \"%1\" is not linked.").arg(nickname));
    m_MPDet = links.Item(key);
}

void TempTableReport::openRecordsets()
{
    host::COtherServices &other = ws().otherServices();
    m_RST.clear();
    for (const QString &table : std::as_const(m_TempTables))
        m_RST << other.GetTempRST(table);
}

void TempTableReport::startGeneration(CScrRepEvents &events)
{
    m_QuitRep = false;
    m_Totals = host::ReportTotals();
    WorkingState &s = ws();
    if (!s.gReportDB)
        raiseObjectNotSet("gReportDB", "CSR");
    if (m_RST.size() != m_TempTables.size())
        raiseObjectNotSet("RST", "CSR");
    for (int i = 0; i < m_TempTables.size(); ++i) {
        s.gReportDB->Execute(QStringLiteral("DELETE * FROM ") + m_TempTables.at(i));
        m_RST.at(i)->Requery();
    }
    m_Events = &events;
    events.Starting(QStringLiteral("Checking Records"));
}

void TempTableReport::copyFromEveryYear(const QString &sql, const ColumnCopy &columns, const QString &progressText)
{
    WorkingState &s = ws();
    host::COtherServices &other = s.otherServices();
    host::TempRecordset &rst = *CSR_GetRST();
    const Collection<qint16> years = requireHost(s.gHostApp, "gHostApp", "CSR").GetAllFinYears();
    FinYearWalk walk;
    for (qint16 year : years) {
        if (m_QuitRep)
            break;
        walk.open(year);
        const dao::RecordsetPtr rs = other.GetRecordset(sql);
        for (; rs && !rs->EOF_() && !m_QuitRep; rs->MoveNext()) {
            rst.AddNew();
            for (const auto &[column, field] : columns)
                rst.setField(column, other.GetFldVal(rs->Fields(field)));
            rst.Update();
            m_Events->Loading(progressText, rs->PercentPosition());
        }
    }
    walk.restore();
}

void TempTableReport::generate(const std::function<void()> &body)
{
    try {
        body();
    } catch (const RuntimeError &e) {
        throw RuntimeError(e.number(), generateRepSource(className()), e.description());
    } catch (const std::exception &e) {
        throw RuntimeError(ErrorNumber::InvalidProcedureCall, generateRepSource(className()), QString::fromLocal8Bit(e.what()));
    }
}

dao::RecordsetPtr TempTableReport::snapshot(const QString &sql)
{
    WorkingState &s = ws();
    if (!s.gReportDB)
        raiseObjectNotSet("gReportDB", "CSR");
    return s.gReportDB->OpenRecordset(sql);
}

udtSRFieldInfo reportColumn(const QString &heading, qint32 width, qint16 alignment, bool showTotal, qint16 dataType,
                            qint16 columnId)
{
    udtSRFieldInfo f;
    f.Heading = heading;
    f.Width = width;
    f.Alignment = alignment;
    f.ShowTotal = showTotal;
    f.DataType = dataType;
    f.ColumnID = columnId;
    return f;
}

QString generateRepSource(const QString &className)
{
    return QStringLiteral("Class : ") + className + QStringLiteral("  ;  Module : GenerateRep");
}

} // namespace vendora
