#pragma once

// Configuration records for the tests of the add-on's rows: a distinct value in every stored field, so a
// column mix-up shows.

#include "records/config_records.h"
#include "store/config_rows.h"
#include "state/working_state.h"
#include "support/maker_links.h"

namespace vendora::test {

inline udtEEAccDet account(bool eeUser)
{
    udtEEAccDet a;
    a.EE_EmailID = QStringLiteral("seller@example.com");
    a.EE_Password = QStringLiteral("p'ss\"w;rd -- 1");
    a.EE_LocationID = QStringLiteral("HQ");
    a.X_API_KEY = QStringLiteral("own-api-key");
    a.EEUser = eeUser;
    return a;
}

inline udtEEMPDet link(qint16 marketplace, qint16 id, const QString &nickname, const QString &location)
{
    udtEEMPDet d;
    d.Marketplace = marketplace;
    d.EEMarketplaceID = id;
    d.Nickname = nickname;
    d.CredentialID = QStringLiteral("cred-%1").arg(id);
    if (marketplace == 2 || marketplace == 3) {
        d.S1 = QStringLiteral("user-%1").arg(id);
        d.S2 = QStringLiteral("secret'%1").arg(id);
        d.S3 = QStringLiteral("seller-%1").arg(id);
    }
    d.IntegrationDate = QDateTime(QDate(2024, 5, 6), QTime(0, 0));
    d.LastOAuthDate = QDateTime(QDate(2025, 4, 1), QTime(0, 0));
    d.Loc_LocationID = location;
    d.Loc_EmailID = QStringLiteral("loc-%1@example.com").arg(id);
    d.Loc_Password = QStringLiteral("loc'pw-%1").arg(id);
    d.MaintainMultipleGSTIN = marketplace == 2;
    d.LocationName = QStringLiteral("Store %1").arg(location);
    d.Active = true;
    return d;
}

inline ServiceLink serviceCopy(const udtEEMPDet &d)
{
    return {d.Nickname, d.S1, d.S2, d.S3};
}

inline udtMPConfig mpConfig(const udtEEMPDet &l, qint16 gstinId)
{
    udtMPConfig c;
    c.EEMarketplaceID = l.EEMarketplaceID;
    c.Marketplace = l.Marketplace;
    c.Nickname = l.Nickname;
    c.LocationKey = l.Loc_LocationID;
    const qint32 base = l.EEMarketplaceID * 100 + gstinId * 10;
    if (l.Marketplace == 3) {
        c.OrderVchSeriesCode = base + 1;
        c.CentralSTCode = base + 2;
        c.LocalSTCode = base + 3;
        c.MCCode = base + 4;
        c.CreateBill2Party = true;
        c.AccGrpCode = base + 5;
        c.ShippingMasterCode = base + 6;
        c.OrderIDReq = true;
        c.OrderDateReq = false;
        c.IsCentralSTIncl = true;
        c.IsLocalSTIncl = false;
        c.ChargeShippingTax = true;
        c.MPInvNoReq = false;
        c.SKUReq = true;
        c.OrderIDVal = QStringLiteral("OF1");
        c.OrderDateVal = QStringLiteral("OF2");
        c.MPInvNoVal = QStringLiteral("OF3");
        c.SKUVal = QStringLiteral("Description1");
        return c;
    }
    c.GSTINID = l.MaintainMultipleGSTIN ? gstinId : 0;
    c.B2BSaleVchSeriesCode = base + 1;
    c.B2CSaleVchSeriesCode = base + 2;
    c.B2BReturnVchSeriesCode = base + 3;
    c.B2CReturnVchSeriesCode = base + 4;
    c.CentralSTCode = base + 5;
    c.LocalSTCode = base + 6;
    c.MCCode = base + 7;
    c.PartyCode = base + 8;
    c.OrderIDReq = true;
    c.OrderDateReq = false;
    c.MPInvNoReq = true;
    c.OrderItemIDReq = true;
    c.IsCentralSTIncl = false;
    c.IsLocalSTIncl = true;
    c.SKUReq = false;
    c.BilledToDet4B2B = true;
    c.OrderIDVal = QStringLiteral("OF1");
    c.OrderDateVal = QStringLiteral("OF2");
    c.MPInvNoVal = QStringLiteral("OF3");
    c.OrderItemIDVal = QStringLiteral("OF4");
    c.SKUVal = QStringLiteral("OF5");
    c.City = QStringLiteral("Pune's");
    c.MCType = 1;
    if (l.Marketplace == 2) {
        c.CashbackRequired = true;
        c.DebitNoteVchSeriesCode = base + 9;
        c.CreditNoteVchSeriesCode = base + 10;
    }
    return c;
}

inline udtPymtConfig pymtConfig(const udtEEMPDet &l)
{
    udtPymtConfig c;
    c.Marketplace = l.Marketplace;
    c.EEMarketplaceID = l.EEMarketplaceID;
    c.Nickname = l.Nickname;
    qint32 v = l.EEMarketplaceID * 1000;
    for (qint32 *f : {&c.JrnlVSCode, &c.PartyLedgerCode, &c.BankLedgerCode, &c.TDSLedgerCode, &c.TCSIGSTLedgerCode,
                      &c.TCSCGSTLedgerCode, &c.TCSSGSTLedgerCode, &c.ShortAndAccessLedgerCode, &c.CommissionExpLedgerCode,
                      &c.CourierExpLedgerCode, &c.FixedFeeExpLedgerCode, &c.CollectionFeeExpLedgerCode,
                      &c.OtherExpLedgerCode, &c.MiscIncLedgerCode})
        *f = ++v;
    if (l.Marketplace == 1)
        c.ReserveAccCode = ++v;
    c.LocationKey = l.Loc_LocationID;
    return c;
}

// The links of one location (or the current ones) as the store operations expect them in memory.
inline void putLinks(const QList<udtEEMPDet> &links)
{
    WorkingState &w = ws();
    for (const udtEEMPDet &l : links) {
        if (w.gEEAccDet.EEUser) {
            if (!w.gLocations.Exists(l.Loc_LocationID))
                w.gLocations.Add(std::make_shared<MarketplaceCol>(), l.Loc_LocationID);
            w.gLocations.Item(l.Loc_LocationID)->Add(l, QString::number(l.EEMarketplaceID));
        } else {
            w.gMarketplaces->Add(l, QString::number(l.EEMarketplaceID));
        }
    }
    if (w.gEEAccDet.EEUser && w.gLocations.Count() > 0)
        w.gMarketplaces = w.gLocations.Item(1);
}

// Saves links with an order and a payment configuration each (configured with GSTIN 1 where the link
// keeps several), as the current links of the working state.
inline void saveConfiguredLinks(const QList<udtEEMPDet> &links)
{
    putLinks(links);
    for (const udtEEMPDet &l : links) {
        CCommonFunctions::SaveMPDetInLocalDB(l, CCommonFunctions::InsertMode);
        CCommonFunctions::SaveMPConfig(mpConfig(l, 1), CCommonFunctions::InsertMode);
        CCommonFunctions::SavePymtConfig(pymtConfig(l), CCommonFunctions::InsertMode);
    }
}

} // namespace vendora::test
