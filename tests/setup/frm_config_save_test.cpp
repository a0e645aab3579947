// The save and the deletion of the order configuration screen and the GSTIN dialog, over a sample company
// on both servers: after each the rows, loaded again, equal gMPConfigs and gGSTINs; a failure leaves rows
// and collections as they were.

#include "setup_fixture.h"

#include "setup/frm_add_gstin_logic.h"

using namespace vendora;
using namespace vendora::test;
namespace CF = vendora::CCommonFunctions;

namespace {

class ConfigSave : public SetupCompany
{
protected:
    // Opens the screen's rules on the account and shows what it loads; with a GSTIN chosen when given.
    frmConfigLogic open(qint16 id, ConfigEntries &e, const QString &gstin = QString())
    {
        frmConfigLogic logic;
        logic.setEEMarketplaceID(id);
        e = ConfigEntries();
        logic.start(e);
        if (!gstin.isEmpty()) {
            e.GSTIN = gstin;
            logic.GSTINChanged(e);
        }
        return logic;
    }

    // The boxes filled afresh, then saved.
    bool save(frmConfigLogic &logic, ConfigEntries e)
    {
        QString focus;
        co().ui->clearRecords();
        return logic.SaveConfigDet(e, focus);
    }
};

TEST_P(ConfigSave, OneGSTINEditKeepsOneRow)
{
    link(MarketplaceCode::Amazon);
    ConfigEntries e;
    frmConfigLogic first = open(9, e);
    EXPECT_EQ(first.InputMode(), 1);
    ASSERT_TRUE(save(first, entriesFor(MarketplaceCode::Amazon)));
    EXPECT_TRUE(first.ConfigSaved());
    EXPECT_EQ(shown(), QStringList{QStringLiteral("showhappymsg: Configurations updated successfully. | Success")});

    frmConfigLogic second = open(9, e);
    EXPECT_EQ(second.InputMode(), 2);
    EXPECT_EQ(str(e.ReturnVchSeries_B2B), "Main");
    EXPECT_EQ(str(e.Party), "Amazon Receivable");
    EXPECT_EQ(str(e.OrderID.Val), "Voucher Optional Field 1");
    e.City = QStringLiteral("Pune");
    ASSERT_TRUE(save(second, e));
    EXPECT_EQ(configRows(), QStringList{QStringLiteral("9 | 0 | Shop1")});
    EXPECT_EQ(str(ws().gMPConfigs->Item(QStringLiteral("9")).City), "Pune");
    // The return series is the return series' own master, not the sale series of the same text.
    EXPECT_EQ(ws().gMPConfigs->Item(QStringLiteral("9")).B2BReturnVchSeriesCode, 702);
    EXPECT_TRUE(rowsMatchMemory());
}

TEST_P(ConfigSave, SeveralGSTINsOnAndOff)
{
    link(MarketplaceCode::Flipkart);
    gstin(1, QStringLiteral("07AAACX1111Z5"));
    gstin(2, QStringLiteral("27AAACX2222Z5"));
    ConfigEntries e;
    frmConfigLogic logic = open(10, e);
    ASSERT_TRUE(save(logic, entriesFor(MarketplaceCode::Flipkart)));

    // No to Yes: the single configuration gives way to the first GSTIN's.
    logic = open(10, e);
    e.MultiGSTIN = true;
    e.GSTIN = QStringLiteral("07AAACX1111Z5");
    ASSERT_TRUE(save(logic, e));
    EXPECT_EQ(configRows(), QStringList{QStringLiteral("10 | 1 | Shop2")});
    EXPECT_TRUE(storedLink(10).MaintainMultipleGSTIN);
    EXPECT_TRUE(ws().gMarketplaces->Item(QStringLiteral("10")).MaintainMultipleGSTIN);
    EXPECT_TRUE(rowsMatchMemory());

    // The second GSTIN gets a configuration of its own; the first keeps its row.
    logic = open(10, e, QStringLiteral("27AAACX2222Z5"));
    EXPECT_EQ(logic.InputMode(), 1);
    ConfigEntries second = entriesFor(MarketplaceCode::Flipkart);
    second.MultiGSTIN = true;
    second.GSTIN = QStringLiteral("27AAACX2222Z5");
    second.City = QStringLiteral("Mumbai");
    ASSERT_TRUE(save(logic, second));
    EXPECT_EQ(configRows(), (QStringList{QStringLiteral("10 | 1 | Shop2"), QStringLiteral("10 | 2 | Shop2")}));
    logic = open(10, e, QStringLiteral("07AAACX1111Z5"));
    EXPECT_EQ(logic.InputMode(), 2);
    EXPECT_EQ(str(e.City), "Delhi");
    EXPECT_TRUE(rowsMatchMemory());

    // Yes to No: every GSTIN's configuration goes before the single one is stored.
    logic = open(10, e, QStringLiteral("07AAACX1111Z5"));
    e.MultiGSTIN = false;
    ASSERT_TRUE(save(logic, e));
    EXPECT_EQ(configRows(), QStringList{QStringLiteral("10 | 0 | Shop2")});
    EXPECT_FALSE(storedLink(10).MaintainMultipleGSTIN);
    EXPECT_TRUE(rowsMatchMemory());
}

TEST_P(ConfigSave, DeletingTheLastGSTINConfigurationTurnsSeveralGSTINsOff)
{
    link(MarketplaceCode::Amazon, true);
    gstin(1, QStringLiteral("07AAACX1111Z5"));
    gstin(2, QStringLiteral("27AAACX2222Z5"));
    ConfigEntries e;
    frmConfigLogic logic = open(9, e, QStringLiteral("07AAACX1111Z5"));
    ConfigEntries filled = entriesFor(MarketplaceCode::Amazon);
    filled.MultiGSTIN = true;
    filled.GSTIN = QStringLiteral("07AAACX1111Z5");
    ASSERT_TRUE(save(logic, filled));

    logic = open(9, e, QStringLiteral("07AAACX1111Z5"));
    ASSERT_EQ(logic.InputMode(), 2);
    // The box text changed since the load: the loaded configuration is the one deleted.
    e.GSTIN = QStringLiteral("27AAACX2222Z5");
    QString focus;
    co().ui->clearRecords();
    co().ui->answerYesNo(false);
    EXPECT_FALSE(logic.DeleteConfigDet(e, focus));
    EXPECT_EQ(configRows().size(), 1);
    co().ui->answerYesNo(true);
    EXPECT_TRUE(logic.DeleteConfigDet(e, focus));
    EXPECT_EQ(str(focus), "txtMultiGSTIN");
    EXPECT_FALSE(e.MultiGSTIN);
    EXPECT_EQ(logic.InputMode(), 1);
    const QString q = QStringLiteral("AskYesNo: Delete configuration linked to Nickname 'Shop1' and GSTIN '07AAACX1111Z5' ?  | Delete ?");
    EXPECT_EQ(shown(), (QStringList{q, q}));
    EXPECT_TRUE(configRows().isEmpty());
    EXPECT_FALSE(storedLink(9).MaintainMultipleGSTIN);
    EXPECT_FALSE(ws().gMarketplaces->Item(QStringLiteral("9")).MaintainMultipleGSTIN);
    EXPECT_TRUE(rowsMatchMemory());
}

TEST_P(ConfigSave, AFailedWriteLeavesRowsAndCollections)
{
    link(MarketplaceCode::Amazon);
    gstin(1, QStringLiteral("07AAACX1111Z5"));
    ConfigEntries e;
    frmConfigLogic logic = open(9, e);
    ASSERT_TRUE(save(logic, entriesFor(MarketplaceCode::Amazon)));
    const QStringList heldBefore = memory();

    // Switching to several GSTINs removes the single configuration first; the configuration's write then
    // fails, and the removal and the account's row are undone with it.
    logic = open(9, e);
    e.MultiGSTIN = true;
    e.GSTIN = QStringLiteral("07AAACX1111Z5");
    e.City = QStringLiteral("Del") + QChar(0) + QStringLiteral("hi");
    QString focus;
    co().ui->clearRecords();
    EXPECT_FALSE(logic.SaveConfigDet(e, focus));
    EXPECT_FALSE(logic.ConfigSaved());
    ASSERT_EQ(co().ui->shown().size(), 1);
    EXPECT_EQ(str(co().ui->shown().first().title), "Error !");
    EXPECT_EQ(configRows(), QStringList{QStringLiteral("9 | 0 | Shop1")});
    EXPECT_FALSE(storedLink(9).MaintainMultipleGSTIN);
    EXPECT_FALSE(ws().gMarketplaces->Item(QStringLiteral("9")).MaintainMultipleGSTIN);
    EXPECT_EQ(memory(), heldBefore);
    EXPECT_TRUE(rowsMatchMemory());
}

TEST_P(ConfigSave, GSTINsAddedChangedAndDeleted)
{
    link(MarketplaceCode::Amazon, true);
    gstin(1, QStringLiteral("07AAACX1111Z5"));
    gstin(5, QStringLiteral("27AAACX5555Z5"));
    frmAddGSTINLogic add;
    add.setInputMode(1);
    QString err;
    EXPECT_FALSE(add.ValidateGSTIN(QStringLiteral("  "), err));
    EXPECT_EQ(str(err), "GSTIN cannot be blank.");
    EXPECT_FALSE(add.ValidateGSTIN(QStringLiteral("27aaacx5555z5"), err)) << "compared in capitals";
    EXPECT_EQ(str(err), "This GSTIN already exists.");
    ASSERT_TRUE(add.SaveGSTIN(QStringLiteral(" 29aaacx6666z5 ")));
    EXPECT_TRUE(add.GSTINAdded());
    EXPECT_EQ(add.GSTINID(), 6) << "the highest id plus 1";
    EXPECT_EQ(str(ws().gGSTINs.Item(QStringLiteral("6"))), "29AAACX6666Z5");
    EXPECT_TRUE(rowsMatchMemory());

    // Modify: its own text passes, another's is refused; the row of the id changes.
    frmAddGSTINLogic modify;
    modify.setGSTINID(6);
    modify.setInputMode(2);
    EXPECT_EQ(str(modify.startText()), "29AAACX6666Z5");
    EXPECT_TRUE(modify.ValidateGSTIN(QStringLiteral("29AAACX6666Z5"), err));
    co().ui->clearRecords();
    EXPECT_FALSE(modify.SaveGSTIN(QStringLiteral("07AAACX1111Z5")));
    EXPECT_EQ(shown(), QStringList{QStringLiteral("ShowSorryMsg: This GSTIN already exists. | Error")});
    ASSERT_TRUE(modify.SaveGSTIN(QStringLiteral("29AAACX7777Z5")));
    EXPECT_EQ(ws().gGSTINs.Count(), 3);
    EXPECT_TRUE(rowsMatchMemory());

    // After a modify the screen shows the configuration of that id, and the next save updates its row.
    ConfigEntries e;
    frmConfigLogic logic;
    logic.setEEMarketplaceID(9);
    logic.start(e);
    e.GSTIN = QStringLiteral("29AAACX7777Z5");
    logic.GSTINChanged(e);
    ConfigEntries filled = entriesFor(MarketplaceCode::Amazon);
    filled.MultiGSTIN = true;
    filled.GSTIN = QStringLiteral("29AAACX7777Z5");
    QString focus;
    ASSERT_TRUE(logic.SaveConfigDet(filled, focus));
    frmConfigLogic again;
    again.setEEMarketplaceID(9);
    again.start(e);
    again.GSTINDialogClosed(e, true, false, 6, 2);
    EXPECT_EQ(again.InputMode(), 2);
    e.City = QStringLiteral("Bengaluru");
    ASSERT_TRUE(again.SaveConfigDet(e, focus));
    EXPECT_EQ(configRows(), QStringList{QStringLiteral("9 | 6 | Shop1")});

    // A GSTIN a configuration holds stays; without one it goes.
    frmAddGSTINLogic remove;
    remove.setGSTINID(6);
    remove.setInputMode(2);
    co().ui->clearRecords();
    co().ui->answerYesNo(true);
    EXPECT_FALSE(remove.DeleteGSTINDet());
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("AskYesNo: Are you sure you want to delete this GSTIN ? | Delete ?"),
                                    QStringLiteral("ShowSorryMsg: This GSTIN cannot be deleted since there exists some configuration "
                                                   "linked to it. Please delete all configurations linked with this GSTIN to delete it. | Error")}));
    remove.setGSTINID(5);
    co().ui->answerYesNo(true);
    EXPECT_TRUE(remove.DeleteGSTINDet());
    EXPECT_TRUE(remove.GSTINDeleted());
    EXPECT_FALSE(ws().gGSTINs.Exists(QStringLiteral("5")));
    EXPECT_TRUE(rowsMatchMemory());
}

INSTANTIATE_TEST_SUITE_P(Servers, ConfigSave, ServerKinds(), KindName);

} // namespace
