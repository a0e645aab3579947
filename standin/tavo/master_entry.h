#pragma once

#include "platform/dao/dao.h"

#include <QString>
#include <QStringList>

// Masters the stand-in host creates on the add-on's behalf: a state (CShortMast), an account from "Account"
// XML (addmasterfromxml) and the items and material centres made on the mapping screen.
namespace vendora::standin {

// The host's name-list record type of a master type (2 account 1, 6 item 3, 11 material centre 10, 56 state
// 56); 0 for a master type that has no name list.
qint16 helpRecTypeOf(qint16 masterType);
// The name list of the parties the setup screens offer; every account is in it beside its own list.
inline constexpr qint16 kPartyListRecType = 104;

// Inserts a master with the next free code and, when its type has one, its name-list row, and returns the
// code. The extra columns come with their values as SQL literals. Runs inside the caller's transaction.
qint32 insertMaster(dao::Database &db, qint16 masterType, const QString &name, const QStringList &columns = {},
                    const QStringList &literals = {});

// The code of the master of the type with that name (trimmed, letter case ignored); 0 when none.
qint32 masterCodeByName(dao::Database &db, qint16 masterType, const QString &name);

// addmasterfromxml: type 2 creates the account the "Account" XML describes (name, print name, parent group,
// dealer type, address, state, station, mobile, PIN code, e-mail). An account of that name that exists
// already is left as it is (True). False with the reason for XML that cannot be read, a blank name or one
// over 40 characters, an unknown group, or another master type; nothing is written then.
bool addMasterFromXml(dao::Database &db, qint16 masterType, const QString &xml, QString &errStr);

} // namespace vendora::standin
