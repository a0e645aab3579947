#pragma once

#include "reports/report_class.h"

#include "host/report_engine.h"
#include "records/config_records.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <utility>

namespace vendora {

// What every report class that builds its rows in the host's temp tables shares: the quit flag, the
// options, the chosen account, its temp tables (reserved by the constructor, freed by the destructor) and
// their recordsets, the columns, the totals, the relay of the generation and the row record; the common
// contract members; and the steps of a generation.
class TempTableReport : public ReportClass
{
public:
    ~TempTableReport() override;
    TempTableReport(const TempTableReport &) = delete;
    TempTableReport &operator=(const TempTableReport &) = delete;

    host::TempRecordsetPtr CSR_GetRST() override;
    void CSR_QuitRep() override { m_QuitRep = true; }
    Collection<udtSRFieldInfo> CSR_GetFieldsInfo() override { return m_FieldsInfoCol; }
    bool CSR_GoBottom() override;
    bool CSR_GoTop() override;
    bool CSR_ValidRecord() override { return true; }
    bool CSR_TempRep() override { return true; }

    // The names of the temp tables, "Temp" and the number the host reserved.
    const QStringList &tempTables() const { return m_TempTables; }

protected:
    // Reserves tableCount temp tables of the report database.
    explicit TempTableReport(int tableCount);

    // The chosen account: reset for "<<-ALL->>", else the current link of the id (a missing link raises).
    void findAccount(const QString &nickname, qint16 eeMarketplaceId);
    // The recordsets on the temp tables, opened again.
    void openRecordsets();
    // The first steps of every generation: the quit flag cleared, the totals 0, every temp table emptied and
    // its recordset read again, the relay kept, "Checking Records" raised.
    void startGeneration(CScrRepEvents &events);
    // The report's statement in every financial year, its rows copied into the first temp table one by one
    // (temp column, source field), "Loading" raised after each; stops at the quit flag. The open database
    // is made current again on every path.
    using ColumnCopy = QList<std::pair<QString, QString>>;
    void copyFromEveryYear(const QString &sql, const ColumnCopy &columns, const QString &progressText);
    // Runs a generation: every run-time error is raised again with the report's class and module as its
    // source, keeping its number and description.
    void generate(const std::function<void()> &body);
    void addToTotal(int index, double value) { m_Totals[index] += value; }
    // A snapshot of a temp table on the report database (the statement in the host's flavour).
    dao::RecordsetPtr snapshot(const QString &sql);

    bool m_QuitRep = false;
    udtRepOptions m_RepOpt;
    udtEEMPDet m_MPDet;
    QStringList m_TempTables;
    QList<host::TempRecordsetPtr> m_RST;
    Collection<udtSRFieldInfo> m_FieldsInfoCol;
    host::ReportTotals m_Totals;
    CScrRepEvents *m_Events = nullptr;
    udtSRRepData m_SRRepData;
};

// A column of a report grid as the reports fill it.
udtSRFieldInfo reportColumn(const QString &heading, qint32 width, qint16 alignment, bool showTotal, qint16 dataType,
                            qint16 columnId);

// The source of an error a report's generation raises again: "Class : " + class + "  ;  Module : GenerateRep".
QString generateRepSource(const QString &className);

} // namespace vendora
