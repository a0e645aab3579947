#include "entry/screen_factory.h"

#include "download/frm_download_tran.h"
#include "entry/frm_home.h"
#include "reports/scr_reps.h"
#include "setup/frm_config.h"

namespace vendora {

namespace {

// The screens built so far, and the report launchers of the home screen's Reports menu (a launcher whose report
// class is not built yet tells the user so itself).
void installProductScreens(ScreenFactory &factory)
{
    factory.setHome([] { return std::make_unique<frmHome>(screenFactory()); });
    factory.setDownloadTran([] { return std::make_unique<frmDownloadTran>([] { return screenFactory().makeConfig(); }); });
    // The order configuration opens the GSTIN dialog itself.
    factory.setConfig([] { return std::make_unique<frmConfig>(); });

    ReportLaunchers &reports = factory.reports();
    reports.ShowPaymentRecoRep = &ScrReps::ShowPaymentRecoRep;
    reports.ShowSettlementSummaryRep = &ScrReps::ShowSettlementSummaryRep;
    reports.ShowOrderIDHistoryRep = &ScrReps::ShowOrderIDHistoryRep;
    reports.ShowOrdersListingRep = &ScrReps::ShowOrdersListingRep;
    reports.ShowGoodsReturnVerificationRep = &ScrReps::ShowGoodsReturnVerificationRep;
    reports.ShowTopSellingSKURep = &ScrReps::ShowTopSellingSKURep;
    reports.ShowMPWiseSalesRep = &ScrReps::ShowMPWiseSalesRep;
    reports.ShowReturnAnalysisRep = &ScrReps::ShowReturnAnalysisRep;
    reports.ShowProfitabilityRep = &ScrReps::ShowProfitabilityRep;
    reports.ShowExpenseRecoRep = &ScrReps::ShowExpenseRecoRep;
}

} // namespace

ScreenFactory &screenFactory()
{
    static ScreenFactory factory = [] {
        ScreenFactory f;
        installProductScreens(f);
        return f;
    }();
    return factory;
}

} // namespace vendora
