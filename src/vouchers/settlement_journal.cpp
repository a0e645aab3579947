#include "vouchers/settlement_journal.h"

#include "vouchers/order_builder.h"
#include "vouchers/order_lookups.h"

#include "state/working_state.h"

namespace vendora::vouchers {

udtEEAccVchData BuildSettlementJV(const udtPymtSum &sum, const udtPymtConfig &config)
{
    host::CCommonLibrary &lib = ws().commonLibrary();
    udtEEAccVchData jv;
    jv.VchSeries = seriesText(config.JrnlVSCode);
    jv.VchDate = sum.SettlementDate;
    jv.SettlementID = sum.SettlementID;

    Collection<udtEEAccData> &lines = jv.AccDataEntries;
    enum class Merge { No, ByLedger };
    auto add = [&](qint32 ledger, double amount, const QString &shortNar, Merge merge) {
        amount = rounded(amount);
        if (lib.IfZero(amount))
            return;
        udtEEAccData line;
        line.Name = nameOfCode(ledger);
        line.Amt = amount;
        line.ShortNar = shortNar;
        // Only the income and expense heads share a line: a line of its own (the bank, the party, a reserve, a
        // tax, the remainder) stays apart even on the same ledger, and is never a merge target.
        if (merge == Merge::ByLedger && !line.Name.isEmpty()) {
            if (udtEEAccData *same = lines.Find(line.Name)) {
                same->Amt = rounded(same->Amt + amount);
                return;
            }
            lines.Add(line, line.Name);
            return;
        }
        lines.Add(line);
    };

    add(config.BankLedgerCode, sum.SettledAmt, QString(), Merge::No);
    add(config.PartyLedgerCode, -sum.NetSales, QString(), Merge::No);
    if (config.Marketplace == MarketplaceCode::Amazon) {
        add(config.ReserveAccCode, sum.CurrHoldAmt, QStringLiteral("Current Reserve Amount"), Merge::No);
        add(config.ReserveAccCode, sum.PrevHoldAmt, QStringLiteral("Previous Reserve Amount Balance"), Merge::No);
    }
    add(config.TCSIGSTLedgerCode, sum.TCSIGSTAmt, QString(), Merge::No);
    add(config.TCSCGSTLedgerCode, sum.TCSCGSTAmt, QString(), Merge::No);
    add(config.TCSSGSTLedgerCode, sum.TCSSGSTAmt, QString(), Merge::No);
    add(config.TDSLedgerCode, sum.TDSAmt, QString(), Merge::No);
    add(config.MiscIncLedgerCode, -sum.MiscInc, QString(), Merge::ByLedger);
    add(config.CommissionExpLedgerCode, sum.CommissionExp, QString(), Merge::ByLedger);
    add(config.CourierExpLedgerCode, sum.CourierExp, QString(), Merge::ByLedger);
    add(config.FixedFeeExpLedgerCode, sum.FixedFeeExp, QString(), Merge::ByLedger);
    add(config.CollectionFeeExpLedgerCode, sum.CollectionFeeExp, QString(), Merge::ByLedger);
    add(config.OtherExpLedgerCode,
        sum.ExpAmt + sum.ServiceExp - sum.CollectionFeeExp - sum.CourierExp - sum.CommissionExp - sum.FixedFeeExp,
        QString(), Merge::ByLedger);
    add(config.ShortAndAccessLedgerCode, sum.ShortAndExcessAmt, QString(), Merge::No);

    // Merged amounts may cancel out (income and an expense on one ledger): such lines go too.
    for (qint32 i = lines.Count(); i >= 1; --i)
        if (lib.IfZero(lines.Item(i).Amt))
            lines.Remove(i);
    return jv;
}

} // namespace vendora::vouchers
