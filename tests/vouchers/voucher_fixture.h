#pragma once

// A sample company on each server with the working state activated over it, for the voucher tests, and the
// order configurations they start from.

#include "records/config_records.h"
#include "records/voucher_records.h"
#include "state/working_state.h"
#include "support/active_company.h"

#include "tavo/demo_company.h"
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
inline constexpr qint32 JournalSeries = 704;
inline constexpr qint32 StateKarnataka = 106;
} // namespace Seed

class VoucherCompany : public ActiveCompany
{
protected:
    // The configuration of an account of the marketplace that the tests start from: the sample company's
    // series, sale types, main store and the marketplace's receivable account, optional fields switched on.
    static udtMPConfig configFor(qint16 marketplace)
    {
        udtMPConfig c = standin::sampleOrderConfig(marketplace);
        c.EEMarketplaceID = marketplace == MarketplaceCode::Amazon ? 8 : marketplace == MarketplaceCode::Flipkart ? 2 : 26;
        c.Nickname = QStringLiteral("Shop%1").arg(marketplace);
        c.LocationKey = QStringLiteral("LOC-%1").arg(marketplace);
        return c;
    }

    // An account of the open year named so (made under the group when the company has none); its code.
    qint32 account(const QString &name, qint32 group = Seed::SundryDebtors)
    {
        const QString quotedName = QString(name).replace(QLatin1Char('\''), QStringLiteral("''"));
        const qint64 found = number(QStringLiteral("SELECT COALESCE(MAX(code), 0) FROM master1 WHERE mastertype = 2 AND name = '%1'")
                                        .arg(quotedName));
        if (found != 0)
            return qint32(found);
        const qint32 code = qint32(number(QStringLiteral("SELECT MAX(code) FROM master1")) + 1);
        exec(QStringLiteral("INSERT INTO master1 (code, name, mastertype, cm1) VALUES (%1, '%2', 2, %3)").arg(code).arg(quotedName).arg(group));
        exec(QStringLiteral("INSERT INTO help1 (rectype, code, namealias, nameoralias) VALUES (1, %1, '%2', 1)").arg(code).arg(quotedName));
        return code;
    }

    // The state (a state master's code) of an account.
    void setAccountState(qint32 accountCode, qint32 stateCode)
    {
        exec(QStringLiteral("UPDATE master1 SET cm2 = %1 WHERE code = %2").arg(stateCode).arg(accountCode));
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
