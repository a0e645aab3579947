#pragma once

// For tests that run the stand-in maker services: a marketplace link stored for a user of the account store,
// as a linked account is, with a token of its location.

#include "makerweb/account_codes.h"
#include "records/config_records.h"
#include "services/aggregator_jwt.h"
#include "services/aggregator_requests.h"
#include "state/service_settings.h"
#include "state/working_state.h"

#include <gtest/gtest.h>

namespace vendora::test {

// The add-on's aggregator account, stored for a new user of the account store and made the working account;
// returns the user's id.
inline qint32 storedWorkingAccount(makerweb::AccountStore &store, const QString &companyName)
{
    makerweb::StoredAccount a;
    a.CompName = companyName;
    a.EE_EmailID = QStringLiteral("ec01032024101500@maker.test");
    a.EE_Password = QStringLiteral("Acc0untPassw0rd1");
    a.EE_LocationID = QStringLiteral("ec00000100");
    a.X_API_KEY = services::serviceSettings().DefaultEEApiKey;
    const qint32 uid = store.addAccount(a);
    udtEEAccDet &acc = ws().gEEAccDet;
    acc.UID = uid;
    acc.EmailID = QStringLiteral("owner@example.in");
    acc.EE_EmailID = a.EE_EmailID;
    acc.EE_Password = a.EE_Password;
    acc.EE_LocationID = a.EE_LocationID;
    acc.X_API_KEY = a.X_API_KEY;
    return uid;
}

inline udtEEMPDet storedLinkWithToken(makerweb::AccountStore &store, qint32 uid, qint16 eeMarketplaceId)
{
    udtEEMPDet l;
    l.EEMarketplaceID = eeMarketplaceId;
    l.Marketplace = CCommonFunctions::GetMarketplaceFromEEMarketplaceID(eeMarketplaceId);
    l.Nickname = QStringLiteral("Store %1").arg(eeMarketplaceId);
    l.Loc_EmailID = QStringLiteral("loc%1@maker.test").arg(eeMarketplaceId);
    l.Loc_Password = QStringLiteral("LocPassw0rd%1").arg(eeMarketplaceId);
    l.Loc_LocationID = QStringLiteral("lc%1").arg(eeMarketplaceId, 8, 10, QLatin1Char('0'));
    l.S1 = QStringLiteral("shop%1.example").arg(eeMarketplaceId);
    makerweb::StoredLink s;
    s.UID = uid;
    s.Marketplace = l.Marketplace;
    s.EEMarketplaceID = l.EEMarketplaceID;
    s.Nickname = l.Nickname;
    s.Loc_EmailID = l.Loc_EmailID;
    s.Loc_Password = l.Loc_Password;
    s.Loc_LocationID = l.Loc_LocationID;
    s.S1 = l.S1;
    store.putLink(s);
    QString err;
    EXPECT_TRUE(CCommonFunctions::GenerateJWT(l.Loc_EmailID, l.Loc_Password, l.Loc_LocationID, l.JWT, err)) << err.toStdString();
    return l;
}

} // namespace vendora::test
