#pragma once

// A sample company on each server with the working state activated over it, for the voucher tests, and the
// order configurations they start from.

#include "records/config_records.h"
#include "records/voucher_records.h"
#include "state/working_state.h"
#include "support/company_fixture.h"

#include "tavo/sample_company.h"

#include <QFile>

#include <gtest/gtest.h>

namespace vendora::test {

// Seed codes of the sample company the voucher tests use.
namespace Seed {
inline constexpr qint32 SalesSeries = 701, ReturnSeries = 702, OrderSeries = 703, DebitNoteSeries = 705,
                        CreditNoteSeries = 706;
inline constexpr qint32 LocalSaleType = 601, CentralSaleType = 602;
inline constexpr qint32 MainStore = 3;
inline constexpr qint32 Cash = 20, AmazonReceivable = 26, FlipkartReceivable = 27;
inline constexpr qint32 SundryDebtors = 10;
inline constexpr qint32 Freight = 950;
} // namespace Seed

class VoucherCompany : public CompanyOnServer
{
protected:
    void SetUp() override
    {
        CompanyOnServer::SetUp();
        if (HasFatalFailure())
            return;
        co().registerProgIds();
        activateWorkingState();
        ws().gSecondDB = co().secondDB();
        ws().gSecondConn = co().secondConnection();
        ws().gUserProfile.Name = QStringLiteral("Admin");
    }

    void TearDown() override
    {
        resetWorkingState();
        CompanyOnServer::TearDown();
    }

    dao::Database &db() { return *co().companyDB(); }
    void exec(const QString &sql) { db().Execute(sql); }
    qint64 number(const QString &sql) { return db().OpenRecordset(sql)->Fields(0).toLong(); }
    QString text(const QString &sql)
    {
        auto rs = db().OpenRecordset(sql);
        return rs->EOF_() ? QString() : rs->Fields(0).toText();
    }
    // Every row of a statement, its fields joined by " | ", one line per row.
    QStringList rows(const QString &sql)
    {
        QStringList out;
        auto rs = db().OpenRecordset(sql);
        for (; !rs->EOF_(); rs->MoveNext()) {
            QStringList fields;
            for (int i = 0; i < rs->FieldCount(); ++i) {
                const dao::FieldValue f = rs->Fields(i);
                if (f.Value().typeId() == QMetaType::Double)
                    fields << QString::number(f.toDouble(), 'g', 15);
                else if (f.Value().typeId() == QMetaType::QDateTime || f.Value().typeId() == QMetaType::QDate)
                    fields << f.toDate().toString(QStringLiteral("yyyy-MM-dd"));
                else if (f.Value().typeId() == QMetaType::Bool)
                    fields << (f.toBool() ? QStringLiteral("1") : QStringLiteral("0"));
                else
                    fields << f.toText();
            }
            out << fields.join(QStringLiteral(" | "));
        }
        return out;
    }

    // An item master (tax category 801, GST 18 %, unit Pcs) added to the open year; returns its code.
    qint32 addItem(const QString &name)
    {
        const qint32 code = qint32(number(QStringLiteral("SELECT MAX(code) FROM master1")) + 1);
        exec(QStringLiteral("INSERT INTO master1 (code, name, mastertype, cm1, cm5, cm8) VALUES (%1, '%2', 6, 40, 401, 801)")
                 .arg(code)
                 .arg(name));
        exec(QStringLiteral("INSERT INTO help1 (rectype, code, namealias, nameoralias) VALUES (3, %1, '%2', 1)").arg(code).arg(name));
        return code;
    }

    // The configuration of an account of the marketplace that the tests start from: the sample company's
    // series, sale types, main store and the marketplace's receivable account, optional fields switched on.
    static udtMPConfig configFor(qint16 marketplace)
    {
        udtMPConfig c;
        c.Marketplace = marketplace;
        c.EEMarketplaceID = marketplace == MarketplaceCode::Amazon ? 8 : marketplace == MarketplaceCode::Flipkart ? 2 : 26;
        c.Nickname = QStringLiteral("Shop%1").arg(marketplace);
        c.LocationKey = QStringLiteral("LOC-%1").arg(marketplace);
        c.B2BSaleVchSeriesCode = c.B2CSaleVchSeriesCode = Seed::SalesSeries;
        c.B2BReturnVchSeriesCode = c.B2CReturnVchSeriesCode = Seed::ReturnSeries;
        c.OrderVchSeriesCode = Seed::OrderSeries;
        c.DebitNoteVchSeriesCode = Seed::DebitNoteSeries;
        c.CreditNoteVchSeriesCode = Seed::CreditNoteSeries;
        c.CentralSTCode = Seed::CentralSaleType;
        c.LocalSTCode = Seed::LocalSaleType;
        c.MCCode = Seed::MainStore;
        c.PartyCode = marketplace == MarketplaceCode::Amazon     ? Seed::AmazonReceivable
                      : marketplace == MarketplaceCode::Flipkart ? Seed::FlipkartReceivable
                                                                 : Seed::Cash;
        c.AccGrpCode = Seed::SundryDebtors;
        c.OrderIDReq = c.MPInvNoReq = c.OrderDateReq = c.OrderItemIDReq = c.SKUReq = true;
        c.OrderIDVal = QStringLiteral("OF1");
        c.MPInvNoVal = QStringLiteral("OF2");
        c.OrderDateVal = QStringLiteral("OF3");
        c.OrderItemIDVal = QStringLiteral("Description1");
        c.SKUVal = QStringLiteral("Description2");
        return c;
    }
};

// A file of the test data, as text.
inline QString testData(const QString &relative)
{
    QFile f(QStringLiteral(VENDORA_TEST_DATA_DIR "/") + relative);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

} // namespace vendora::test
