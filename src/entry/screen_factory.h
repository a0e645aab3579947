#pragma once

#include "controls/screens.h"

#include <QString>

#include <functional>
#include <memory>

namespace vendora {

// Makes the screens start-up opens. A screen whose maker is not installed is missing: make...() gives
// null, and the caller tells the user that the screen is not available. Each screen's own code installs
// its maker into the product's factory; tests install fakes.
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

    void setRestoreDet(Maker<RestoreDetScreen> m) { m_restoreDet = std::move(m); }
    void setMPIntegration(Maker<MPIntegrationScreen> m) { m_mpIntegration = std::move(m); }
    void setUserReg(Maker<UserRegScreen> m) { m_userReg = std::move(m); }
    void setConfig(Maker<ConfigScreen> m) { m_config = std::move(m); }
    void setHome(Maker<HomeScreen> m) { m_home = std::move(m); }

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
};

// The product's factory, used by the host's entry object.
ScreenFactory &screenFactory();

} // namespace vendora
