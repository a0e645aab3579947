#pragma once

// For tests that run the stand-in maker services: a marketplace link stored for a user of the account store,
// as a linked account is, with a token of its location.

#include "makerweb/account_codes.h"
#include "records/config_records.h"
#include "services/aggregator_jwt.h"
#include "services/aggregator_requests.h"

#include <gtest/gtest.h>

namespace vendora::test {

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
