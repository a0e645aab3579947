#pragma once

#include "host_double.h"

#include "recordxml/rep_opt_defaults.h"

#include <memory>

namespace vendora::test {

// The last voucher date of a company, set by the test (the stand-in host reads it from the database).
class FixedTranServices : public host::CTranServices
{
public:
    QDateTime last = QDateTime(QDate(2025, 6, 20), QTime(0, 0));
    QDateTime GetLastVchDate() override { return last; }
};

// RecordXmlTest with the host objects the report defaults ask: the stand-in's company (year 2025, from
// 1 April) and other services, which answer these without a database, and a fixed last voucher date.
class ReportXmlTest : public RecordXmlTest
{
protected:
    void SetUp() override
    {
        RecordXmlTest::SetUp();
        company = std::make_shared<standin::StandinCompany>(core);
        other = std::make_shared<standin::StandinOtherServices>(core);
        tran = std::make_shared<FixedTranServices>();
        ws().gCompany = company;
        ws().gOtherServices = other;
        ws().gTranServices = tran;
    }

    static udtRepOptions defaults(bool prnRep = false)
    {
        udtRepOptions r;
        CCommonFunctions::InitRepOptFields(r, prnRep);
        return r;
    }

public:
    std::shared_ptr<standin::StandinCompany> company;
    std::shared_ptr<standin::StandinOtherServices> other;
    std::shared_ptr<FixedTranServices> tran;
};

} // namespace vendora::test
