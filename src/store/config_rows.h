#pragma once

#include "records/config_records.h"
#include "runtime/collection.h"
#include "state/working_state.h"

#include <QString>

// The add-on's rows in the host table `config` (rectype 129): the account (type 1), the linked marketplace
// accounts (type 2), their order configurations (type 3), the seller GSTINs (type 4) and the payment
// configurations (type 6); and the host's grid-limit row (rectype 15, type 0). The store operations keep
// the global collections of the working state in step with the rows.
//
// A save that reads before it writes (the account, a GSTIN, the grid limits) or writes more than one
// statement (a link's rename) runs as one transaction under the company-wide lock (store/company_lock.h),
// so that two users saving at once leave one row, the second user's; a lock another user holds for longer
// than the lock wait raises store::CompanyDataLockedError with a clear text.
//
// Credentials are stored through the host's text encryption with the two key texts of the settings.
// Rows of a link and of its configurations are always addressed by the link's id and its location key, as
// the same aggregator id may be linked in more than one location. A save refuses a text holding U+0000
// (a RuntimeError naming the field) before anything is written.
namespace vendora::CCommonFunctions {

// Input modes of the save operations.
inline constexpr qint16 InsertMode = 1;
inline constexpr qint16 UpdateMode = 2;

// gDataVersion := the data version of the account row, when there is one.
void GetPelanDBVersion();
bool CheckIfAccConfigExistInLocalDB();

// Loaders of the rows that need no maker service (the account and the links are loaded with the service's
// word, services/config_loading.h). Each returns false with the error text on failure; a run-time error is
// trapped and gives its description.
bool LoadMPConfig(QString &ErrStr);
bool LoadPymtConfig(QString &ErrStr);
bool LoadGSTINDet(QString &ErrStr);

// Writes the account row from gEEAccDet (update when it exists, else insert with the current data version).
void SaveAccDetInLocalDB();

// Links. Save: 1 insert, 2 update of the row of the link's id and location; an update also renames the
// link's order and payment configurations of that location.
void SaveMPDetInLocalDB(const udtEEMPDet &udtMPDet, qint16 InputMode);
// Deletes the link of that location with its order and payment configurations.
void DeleteMarketplaceFromLocalDB(qint16 EEMarketplaceID, const QString &LocationKey);
// Sets the disabled flag of a link of gMarketplaces, in its row and in memory.
void EnableDisableNickname(bool Disabled, qint16 EEMarketplaceID);
qint16 GetEEMarketplaceIDFromNickname(const QString &Nickname);
// Nicknames of gMarketplaces, sorted; without Shopify links when used for payments, without disabled links
// unless asked for.
Collection<QString> GetMPNicknamesCol(bool Used4Pymt, bool IncludeDisabled);
// The marketplaces a new link may be made for: 1, 2, 3, and 4 only before the account is registered.
Collection<qint16> GetMarketplacesCol();

// Order configurations.
void SaveMPConfig(const udtMPConfig &udtConfig, qint16 InputMode);
// Deletes the configuration of the nickname's account (of one GSTIN when one is given; a GSTIN that is not
// known deletes nothing).
void DeleteConfig(const QString &Nickname, const QString &GSTIN);
void RemoveAllConfig4EEMarketplaceID(qint16 EEMarketplaceID);
bool CheckIfConfigExists4EEMarketplaceID(qint16 EEMarketplaceID, qint16 &Count);
bool CheckIfConfigExists4GSTINID(qint16 GSTINID);
MPConfigCol GetConfigCol4EEMarketplaceID(qint16 EEMarketplaceID);
// The key of a configuration in gMPConfigs: the account id, and the character 253 and the GSTIN id when
// the configuration has one.
QString MPConfigKey(const udtMPConfig &udtConfig);

// Payment configurations.
void SavePymtConfig(const udtPymtConfig &udtConfig, qint16 InputMode);

// Seller GSTINs.
// Save: 1 insert (an update when the id is stored already), 2 update of the row of the id.
void SaveGSTINDet(const udtGSTINDet &udtGSTIN, qint16 InputMode);
void DeleteGSTIN(qint16 GSTINID);
qint16 GetGSTINIDFromName(const QString &GSTIN);
qint16 GetLastGSTINID();

// The host's grid limits; a company without the row gets it with the defaults.
udtMaxElmtInGrid GetMaxElmtInGrid();
void SaveMaxElmtInGrid(const udtMaxElmtInGrid &udtMax);

} // namespace vendora::CCommonFunctions

// The row work of the loaders that also ask the maker service (services/config_loading.cpp): they read the
// rows here, ask the service, and keep the result through these.
namespace vendora::store {

// gEEAccDet and gDataVersion from the account row (the default API key applied, no token yet); false when
// there is no account row.
bool readAccountRow();
// The stored links in row order, as the rows give them; false when there is none.
bool readLinkRows(QList<udtEEMPDet> &links);
// gMarketplaces and gLocations (and the links marked unknown to the service) emptied before the links are
// kept again one by one.
void clearLoadedLinks();
// Keeps a loaded link in gMarketplaces, or for an own aggregator account in its location's collection.
void keepLoadedLink(const udtEEMPDet &link);
// For an own aggregator account, the first location's links become the current ones.
void finishLoadedLinks();
// Sets the disabled flag of the row of a link of that location.
void setLinkDisabled(qint16 EEMarketplaceID, const QString &LocationKey, bool Disabled);
// Writes the account, links, configurations and GSTINs held in memory as new rows of the open year, in one
// transaction under the company-wide lock (raises with nothing written when a statement fails). False,
// with nothing written, when the open year holds rows of the add-on by then (another user's copy).
bool saveLoadedSetup();
// True when the open year holds any row of the add-on.
bool hasAnyRowInOpenYear();

} // namespace vendora::store
