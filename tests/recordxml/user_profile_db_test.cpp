#include "tavo/sample_company.h"

#include "support/db_fixture.h"

#include "recordxml/udt2xml.h"
#include "state/working_state.h"

#include <gtest/gtest.h>

using namespace vendora;
using namespace vendora::test;
using namespace vendora::standin;

namespace {


class SignedInUser : public ::testing::TestWithParam<std::tuple<dao::Kind, std::string>>
{
protected:
    void SetUp() override
    {
        resetWorkingState();
        SampleCompanyOptions o;
        o.userName = QString::fromStdString(std::get<1>(GetParam()));
        o.dropOnClose = true;
        try {
            m_co = openSampleCompany(std::get<0>(GetParam()), scratchName(QStringLiteral("up")), o);
        } catch (const RuntimeError &e) {
            FAIL() << e.description().toStdString();
        }
        WorkingState &s = ws();
        s.gCommonLibrary = m_co->library;
        s.gOtherServices = m_co->otherServices;
        s.gMasterServices = m_co->masterServices;
        s.gHostUI = m_co->ui;
    }
    void TearDown() override
    {
        resetWorkingState();
        m_co.reset();
    }

    std::unique_ptr<SampleCompany> m_co;
};

// What start-up does: the host's profile of the signed-in user into the working state.
TEST_P(SignedInUser, ProfileFromTheHostReachesTheWorkingState)
{
    WorkingState &s = ws();
    s.gUserProfile = udt2Xml().UserProfileXML2UDT(s.gHostUI->GetCurrentUserXML(), s.gUserProfile1);

    const HostUser &u = m_co->core->user();
    const udtUserProfile &up = s.gUserProfile;
    const udtUserProfile1 &up1 = s.gUserProfile1;
    EXPECT_EQ(up.Name, u.name);
    EXPECT_EQ(up.SuperUser, u.superUser);
    EXPECT_EQ(up.CanModifyVoucher, u.canModifyVoucher);
    EXPECT_EQ(up.Admin, u.admin);
    EXPECT_EQ(up.AdminDet.Configuration, u.adminConfig);
    EXPECT_EQ(up.AdminDet.ConfigDet.VoucherConfig, u.voucherConfig);
    EXPECT_EQ(up.BranchCode, u.branchCode);
    EXPECT_EQ(up.CanReconcileLedger, u.canReconcileLedger);
    EXPECT_EQ(up.Department, u.department);
    EXPECT_EQ(up1.ExecutiveName, u.executiveName);
    EXPECT_EQ(up1.tmpExecutiveCode, m_co->masterServices->MasterName2CodeIfExist(u.executiveName, 33));

    // The sample company's two users differ where the add-on looks.
    if (u.name == u"Admin") {
        EXPECT_TRUE(up.SuperUser);
        EXPECT_TRUE(up.AdminDet.ConfigDet.VoucherConfig);
        EXPECT_NE(up1.tmpExecutiveCode, 0) << "the executive is a host master";
    } else {
        EXPECT_FALSE(up.SuperUser);
        EXPECT_FALSE(up.CanModifyVoucher);
        EXPECT_EQ(up1.tmpExecutiveCode, 0);
    }
    EXPECT_TRUE(m_co->ui->shown().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Servers, SignedInUser,
                         ::testing::Combine(::testing::Values(dao::Kind::PostgreSQL, dao::Kind::MySQL),
                                            ::testing::Values(std::string("Admin"), std::string("Clerk"))),
                         [](const auto &info) {
                             return std::string(std::get<0>(info.param) == dao::Kind::PostgreSQL ? "PostgreSQL" : "MySQL") +
                                    "_" + std::get<1>(info.param);
                         });

} // namespace
