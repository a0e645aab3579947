#pragma once

#include "host/host_object.h"

#include <QDateTime>

namespace vendora::host {

// The open company and its settings. Properties are read-only to the add-on.
class CCompany : public Object
{
public:
    // Re-reads the company's settings (after the host's configuration screens changed them).
    virtual void Load(const QString &arg) = 0;

    virtual bool ApplicableGSTIndia() const = 0;
    virtual QDateTime CurFY() const = 0;   // first day of the open financial year
    virtual QDateTime BegDate() const = 0; // books-beginning date
    virtual qint16 CurDecimal() const = 0;
    virtual qint16 QtyDecimal() const = 0;
    virtual qint16 PriceDecimal() const = 0;
    virtual qint16 DateType() const = 0;
    virtual qint16 TimeFormat() const { notSupported("CCompany.TimeFormat"); }
    virtual bool MillionsFormat() const { notSupported("CCompany.MillionsFormat"); }
    virtual qint16 Country() const = 0; // 3 = Nepal
    virtual QString CompName() const = 0;
    virtual QString Guid() const = 0;
    virtual QString GSTNo() const = 0;
    virtual QString TDEPID() const = 0; // TDEPConfig.TDEPID
    virtual qint32 State() const = 0;   // code of the company's state master
    virtual QString CompPincode() const = 0;
    virtual bool MultiGodown() const = 0;
    virtual bool EInvoiceReq() const = 0;
    virtual bool OrderProcessing() const = 0;
    virtual qint16 SalesTaxType() const = 0;
    virtual bool StockValMCWise() const { notSupported("CCompany.StockValMCWise"); }
    virtual bool MaintainMultiBranchDet() const { notSupported("CCompany.MaintainMultiBranchDet"); }
    virtual bool EnableDatewisePricing() const { notSupported("CCompany.EnableDatewisePricing"); }
    virtual bool EnableEndOfList() const { notSupported("CCompany.EnableEndOfList"); }
    virtual qint16 IntelliSenseType() const { notSupported("CCompany.IntelliSenseType"); }
    virtual bool MCAtItemLevel() const { notSupported("CCompany.MCAtItemLevel"); }
    virtual QString CurSymbol() const { notSupported("CCompany.CurSymbol"); }
    // The text a digital signature is placed at, and the captions of item and account categories.
    virtual QString DSCSignText() const { notSupported("CCompany.DSCSignText"); }
    virtual QString ItemCategoryCaption() const { notSupported("CCompany.ItemCategoryCaption"); }
    virtual QString AccCategoryCaption() const { notSupported("CCompany.AccCategoryCaption"); }
};

} // namespace vendora::host
