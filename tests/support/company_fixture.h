#pragma once

// For tests that link tavo_standin: a throw-away sample company on each server kind.

#include "state/working_state.h"
#include "support/db_fixture.h"
#include "tavo/sample_company.h"

#include <gtest/gtest.h>

namespace vendora::test {

// A fresh working state over the company, as after the host's activation, as the tests have always had it: no
// second database, the sample company's code, and data version 4 (upgraded).
inline void activateWorkingState(standin::SampleCompany &co)
{
    standin::activateWorkingState(co);
    WorkingState &w = ws();
    w.gSecondDB = nullptr;
    w.gSecondConn = nullptr;
    w.gCompanyCode = QStringLiteral("C0001");
    w.gDataVersion = 4;
}

// TEST_P(..., ...) with INSTANTIATE_TEST_SUITE_P(..., ServerKinds(), KindName). Each test gets a company of
// its own (databases named from a unique prefix, dropped afterwards) whose message object is scripted: an
// unexpected question fails the test, and an answer queued but never asked for fails it at the end.
class CompanyOnServer : public ::testing::TestWithParam<dao::Kind>
{
protected:
    // The company the test gets; a test may reopen with other options.
    virtual standin::SampleCompanyOptions options() const
    {
        standin::SampleCompanyOptions o;
        o.years = {2023, 2024};
        o.openYear = 2024;
        return o;
    }

    void SetUp() override { open(options()); }

    void TearDown() override
    {
        if (m_co && m_co->ui) {
            EXPECT_EQ(m_co->ui->pendingAnswers(), 0) << "answers were queued for questions never asked";
        }
        m_co.reset();
    }

    void open(standin::SampleCompanyOptions o)
    {
        m_co.reset();
        o.dropOnClose = true;
        o.scripted = true;
        try {
            m_co = standin::openSampleCompany(GetParam(), scratchName(QStringLiteral("co")), o);
        } catch (const RuntimeError &e) {
            FAIL() << "Cannot open the sample company: " << e.description().toStdString();
        }
        m_co->ui->setFailureHandler([](const QString &failure) { ADD_FAILURE() << failure.toStdString(); });
    }

    dao::Kind kind() const { return GetParam(); }
    standin::SampleCompany &co() { return *m_co; }

    // A fresh working state over the company, as after the host's activation (data version 4: upgraded).
    void activateWorkingState() { test::activateWorkingState(*m_co); }

private:
    std::unique_ptr<standin::SampleCompany> m_co;
};

} // namespace vendora::test
