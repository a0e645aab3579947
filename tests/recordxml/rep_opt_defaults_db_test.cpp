#include "support/company_fixture.h"

#include "recordxml/rep_opt_defaults.h"
#include "recordxml/udt2xml.h"

#include <gtest/gtest.h>

using namespace vendora;
using namespace vendora::test;

namespace {

using ReportDefaults = CompanyOnServer;

// The period of the defaults runs from the company's first year to its last voucher of the open year.
TEST_P(ReportDefaults, PeriodRunsToTheLastVoucher)
{
    activateWorkingState();
    udtRepOptions r;
    CCommonFunctions::InitRepOptFields(r, false);
    EXPECT_EQ(r.StartDate, QDateTime(QDate(2023, 4, 1), QTime(0, 0)));
    EXPECT_EQ(r.EndDate, QDateTime(QDate(2024, 4, 15), QTime(0, 0))) << "the sample sale of the open year";
    EXPECT_EQ(r.EndMonth, 1);

    host::CCommonLibrary &lib = ws().commonLibrary();
    ws().otherServices().ExecuteQuery(
        QStringLiteral("INSERT INTO tran1 (vchcode, vchtype, date, vchno) VALUES (2, 9, %1, %2)")
            .arg(lib.Datestr(QDateTime(QDate(2024, 6, 20), QTime(0, 0))), lib.MakeQueryStr(QStringLiteral("SMP/2024/2"))));
    // What a report's options start from when the host sends none.
    r = udt2Xml().RepOptXML2Udt(QString(), false);
    EXPECT_EQ(r.EndDate, QDateTime(QDate(2024, 6, 20), QTime(0, 0)));
    EXPECT_EQ(r.AnyEndDate, r.EndDate);
    EXPECT_EQ(r.AnyStartDateCr, u"01-04-2023");
    EXPECT_EQ(r.EndMonth, 3);
    EXPECT_EQ(r.FinMonthNo, 3);
    EXPECT_EQ(r.StartMonth, 1);
    EXPECT_TRUE(co().ui->shown().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(RecordXml, ReportDefaults, ServerKinds(), KindName);

} // namespace
