// Golden files of List of Orders over orders of three financial years, on both servers: each case opens the
// report as a user does (the menu launcher with the options screen's answers, or the drill-down launcher with
// the options of the row's report), and what the stand-in engine's report screen shows (labels, columns,
// rows with their drill-down keys, totals) must equal tests/data/reports/orders_listing/<case>.txt.
// VENDORA_UPDATE_GOLDEN=1 writes the files instead (review the change before committing it).

#include "report_fixture.h"

#include "recordxml/rep_opt_defaults.h"

#include <QDir>
#include <QFile>

using namespace vendora;
using namespace vendora::test;

namespace {

QString goldenPath(const char *name)
{
    return QStringLiteral(VENDORA_TEST_DATA_DIR "/reports/orders_listing/%1.txt").arg(QLatin1String(name));
}

// What the report screen showed, a line per part.
QString rendered(const standin::ReportScreenShown &r)
{
    QStringList l;
    l << QStringLiteral("report %1 (%2)").arg(r.repId).arg(r.csrName);
    if (!r.error.isEmpty())
        l << QStringLiteral("error: ") + QString(r.error).replace(u'\n', QStringLiteral(" | "));
    l << QStringLiteral("title: ") + r.labels.repTitle << QStringLiteral("caption: ") + r.labels.formCaption;
    l << QStringLiteral("top labels: %1").arg(r.labels.noTopLabels) << QStringLiteral("top 1: ") + r.labels.topLabel1;
    if (r.labels.noTopLabels >= 2)
        l << QStringLiteral("top 2: ") + r.labels.topLabel2;
    for (const QString &info : r.labels.addInfo)
        l << QStringLiteral("extra: ") + info;
    QStringList columns;
    for (const standin::ReportColumn &c : r.columns)
        columns << QStringLiteral("%1 [%2, %3%4, type %5]")
                       .arg(c.heading)
                       .arg(c.width)
                       .arg(c.alignment)
                       .arg(c.showTotal ? QStringLiteral(", total") : QString())
                       .arg(c.dataType);
    l << QStringLiteral("columns: ") + columns.join(QStringLiteral(" | "));
    for (int i = 0; i < r.rows.size(); ++i) {
        l << QStringLiteral("row %1: ").arg(i + 1) + r.rows.at(i).join(QStringLiteral(" | "));
        l << QStringLiteral("  keys: ") + r.rowKeys.value(i);
    }
    l << QStringLiteral("totals: ") + r.labels.totals.join(QStringLiteral(" | "));
    return l.join(u'\n') + u'\n';
}

class OrdersListingGolden : public ReportCompanyWithOrders
{
protected:
    void SetUp() override
    {
        ReportCompanyWithOrders::SetUp();
        engine().keepDrillKeys = true;
    }

public:
    using ReportCompany::engine;
    using ReportCompany::fromMenu;

};

struct GoldenCase
{
    const char *name;
    std::function<standin::ReportScreenShown(OrdersListingGolden &)> run;
};

TEST_P(OrdersListingGolden, ShowsWhatTheGoldenFilesHold)
{
    const GoldenCase cases[] = {
        // Every account, by order date, without returns: orders of several items and the invoice amount
        // once per voucher.
        {"all_accounts_three_years",
         [](OrdersListingGolden &t) { return t.fromMenu(threeYears()); }},
        // One account with its return, amounts with tax, by voucher date.
        {"amazon_with_return_tax_inclusive",
         [](OrdersListingGolden &t) {
             return t.fromMenu(
                 with(threeYears(), {{336, QStringLiteral("Amazon Store")}, {351, QStringLiteral("V")}, {400, QStringLiteral("Yes")},
                                    {401, QStringLiteral("Yes")}}));
         }},
        // Drilled from an item row of Marketplace - Item Wise Sales: that item only, no item column, the
        // order date on every row.
        {"drill_from_item_wise_sales",
         [](OrdersListingGolden &t) {
             udtRepOptions o;
             CCommonFunctions::InitUdtRepOpt(o, false);
             o.ExternalReport = o.PluginReport = true;
             o.DLLName = QStringLiteral("Vendora.ITavoWin");
             o.RepID = ScrReps::RepID::MPWiseSales;
             o.AnyStartDate = day(2022, 4, 1);
             o.AnyEndDate = day(2025, 3, 31);
             o.Chs1 = QStringLiteral("O");
             o.Text1 = QStringLiteral("USB Cable");
             o.ParentRepID = ScrReps::RepID::MPWiseSales;
             o.tmpGeneralList1 = QStringLiteral("<<-ALL->>");
             ScrReps::ShowOrdersListingOnEnter(o);
             return t.engine().reportScreens.value(0);
         }},
        // The user's own aggregator account: "<<-ALL->>" is the location of the first link.
        {"own_account_all_is_first_location",
         [](OrdersListingGolden &t) {
             ws().gEEAccDet.EEUser = true;
             return t.fromMenu(with(threeYears(), {{400, QStringLiteral("Yes")}}));
         }},
        {"nothing_found",
         [](OrdersListingGolden &t) {
             return t.fromMenu(
                 {{336, QStringLiteral("Flipkart Store")}, {4, QStringLiteral("01-01-2023")}, {5, QStringLiteral("31-01-2023")}});
         }},
    };
    const bool update = qEnvironmentVariable("VENDORA_UPDATE_GOLDEN") == u"1";
    for (const GoldenCase &c : cases) {
        SCOPED_TRACE(c.name);
        engine().clearRecords();
        ws().gEEAccDet.EEUser = false;
        const standin::ReportScreenShown shown = c.run(*this);
        EXPECT_TRUE(shown.error.isEmpty()) << str(shown.error);
        const QString text = rendered(shown);
        QFile f(goldenPath(c.name));
        if (update) {
            QDir().mkpath(QFileInfo(f).absolutePath());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(text.toUtf8());
            continue;
        }
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "no golden file " << str(f.fileName());
        EXPECT_EQ(str(text), str(QString::fromUtf8(f.readAll())));
    }
    // Every report freed its temp tables when its screen closed.
    EXPECT_TRUE(co().otherServices->lockedTempTables().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Reports, OrdersListingGolden, ServerKinds(), KindName);

} // namespace
