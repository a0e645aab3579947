#pragma once

#include "records/config_records.h"
#include "records/store_records.h"
#include "records/voucher_records.h"

namespace vendora::vouchers {

// The journal of one settlement with the account's payment configuration: the bank transfer, the party's
// net sales, the Amazon reserves, TCS and TDS, then miscellaneous income and the expense heads (each of these
// merged into an earlier one of them on the same ledger), last the short-and-excess remainder. Amounts are
// signed (above zero a debit) and rounded to the company's decimals; a line whose amount comes to zero is
// left out. VchNo is left empty (a new journal).
udtEEAccVchData BuildSettlementJV(const udtPymtSum &sum, const udtPymtConfig &config);

} // namespace vendora::vouchers
