// Feeds arbitrary text to the stand-in host's reader of voucher XML, the first thing its voucher service
// does with what the add-on sends. Besides not crashing, it holds the reader to what the service relies on:
// it never raises; it either refuses with a reason or gives a voucher of a known type with a real date and
// finite numbers; and reading the same text again gives the same answer.
#include "tavo/voucher_xml_reader.h"

#include <QString>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace vendora::standin;

namespace {

[[noreturn]] void fault(const char *what, const QString &detail = QString())
{
    std::fprintf(stderr, "voucher_xml_fuzz: %s %s\n", what, detail.left(400).toUtf8().constData());
    std::abort();
}

bool finite(const VoucherXml &v)
{
    for (const auto &i : v.items)
        for (double d : {i.qty, i.qtyMain, i.qtyAlt, i.price, i.amount, i.taxable, i.tax, i.rate, i.taxAmt, i.rate1, i.taxAmt1})
            if (!std::isfinite(d))
                return false;
    for (const auto &s : v.sundries)
        if (!std::isfinite(s.amount))
            return false;
    for (const auto &a : v.accounts)
        if (!std::isfinite(a.amount))
            return false;
    return true;
}

QString summary(const VoucherXml &v)
{
    return QStringLiteral("%1 %2 %3 %4 %5 %6 %7").arg(v.root).arg(v.vchType).arg(v.date.toString(Qt::ISODate)).arg(v.items.size())
        .arg(v.sundries.size()).arg(v.accounts.size()).arg(v.vchNo);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    VoucherXml first, second;
    QString err1, err2;
    bool ok1 = false, ok2 = false;
    try {
        ok1 = readVoucherXml(text, first, err1);
        ok2 = readVoucherXml(text, second, err2);
    } catch (...) {
        fault("the reader raised on", text);
    }
    if (ok1 != ok2 || err1 != err2 || summary(first) != summary(second))
        fault("two readings differ for", text);
    if (!ok1) {
        if (err1.isEmpty())
            fault("a refusal without a reason for", text);
        return 0;
    }
    if (voucherTypeOfRoot(first.root) == 0 || first.vchType != voucherTypeOfRoot(first.root))
        fault("a voucher of no known type from", text);
    if (!first.date.isValid())
        fault("a voucher without a date from", text);
    if (!finite(first))
        fault("a number that is not finite from", text);
    return 0;
}
