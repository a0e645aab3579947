#pragma once

#include "reports/temp_table_report.h"

namespace vendora {

// Report 4504 "List of Orders": the posted vouchers of downloaded orders (and, when asked, their sale
// returns) item by item for a period, over every financial year. Opened from the menu, or drilled into from
// an item row of another report, when it lists that item only. The first temp table receives the query's
// rows of all years; the second is the output table the rows are built from (and never kept).
class CSR_Orders_Listing : public TempTableReport
{
public:
    static inline const QString ClassName = QStringLiteral("CSR_Orders_Listing");

    CSR_Orders_Listing();

    QString className() const override { return ClassName; }
    void CSR_UpdateRepOpt(const udtRepOptions &RepOpt) override;
    void CSR_UpdateInfoInDB(QVariant &Info) override;
    udtSRRepData CSR_GetSRRepData() override;
    void CSR_GenerateRep(CScrRepEvents &Events) override;
    void CSR_GetReady() override;
    void CSR_UpdateFormLabelsInfo(udtRepLabelsInfo &LabelsInfo) override;
    void CSR_UpdateFormTotalsInfo(udtRepLabelsInfo &LabelsInfo) override;

    // The statement run in each financial year.
    QString querySql() const;

private:
    bool byOrderDate() const;
    bool drilled() const { return m_RepOpt.ParentRepID != 0; }
    void buildRows();
};

} // namespace vendora
