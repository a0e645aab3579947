#pragma once

#include "vouchers/xml_text.h"

#include "records/config_records.h"
#include "records/voucher_records.h"

#include <QDateTime>
#include <QString>

namespace vendora::CCommonFunctions {

// The voucher XML of a sale (9), sale return (3) or sale order (12) record with the order configuration of
// its account, for the host's voucher service; the input mode (1 new, 2 replacing an existing voucher) is
// written as InputType. Another voucher type raises: it has no inventory voucher XML.
QString GetInvVchUDT2XML(const udtEEInvVchData &p_udtVchData, const udtMPConfig &p_udtConfig, qint16 p_InputMode);
// The voucher XML of a cashback debit note (17) or credit note (18) record: party, sales account and tax
// account lines from the amounts of its first line, and its GST summary. The input mode is accepted and not
// written. Another voucher type raises, and so does a record without lines.
QString GetInvVchUDT2XML4DRCRNote(const udtEEInvVchData &p_udtVchData, const udtMPConfig &p_udtConfig,
                                  qint16 p_InputMode);
// The voucher XML of a settlement journal (16) of the account of that nickname: one account line per journal
// line, a debit for an amount above zero and a credit otherwise, at its absolute amount. The lines are
// written as they are: neither rounded nor balanced. The input mode is accepted and not used.
QString GetAccVchUDT2XML(const udtEEAccVchData &p_udtVchData, const QString &p_NicknameStr, qint16 p_InputMode);
// A voucher date as the voucher XML carries it: day-month-year without leading zeros (5-3-2024).
QString GetDateStr4XML(const QDateTime &p_Date);
// Whether the voucher series asks for transport details (the host's series settings row); False without one.
bool CheckIfTransportDetReqdInVS(qint32 p_VSCode);

} // namespace vendora::CCommonFunctions

// Pieces the voucher XML writers share.
namespace vendora::vouchers {

// A date in the user's regional short form, as a note's GST summary carries its dates.
QString regionalDateText(const QDateTime &date);
// The text of a date that is not a voucher date (optional fields, the returned sale's date): the host's
// company date form.
QString otherDateText(const QDateTime &date);
// The "OFInfo" group: the configured optional fields (order id, document number, order date), each under
// the host's field name the configuration chose, in that order; empty when none is switched on.
void writeOptionalFields(XmlText &x, const udtMPConfig &config, const QString &orderId, const QString &documentNo,
                         const QDateTime &orderDate);

} // namespace vendora::vouchers
