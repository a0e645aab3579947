#pragma once

#include "platform/xml/dom.h"

#include <QDate>
#include <QList>
#include <QString>

// The stand-in host's reader of voucher XML (sale, sale return, sale order, journal, debit note, credit
// note): what its voucher service checks and writes, read without any database.
namespace vendora::standin {

// One voucher as its XML gives it, before any master is looked up.
struct VoucherXml
{
    struct Item
    {
        int srNo = 0;
        QString name;
        QString unit;
        double qty = 0, qtyMain = 0, qtyAlt = 0, price = 0;
        double amount = 0;  // with tax ("Amt")
        double taxable = 0; // "NettAmount"
        double tax = 0;     // "STAmount"
        double rate = 0, taxAmt = 0, rate1 = 0, taxAmt1 = 0;
        QString orderItemId;
        bool exempted = false;
    };
    struct Sundry
    {
        QString name;
        double amount = 0;
    };
    struct Account
    {
        QString name;
        int amountType = 0; // 1 debit, 2 credit
        double amount = 0;
    };

    QString root;
    qint16 vchType = 0;
    QString series;
    QDate date;
    QString vchNo;
    QString saleType; // STPTName
    QString party;    // MasterName1
    QString materialCentre;
    QString orderId;
    bool cancelled = false;
    QString billingName;
    QString address[4];
    QString stateName;
    QList<Item> items;
    QList<Sundry> sundries;
    QList<Account> accounts;
    // From a note's GST summary; -1 when the voucher has none.
    qint32 partyStateCode = -1;
    qint32 billingStateCode = -1;

    bool isInventory() const { return vchType == 3 || vchType == 9 || vchType == 12; }
};

// The voucher type of a root element name (Sale 9, SaleReturn 3, SaleOrder 12, Journal 16, DrNote 17,
// CrNote 18); 0 for any other.
qint16 voucherTypeOfRoot(const QString &root);

// The text of a child element (or of the element a relative path "A/B" reaches); "" when there is none.
QString childText(const xml::Element &e, const char *path);

// Reads voucher XML. False with the reason for text that is not XML, an unknown root element, or a number
// or date that cannot be read. Reads nothing from a database.
bool readVoucherXml(const QString &xml, VoucherXml &voucher, QString &errStr);

} // namespace vendora::standin
