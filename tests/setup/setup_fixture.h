#pragma once

// A sample company on each server whose order configurations pass every check of the host (the sale
// types in use, the series numbered manually with billing details), an account linked in its rows, and
// the screen's boxes filled as a user fills them.

#include "setup/frm_config_logic.h"

#include "records/voucher_records.h"
#include "store/config_rows.h"
#include "support/active_company.h"

#include <algorithm>

namespace vendora::test {

class SetupCompany : public ActiveCompany
{
protected:
    void SetUp() override
    {
        ActiveCompany::SetUp();
        if (HasFatalFailure())
            return;
        exec(QStringLiteral("UPDATE master1 SET b3 = TRUE WHERE mastertype = 13"));
        exec(QStringLiteral("UPDATE config SET i1 = 2 WHERE rectype = 6"));
        exec(QStringLiteral("UPDATE config SET b4 = TRUE WHERE rectype = 1"));
        udtUserProfile &u = ws().gUserProfile;
        u.SuperUser = u.Admin = u.AdminDet.Configuration = u.AdminDet.ConfigDet.VoucherConfig = true;
    }

    // A link of the marketplace, stored and in gMarketplaces (id 8 + code, "Shop" + code).
    udtEEMPDet link(qint16 marketplace, bool severalGSTINs = false)
    {
        udtEEMPDet l;
        l.Marketplace = marketplace;
        l.EEMarketplaceID = qint16(8 + marketplace);
        l.Nickname = QStringLiteral("Shop%1").arg(marketplace);
        l.MaintainMultipleGSTIN = severalGSTINs;
        l.Loc_LocationID = QStringLiteral("LOC-1");
        CCommonFunctions::SaveMPDetInLocalDB(l, CCommonFunctions::InsertMode);
        ws().gMarketplaces->Add(l, QString::number(l.EEMarketplaceID));
        return l;
    }

    // A stored seller GSTIN.
    void gstin(qint16 id, const QString &text)
    {
        CCommonFunctions::SaveGSTINDet({text, id}, CCommonFunctions::InsertMode);
        ws().gGSTINs.Add(text, QString::number(id));
    }

    // The boxes as a user fills them for the marketplace: the sample company's masters.
    static ConfigEntries entriesFor(qint16 marketplace)
    {
        ConfigEntries e;
        e.Nickname = QStringLiteral("Shop%1").arg(marketplace);
        const QString main = QStringLiteral("Main");
        e.SaleVchSeries_B2C = e.SaleVchSeries_B2B = e.ReturnVchSeries_B2C = e.ReturnVchSeries_B2B = main;
        e.OrderVchSeries = main;
        e.LocalST = QStringLiteral("GST Local 18%");
        e.CentralST = QStringLiteral("GST Central 18%");
        e.MC = QStringLiteral("Main Store");
        e.Party = marketplace == MarketplaceCode::Shopify ? QStringLiteral("Cash") : QStringLiteral("Amazon Receivable");
        e.AccGrp = QStringLiteral("Sundry Debtors");
        e.ChargeShipping = true;
        e.Shipping = QStringLiteral("USB Cable");
        e.City = QStringLiteral("Delhi");
        e.OrderID = {true, QStringLiteral("Voucher Optional Field 1")};
        e.SKU = {true, QStringLiteral("Item Description 1")};
        return e;
    }

    // The configuration rows, each as its account, GSTIN id and the fields the screen fills.
    QStringList configRows()
    {
        QStringList out = rows(QStringLiteral("SELECT i2, i3, c21 FROM config WHERE rectype = 129 AND type = 3 ORDER BY i2, i3"));
        return out;
    }

    // What gMPConfigs and gGSTINs hold, as text; the same after they are loaded again from the rows.
    static QStringList memory()
    {
        QStringList out;
        for (int i = 1; i <= ws().gMPConfigs->Count(); ++i) {
            const udtMPConfig &c = ws().gMPConfigs->Item(i);
            out << QStringLiteral("config %1: %2 %3 %4 %5 %6 %7 %8")
                       .arg(ws().gMPConfigs->Key(i).replace(QChar(253), QLatin1Char('/')))
                       .arg(c.GSTINID)
                       .arg(c.B2CSaleVchSeriesCode)
                       .arg(c.B2BReturnVchSeriesCode)
                       .arg(c.LocalSTCode)
                       .arg(c.PartyCode)
                       .arg(c.City, c.Nickname);
        }
        for (int i = 1; i <= ws().gGSTINs.Count(); ++i)
            out << QStringLiteral("GSTIN %1: %2").arg(ws().gGSTINs.Key(i), ws().gGSTINs.Item(i));
        std::sort(out.begin(), out.end());
        return out;
    }

    // The collections equal what the rows give when loaded again.
    ::testing::AssertionResult rowsMatchMemory()
    {
        const QStringList held = memory();
        QString err;
        ws().gMPConfigs->Clear();
        ws().gGSTINs.Clear();
        if (!CCommonFunctions::LoadMPConfig(err) || !CCommonFunctions::LoadGSTINDet(err))
            return ::testing::AssertionFailure() << "cannot load: " << err.toStdString();
        const QStringList loaded = memory();
        if (loaded == held)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "memory:\n  " << held.join(QStringLiteral("\n  ")).toStdString() << "\nrows:\n  "
                                             << loaded.join(QStringLiteral("\n  ")).toStdString();
    }

    // The stored link of the id.
    udtEEMPDet storedLink(qint16 id)
    {
        QList<udtEEMPDet> links;
        store::readLinkRows(links);
        for (const udtEEMPDet &l : links)
            if (l.EEMarketplaceID == id)
                return l;
        return {};
    }

    QStringList shown()
    {
        QStringList out;
        for (const auto &s : co().ui->shown())
            out << s.member + QStringLiteral(": ") + s.text + QStringLiteral(" | ") + s.title;
        return out;
    }
};

} // namespace vendora::test
