// The host members of sale returns and cashback notes: the sale voucher a return or note refers to.

#include "host_objects.h"
#include "sql_translator.h"

#include "runtime/text.h"

namespace vendora::standin {

bool StandinOtherServices::CheckVchNo4SalePurcRetValidation(qint32 seriesCode, const QString &vchNo, qint16 vchType,
                                                           qint32 partyCode, qint32 &vchCode, double &totalTax,
                                                           double &taxableAmt, QDateTime &vchDate, bool flag,
                                                           qint32 &itemCode, QString &unitName, QString &hsnCode)
{
    // The series and type of the referring voucher do not narrow the search: a sale is found by its number
    // and party alone, as the voucher screens of the host find it.
    Q_UNUSED(seriesCode);
    Q_UNUSED(vchType);
    Q_UNUSED(flag);
    dao::Database &db = current();
    auto sale = db.OpenRecordset(QStringLiteral("SELECT vchcode, date FROM tran1 WHERE vchtype = 9 AND TRIM(vchno) = %1 "
                                                "AND mastercode1 = %2 ORDER BY vchcode LIMIT 1")
                                     .arg(hostTextLiteral(text::trim(vchNo)))
                                     .arg(partyCode));
    if (sale->EOF_())
        return false;
    const qint32 code = qint32(sale->Fields(0).toLong());
    vchCode = code;
    vchDate = sale->Fields(1).toDate();

    // The taxes are what the item lines carry beyond their taxable values (bill sundries are no tax).
    auto sums = db.OpenRecordset(QStringLiteral("SELECT COALESCE(SUM(d5), 0), COALESCE(SUM(ABS(value3)), 0) FROM tran2 "
                                                "WHERE vchcode = %1 AND rectype = 2")
                                     .arg(code));
    taxableAmt = sums->Fields(1).toDouble();
    totalTax = sums->Fields(0).toDouble() - taxableAmt;

    auto first = db.OpenRecordset(QStringLiteral("SELECT t2.mastercode1, COALESCE(u.name, ''), COALESCE(i.c1, '') FROM tran2 t2 "
                                                 "LEFT JOIN master1 u ON u.code = t2.cm3 LEFT JOIN master1 i ON i.code = "
                                                 "t2.mastercode1 WHERE t2.vchcode = %1 AND t2.rectype = 2 ORDER BY t2.srno LIMIT 1")
                                      .arg(code));
    if (!first->EOF_()) {
        itemCode = qint32(first->Fields(0).toLong());
        unitName = first->Fields(1).toText();
        hsnCode = first->Fields(2).toText();
    }
    return true;
}

} // namespace vendora::standin
