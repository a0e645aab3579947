#pragma once

#include "controls/screens.h"

#include <QString>

#include <functional>
#include <memory>

namespace vendora {

// The report launchers of the home screen's Reports menu (ScrReps of reports/). Each runs the whole of its
// report: asks the options and shows it. One left empty is missing, and its menu item tells the user that
// the screen is not available.
struct ReportLaunchers
{
    using Launcher = std::function<void()>;

    Launcher ShowPaymentRecoRep;             // 4500
    Launcher ShowSettlementSummaryRep;       // 4501
    Launcher ShowOrderIDHistoryRep;          // 4507
    Launcher ShowOrdersListingRep;           // 4504
    Launcher ShowGoodsReturnVerificationRep; // 4509
    Launcher ShowTopSellingSKURep;           // 4506
    Launcher ShowMPWiseSalesRep;             // 4505
    Launcher ShowReturnAnalysisRep;          // 4512 to 4514
    Launcher ShowProfitabilityRep;           // 4508
    Launcher ShowExpenseRecoRep;             // 4515
};

// Makes the screens start-up and the home screen open. A screen whose maker is not installed is missing:
// make...() gives null, and the caller tells the user that the screen is not available. Each screen's own
// code installs its maker into the product's factory; tests install fakes.
class ScreenFactory
{
public:
    template<typename S>
    using Maker = std::function<std::unique_ptr<S>()>;

    std::unique_ptr<RestoreDetScreen> makeRestoreDet() const { return make(m_restoreDet); }
    std::unique_ptr<MPIntegrationScreen> makeMPIntegration() const { return make(m_mpIntegration); }
    std::unique_ptr<UserRegScreen> makeUserReg() const { return make(m_userReg); }
    std::unique_ptr<ConfigScreen> makeConfig() const { return make(m_config); }
    std::unique_ptr<HomeScreen> makeHome() const { return make(m_home); }
    std::unique_ptr<ModalScreen> makeDownloadTran() const { return make(m_downloadTran); }
    std::unique_ptr<ModalScreen> makePymtDownload() const { return make(m_pymtDownload); }
    std::unique_ptr<ModalScreen> makeReturnVerification() const { return make(m_returnVerification); }
    std::unique_ptr<ModalScreen> makeListEcomAcc() const { return make(m_listEcomAcc); }
    std::unique_ptr<ModalScreen> makeProductUpdates() const { return make(m_productUpdates); }
    std::unique_ptr<ModalScreen> makeHelpVideos() const { return make(m_helpVideos); }
    std::unique_ptr<ModalScreen> makePymtConfig() const { return make(m_pymtConfig); }
    std::unique_ptr<ModalScreen> makeExpenseConfig() const { return make(m_expenseConfig); }

    void setRestoreDet(Maker<RestoreDetScreen> m) { m_restoreDet = std::move(m); }
    void setMPIntegration(Maker<MPIntegrationScreen> m) { m_mpIntegration = std::move(m); }
    void setUserReg(Maker<UserRegScreen> m) { m_userReg = std::move(m); }
    void setConfig(Maker<ConfigScreen> m) { m_config = std::move(m); }
    void setHome(Maker<HomeScreen> m) { m_home = std::move(m); }
    void setDownloadTran(Maker<ModalScreen> m) { m_downloadTran = std::move(m); }
    void setPymtDownload(Maker<ModalScreen> m) { m_pymtDownload = std::move(m); }
    void setReturnVerification(Maker<ModalScreen> m) { m_returnVerification = std::move(m); }
    void setListEcomAcc(Maker<ModalScreen> m) { m_listEcomAcc = std::move(m); }
    void setProductUpdates(Maker<ModalScreen> m) { m_productUpdates = std::move(m); }
    void setHelpVideos(Maker<ModalScreen> m) { m_helpVideos = std::move(m); }
    void setPymtConfig(Maker<ModalScreen> m) { m_pymtConfig = std::move(m); }
    void setExpenseConfig(Maker<ModalScreen> m) { m_expenseConfig = std::move(m); }

    // The launchers of the home screen's Reports menu; the reports fill them in.
    const ReportLaunchers &reports() const { return m_reports; }
    ReportLaunchers &reports() { return m_reports; }

private:
    template<typename S>
    static std::unique_ptr<S> make(const Maker<S> &maker)
    {
        return maker ? maker() : nullptr;
    }

    Maker<RestoreDetScreen> m_restoreDet;
    Maker<MPIntegrationScreen> m_mpIntegration;
    Maker<UserRegScreen> m_userReg;
    Maker<ConfigScreen> m_config;
    Maker<HomeScreen> m_home;
    Maker<ModalScreen> m_downloadTran;
    Maker<ModalScreen> m_pymtDownload;
    Maker<ModalScreen> m_returnVerification;
    Maker<ModalScreen> m_listEcomAcc;
    Maker<ModalScreen> m_productUpdates;
    Maker<ModalScreen> m_helpVideos;
    Maker<ModalScreen> m_pymtConfig;
    Maker<ModalScreen> m_expenseConfig;
    ReportLaunchers m_reports;
};

// The product's factory, used by the host's entry object; the screens built so far are installed in it
// (screen_factory.cpp).
ScreenFactory &screenFactory();

} // namespace vendora
