#include "entry/screen_factory.h"

#include "download/frm_download_tran.h"
#include "entry/frm_home.h"
#include "setup/frm_config.h"

namespace vendora {

namespace {

// The screens built so far. The report launchers of the home screen's Reports menu go into
// factory.reports() here, one line each (ScrReps::ShowPaymentRecoRep and the others).
void installProductScreens(ScreenFactory &factory)
{
    factory.setHome([] { return std::make_unique<frmHome>(screenFactory()); });
    factory.setDownloadTran([] { return std::make_unique<frmDownloadTran>([] { return screenFactory().makeConfig(); }); });
    // The order configuration opens the GSTIN dialog itself.
    factory.setConfig([] { return std::make_unique<frmConfig>(); });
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
