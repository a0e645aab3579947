#pragma once

#include "host/host_object.h"

#include <functional>

namespace vendora::standin {

class SampleCompany;

// Positions of the activation items the add-on reads (1-based, as the host numbers them).
namespace ActivationItem {
inline constexpr int SecondDB = 2;
inline constexpr int CompanyCode = 4;
inline constexpr int CompanyDB = 5;
inline constexpr int DBType = 6;
inline constexpr int SecondConn = 22;
inline constexpr int CompanyConn = 25;
inline constexpr int HostUI = 50;
inline constexpr int ReportDB = 53;
inline constexpr int QueryLogNumber = 63;
inline constexpr int HostApp = 68;
inline constexpr int HostVersion = 71;
inline constexpr int OnlineMode = 85;
inline constexpr int Count = 85;
} // namespace ActivationItem

// The items the host hands to the add-on's activation, for the open company: every position from 1 to
// ActivationItem::Count exists, the ones above hold their objects and values (database objects as
// dao::DatabasePtr, connections as dao::ConnectionPtr, the message object as std::shared_ptr<host::HostUI>,
// the application object as std::shared_ptr<host::HostApp>, the company code as QString, the kind, the
// query-log number and the host version as qint16, the online flag as bool), and every other position
// holds an empty std::any, as the host leaves items the add-on does not read.
host::ActivationItems buildActivationItems(SampleCompany &company);

// Starts the add-on for the company: creates its entry object, activates it with the items and starts it;
// returns when the add-on's user interface has ended. Returns false, having told the user through the
// company's message object, when there is no add-on to start.
bool startAddOn(SampleCompany &company);

// What startAddOn runs: given the activation items, creates the entry object, activates and starts it.
// None is installed by default; the program installs entryObjectLauncher(), tests may install their own.
using AddOnLauncher = std::function<void(host::ActivationItems &items)>;
AddOnLauncher setAddOnLauncher(AddOnLauncher launcher); // returns the one it replaces

// The launcher of the add-on itself: makes "Vendora.ITavoWin" creatable, then for each start creates the
// entry object by that ProgID, activates it with the items and starts it. The program installs it at start.
AddOnLauncher entryObjectLauncher();

} // namespace vendora::standin
