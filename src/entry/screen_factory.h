#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace vendora {

// The screens start-up opens. Each is shown modally; its input properties are set before showModal() and
// its result properties read after it returns. The setup screens and the home screen implement these.
class ModalScreen
{
public:
    virtual ~ModalScreen() = default;
    // Shows the screen and returns when it has closed.
    virtual void showModal() = 0;
};

// Restores the account and links kept at the maker service.
class RestoreDetScreen : public ModalScreen
{
public:
    // True when restored links were saved.
    virtual bool DataRestored() const = 0;
};

// Adds (InputMode 1) or modifies (2) a marketplace account.
class MPIntegrationScreen : public ModalScreen
{
public:
    virtual void setInputMode(qint16 mode) = 0;
    // True when an account was linked; EEMarketplaceID is then its id.
    virtual bool MPAdded() const = 0;
    virtual qint16 EEMarketplaceID() const = 0;
};

// Registers a new user (InputMode 1) or changes the e-mail address (2).
class UserRegScreen : public ModalScreen
{
public:
    virtual void setInputMode(qint16 mode) = 0;
    // True when the e-mail address was verified and the account saved.
    virtual bool IsRegSuccess() const = 0;
};

// The order configuration of one marketplace account.
class ConfigScreen : public ModalScreen
{
public:
    virtual void setEEMarketplaceID(qint16 id) = 0;
    // True when a configuration was saved (and added to gMPConfigs).
    virtual bool ConfigSaved() const = 0;
};

// The home screen.
class HomeScreen : public ModalScreen
{
};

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

// What the user is told when a screen is missing.
inline const QString kScreenNotAvailableText = QStringLiteral("This screen is not available yet.");
inline const QString kScreenNotAvailableTitle = QStringLiteral("Not Available !");

} // namespace vendora
