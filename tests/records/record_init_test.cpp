/*
 * Checks the starting state of the plain record types, both when freshly constructed and after the
 * CCommonFunctions reset routines have run on used ones. The reset tests fill a record with
 * non-zero values, reset it in place and compare the fields with zero, empty text or zeroDate().
 * Unset dates are expected to equal zeroDate(), which is a valid date, so testing isValid() does
 * not show whether a date was set.
 */
#include "records/config_records.h"
#include "records/general_records.h"
#include "records/schema_records.h"
#include "records/store_records.h"
#include "records/user_records.h"

#include <gtest/gtest.h>

using namespace vendora;

namespace {

// The reset clears the record except for two flags, which keep whatever value the caller had set.
TEST(RecordInit, MPDetResetKeepsCashBackAndActive)
{
    udtEEMPDet d;
    d.Marketplace = 2;
    d.EEMarketplaceID = 17;
    d.Nickname = QStringLiteral("Shop");
    d.S2 = QStringLiteral("secret");
    d.Loc_Password = QStringLiteral("pw");
    d.JWT = QStringLiteral("token");
    d.IntegrationDate = QDateTime(QDate(2024, 3, 1), QTime(10, 0));
    d.LastOAuthDate = QDateTime(QDate(2024, 3, 2), QTime(11, 0));
    d.MaintainMultipleGSTIN = true;
    d.Disabled = true;
    d.StatusStr = QStringLiteral("Active");
    // These two flags are the exception: the checks after the reset expect them to be still true,
    // unlike the two flags set above.
    d.MaintainCashBackEntries = true;
    d.Active = true;

    CCommonFunctions::InitMPDetUDT(d);

    EXPECT_EQ(d.Marketplace, 0);
    EXPECT_EQ(d.EEMarketplaceID, 0);
    EXPECT_TRUE(d.Nickname.isEmpty());
    EXPECT_TRUE(d.S2.isEmpty());
    EXPECT_TRUE(d.Loc_Password.isEmpty());
    EXPECT_TRUE(d.JWT.isEmpty());
    EXPECT_TRUE(d.StatusStr.isEmpty());
    EXPECT_EQ(d.IntegrationDate, zeroDate());
    EXPECT_EQ(d.LastOAuthDate, zeroDate());
    EXPECT_FALSE(d.MaintainMultipleGSTIN);
    EXPECT_FALSE(d.Disabled);
    EXPECT_TRUE(d.MaintainCashBackEntries);
    EXPECT_TRUE(d.Active);

    // The second round starts from false. Without it, a reset that simply set both flags to true
    // would pass the first round.
    d.MaintainCashBackEntries = false;
    d.Active = false;
    CCommonFunctions::InitMPDetUDT(d);
    EXPECT_FALSE(d.MaintainCashBackEntries);
    EXPECT_FALSE(d.Active);
}

// Settlement records are reset between settlements of one download; a field carried over would be stored
// with the next settlement.
TEST(RecordInit, SettlementResetsClearEveryField)
{
    udtPymtSum s;
    s.VchCode = 5;
    s.EEPaymentID = QStringLiteral("P1");
    s.jsonDet = QStringLiteral("{}");
    s.SettlementDate = QDateTime(QDate(2024, 1, 1), QTime(0, 0));
    s.Pybl2Amazon = 3.5;
    CCommonFunctions::InitPymtSumUDT(s);
    EXPECT_EQ(s.VchCode, 0);
    EXPECT_TRUE(s.EEPaymentID.isEmpty());
    EXPECT_TRUE(s.jsonDet.isEmpty());
    EXPECT_EQ(s.SettlementDate, zeroDate());
    // An invalid QDateTime would also look unset, so validity is checked apart from the value.
    EXPECT_TRUE(s.SettlementDate.isValid());
    EXPECT_EQ(s.Pybl2Amazon, 0);

    udtExpense e;
    e.EEPaymentID = QStringLiteral("P1");
    // OrderDate is text in this record, so its cleared state is an empty string and not the zero
    // date.
    e.OrderDate = QStringLiteral("01-01-2024");
    e.ExpenseAmt = 9;
    CCommonFunctions::InitUDTExpense(e);
    EXPECT_TRUE(e.EEPaymentID.isEmpty());
    EXPECT_TRUE(e.OrderDate.isEmpty());
    EXPECT_EQ(e.ExpenseAmt, 0);
}

// A profile the host could not give must leave a user without rights; unset dates are the zero date, which
// the record XML writes as 30-12-1899, not an invalid date.
TEST(RecordInit, FreshRecordsHoldZeroValues)
{
    // Built without calling any reset routine, so the values come from the type itself. Being
    // const, the record can't be filled in afterwards either.
    const udtUserProfile up;
    EXPECT_FALSE(up.SuperUser);
    EXPECT_FALSE(up.Admin);
    EXPECT_FALSE(up.AdminDet.ConfigDet.VoucherConfig);
    EXPECT_EQ(up.LastAskForDataSync, zeroDate());
    const udtUserProfile1 up1;
    EXPECT_EQ(up1.DisallowPriceVchTypes.Count(), 0);

    const udtgeneral g;
    // Each of the five dates needs its own initial value; a default-constructed QDateTime is
    // invalid and would fail the first check.
    for (const QDateTime &d : {g.Date1, g.Date2, g.Date3, g.Date4, g.Date5}) {
        EXPECT_TRUE(d.isValid());
        EXPECT_EQ(d, zeroDate());
    }
    EXPECT_EQ(g.col1.Count(), 0);

    const udtTableIndex idx;
    EXPECT_EQ(idx.flds.Count(), 0);
    // One check covers three flags: it fails as soon as any of them starts out true.
    EXPECT_FALSE(idx.Unique || idx.Primary || idx.Desc);
    EXPECT_EQ(udtTableDetails{}.IndexesCol.Count(), 0);
}

} // namespace
