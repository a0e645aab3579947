#pragma once

#include <QString>
#include <QtGlobal>

namespace vendora {

// What the user is told when a screen is missing (its maker is not installed).
inline const QString kScreenNotAvailableText = QStringLiteral("This screen is not available yet.");
inline const QString kScreenNotAvailableTitle = QStringLiteral("Not Available !");

// The screens that other screens and start-up open, as interfaces: a screen of download/, setup/ or reports/
// implements one, and whoever opens it (start-up, the home screen, another screen) knows only the interface
// and gets a new form from the factory for every opening. Each is shown modally; its input properties are
// set before showModal() and its result properties read after it returns.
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

// The screens that take no property and give no result are plain ModalScreens: the order and return
// download (frmDownloadTran), the settlement download (frmPymtDownload), the returned-goods verification
// (frmReturnVerification), the linked-account list (frmListEcomAcc, which sets gRestartHome when a link was
// removed), the product update (frmProductUpdates), the help videos (frmHelpVideos), and the payment and
// expense configurations (frmPymtConfig, frmExpenseConfig).

} // namespace vendora
