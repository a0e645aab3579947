#pragma once

#include "controls/screens.h"
#include "records/config_records.h"
#include "state/working_state.h"

#include <QString>

#include <functional>
#include <memory>

// The checks of an account's order configurations before its orders are downloaded and again before they
// are posted: the configurations exist, their masters still exist with the right nature, their series are
// numbered manually, carry billing and shipping details and are tagged to no cloud-sync user, and the
// bill-to option has e-invoicing behind it. What the host lets the user repair on the spot is offered, and a
// repair made before a later failure stays made.
namespace vendora::download {

using ConfigScreenMaker = std::function<std::unique_ptr<ConfigScreen>()>;

// Opens the order configuration of the account (refused to a user who is not the super user; a null maker
// means the screen is missing). When a configuration was saved, the account is read again from
// gMarketplaces. Returns whether one was saved.
bool OpenOrderConfig(udtEEMPDet &mpDet, const ConfigScreenMaker &makeConfig);

// False with the text to show under "Error !"; a blank text means the user was told already or declined.
bool ValidateOrderConfigs(udtEEMPDet &mpDet, QString &errText, const ConfigScreenMaker &makeConfig);

// The masters the configurations name, configuration by configuration; the first failure gives its text.
bool ValidateConfigMasters(const MPConfigCol &configs, QString &errText);

} // namespace vendora::download
