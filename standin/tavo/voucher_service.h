#pragma once

#include "company_core.h"
#include "voucher_xml_reader.h"

#include <QString>

// The stand-in host's voucher service: reads the voucher XML of the add-on's writers (sale, sale return,
// sale order, journal, debit note, credit note), checks it against the company's masters and writes the
// voucher into the host's voucher tables of the current database. A voucher that is refused writes nothing.
namespace vendora::standin {

class VoucherService
{
public:
    explicit VoucherService(CorePtr core) : m_core(std::move(core)) {}

    // A new voucher of the type; True with its code.
    bool save(qint16 vchType, const QString &xml, QString &errStr, qint32 &vchCode);
    // Replaces the voucher of that code (of the same type), keeping the code and its external flag.
    bool modify(qint16 vchType, qint32 vchCode, const QString &xml, QString &errStr);
    // Removes the voucher with its lines, billing details, GST summary and external-data row.
    bool remove(qint32 vchCode, QString &errStr);

private:
    bool post(qint16 vchType, const QString &xml, QString &errStr, qint32 &vchCode, bool replacing);
    CorePtr m_core;
};

} // namespace vendora::standin
