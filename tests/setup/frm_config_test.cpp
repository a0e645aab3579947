// The order configuration screen and the GSTIN dialog offscreen with real keys and clicks, over a sample
// company on both servers (screenshots in screenshots/setup/).

#include "setup_fixture.h"

#include "controls/color_schemes.h"
#include "controls/tavo_text.h"
#include "setup/frm_add_gstin.h"
#include "setup/frm_config.h"
#include "support/screen_driver.h"

#include <QLabel>
#include <QTest>

using namespace vendora;
using namespace vendora::test;
namespace CF = vendora::CCommonFunctions;

namespace {

// The GSTIN dialog as the configuration screen opens it: records how, answers as the test says.
class FakeGSTINDialog : public GSTINDialog
{
public:
    // The factory in openScreen makes a new dialog on each call, so the record and the answer live
    // here, outside the dialog, and outlast it.
    struct Script
    {
        QStringList opened;
        bool add = false;
        // Read only when add is true; it becomes the id the dialog reports after closing.
        qint16 newId = 0;
    };
    // The script is held by reference: it must outlive the dialog, and a change made between two
    // openings counts for the next one.
    explicit FakeGSTINDialog(Script &script) : m_script(script) {}
    void setInputMode(qint16 mode) override { m_mode = mode; }
    void setGSTINID(qint16 id) override { m_id = id; }
    qint16 GSTINID() const override { return m_id; }
    bool GSTINAdded() const override { return m_added; }
    bool GSTINDeleted() const override { return false; }
    void showModal() override
    {
        // Records the mode and id as they stand at opening, before the answer below changes the
        // id. Without a call of setGSTINID the id reads 0, as in "mode 1 id 0".
        m_script.opened << QStringLiteral("mode %1 id %2").arg(m_mode).arg(m_id);
        // With add false the dialog closes as if cancelled: GSTINAdded stays false and GSTINID
        // still gives the id that was set.
        if (m_script.add) {
            m_id = m_script.newId;
            m_added = true;
        }
    }

private:
    Script &m_script;
    qint16 m_mode = 0;
    qint16 m_id = 0;
    bool m_added = false;
};

// Runs the real form over the sample company; only the GSTIN dialog it opens is replaced, by
// FakeGSTINDialog.
class ConfigScreenTest : public SetupCompany
{
protected:
    void SetUp() override
    {
        SetupCompany::SetUp();
        // A fatal assertion in the base SetUp leaves only that function, so the failure has to be
        // asked for here before the company is used.
        if (HasFatalFailure())
            return;
        ws().gColorComponents = std::make_shared<udtColorComponents>(ColorSchemes::GetDefaultColorComponents());
    }

    // A configuration stored through the screen's rules.
    void configure(qint16 id, const ConfigEntries &entries, const QString &gstin = QString())
    {
        // Uses the rules without a form. start and GSTINChanged choose which configuration the
        // save writes; the entries passed in then take the place of what was loaded into e.
        frmConfigLogic logic;
        logic.setEEMarketplaceID(id);
        ConfigEntries e;
        logic.start(e);
        if (!gstin.isEmpty()) {
            e.GSTIN = gstin;
            logic.GSTINChanged(e);
        }
        QString focus;
        co().ui->clearRecords();
        // A failure here ends only this helper, not the calling test; the messages shown are
        // printed with it.
        ASSERT_TRUE(logic.SaveConfigDet(entries, focus)) << str(shown().join('\n'));
        // Drops the save's success message, so that shown() in the test holds only what the screen
        // itself causes.
        co().ui->clearRecords();
    }

    // The caller owns the form, while the fixture owns the driver. The driver pointer is valid
    // until the next call of openScreen, and must not be used once the form is gone.
    std::unique_ptr<frmConfig> openScreen(qint16 id, ScreenDriver *&driver)
    {
        // The lambda captures the fixture and reads gstinScript when a dialog is made, so a test
        // can still change the script after the screen is open.
        auto form = std::make_unique<frmConfig>([this] { return std::make_unique<FakeGSTINDialog>(gstinScript); });
        form->setEEMarketplaceID(id);
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(form->load());
        m_driver = std::make_unique<ScreenDriver>(form.get());
        driver = m_driver.get();
        EXPECT_TRUE(driver->show());
        return form;
    }

    FakeGSTINDialog::Script gstinScript;

private:
    std::unique_ptr<ScreenDriver> m_driver;
};

TEST_P(ConfigScreenTest, FocusSkipsToTheFirstSeriesAndF2Saves)
{
    // The link's id is 8 plus the marketplace code, so Amazon, code 1, is account 9 with the
    // nickname "Shop1".
    link(MarketplaceCode::Amazon, true);
    gstin(1, QStringLiteral("07AAACX1111Z5"));
    ConfigEntries filled = entriesFor(MarketplaceCode::Amazon);
    filled.MultiGSTIN = true;
    filled.GSTIN = QStringLiteral("07AAACX1111Z5");
    configure(9, filled, filled.GSTIN);

    ScreenDriver *driver = nullptr;
    auto form = openScreen(9, driver);
    // One account keeping several GSTINs, and one GSTIN: the nickname, Maintain Multiple GSTIN and the GSTIN
    // are passed, and the GSTIN's configuration is shown.
    ASSERT_TRUE(driver->waitForFocus(QStringLiteral("txtSaleVchSeries_B2C")));
    EXPECT_EQ(str(form->box(QStringLiteral("txtGSTIN"))->Text()), "07AAACX1111Z5");
    // InputMode 2 means a stored configuration is loaded and will be updated; 1 means a new one
    // would be added.
    EXPECT_EQ(form->logic().InputMode(), 2);
    EXPECT_EQ(str(form->box(QStringLiteral("txtCity"))->Text()), "Delhi");
    driver->screenshot(QStringLiteral("setup"), QStringLiteral("frmConfig"), QStringLiteral("amazon"));

    // A caption click focuses its box.
    driver->click(QStringLiteral("lblCity"));
    ASSERT_TRUE(driver->waitForFocus(QStringLiteral("txtCity")));
    // End puts the caret behind "Delhi", so the typed text is appended and the city becomes "Delhi
    // North".
    driver->press(Qt::Key_End);
    driver->type(QStringLiteral(" North"));
    driver->press(Qt::Key_F2);
    EXPECT_TRUE(form->ConfigSaved());
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(shown(), QStringList{QStringLiteral("showhappymsg: Configurations updated successfully. | Success")});
    // With several GSTINs the key is the account id, character 253 and the GSTIN id, here 9 and 1.
    // An account with a single configuration is keyed by its id alone.
    EXPECT_EQ(str(ws().gMPConfigs->Item(QStringLiteral("9") + QChar(253) + QStringLiteral("1")).City), "Delhi North");
    EXPECT_EQ(configRows(), QStringList{QStringLiteral("9 | 1 | Shop1")});
}

TEST_P(ConfigScreenTest, EscClosesWithoutSavingAndF8DeletesTheLoadedConfiguration)
{
    link(MarketplaceCode::Amazon);
    configure(9, entriesFor(MarketplaceCode::Amazon));
    ScreenDriver *driver = nullptr;
    auto form = openScreen(9, driver);
    ASSERT_TRUE(driver->waitForFocus(QStringLiteral("txtSaleVchSeries_B2C"))) << str(driver->focusedName());
    // The answer must be set before the key press, since the question is asked while F8 is
    // handled.
    co().ui->answerYesNo(true);
    driver->press(Qt::Key_F8);
    EXPECT_EQ(shown(), QStringList{QStringLiteral("AskYesNo: Delete configuration linked to Nickname 'Shop1' ?  | Delete ?")});
    EXPECT_TRUE(configRows().isEmpty());
    // After the deletion the screen stays open, back in add mode with its boxes emptied.
    EXPECT_EQ(form->logic().InputMode(), 1);
    EXPECT_TRUE(form->box(QStringLiteral("txtSaleVchSeries_B2C"))->Text().isEmpty());
    // Nothing more to delete.
    driver->press(Qt::Key_F8);
    // The count is still 1 from the first F8: with no configuration loaded, the key does not even
    // ask.
    EXPECT_EQ(shown().size(), 1);
    driver->press(Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(form->ConfigSaved());
}

TEST_P(ConfigScreenTest, F3AndAltMOpenTheGSTINDialogOnlyFromATextInTheBox)
{
    link(MarketplaceCode::Flipkart, true);
    gstin(1, QStringLiteral("07AAACX1111Z5"));
    gstin(2, QStringLiteral("27AAACX2222Z5"));
    ConfigEntries filled = entriesFor(MarketplaceCode::Flipkart);
    filled.MultiGSTIN = true;
    filled.GSTIN = QStringLiteral("27AAACX2222Z5");
    filled.CashbackRequired = true;
    // The note series belong to the cashback choice above; their box is expected to be visible
    // once this configuration is loaded.
    filled.DebitNoteSeries = filled.CreditNoteSeries = QStringLiteral("Main");
    configure(10, filled, filled.GSTIN);

    ScreenDriver *driver = nullptr;
    auto form = openScreen(10, driver);
    // Two GSTINs: the focus stops in the GSTIN box, which is empty.
    ASSERT_TRUE(driver->waitForFocus(QStringLiteral("txtGSTIN"))) << str(driver->focusedName());
    EXPECT_EQ(form->logic().InputMode(), 1);
    // Home, Shift+End and Delete empty the box whatever it holds, so the F3 that follows surely
    // meets an empty box.
    driver->press(Qt::Key_Home);
    driver->press(Qt::Key_End, Qt::ShiftModifier);
    driver->press(Qt::Key_Delete);
    driver->press(Qt::Key_F3);
    EXPECT_TRUE(gstinScript.opened.isEmpty()) << "F3 in an empty box does nothing";
    // Only the second GSTIN starts with "27", so these two characters are enough to pick it.
    // Leaving the box by Tab then loads its stored configuration, and InputMode goes from 1 to 2.
    driver->type(QStringLiteral("27"));
    driver->press(Qt::Key_Tab);
    ASSERT_TRUE(driver->waitForFocus(QStringLiteral("txtSaleVchSeries_B2C"))) << str(driver->focusedName());
    EXPECT_EQ(str(form->box(QStringLiteral("txtGSTIN"))->Text()), "27AAACX2222Z5");
    EXPECT_EQ(form->logic().InputMode(), 2);
    EXPECT_TRUE(form->box(QStringLiteral("txtDebitNoteSeries"))->isVisible());
    driver->screenshot(QStringLiteral("setup"), QStringLiteral("frmConfig"), QStringLiteral("flipkart-cashback"));

    driver->click(QStringLiteral("lblGSTIN"));
    ASSERT_TRUE(driver->waitForFocus(QStringLiteral("txtGSTIN")));
    // The script still has add false here, so this opening changes nothing and the box keeps GSTIN
    // 2 for the next step.
    driver->press(Qt::Key_M, Qt::AltModifier);
    gstinScript.add = true;
    gstinScript.newId = 3;
    // The fake dialog stores nothing, so the test puts id 3 into the collection itself, before F3,
    // for the screen to find the text of the new id.
    ws().gGSTINs.Add(QStringLiteral("29AAACX3333Z5"), QStringLiteral("3"));
    driver->press(Qt::Key_F3);
    // Alt+M opens the dialog to modify the GSTIN shown, with its id 2; F3 opens it to add one,
    // with id 0.
    EXPECT_EQ(gstinScript.opened, (QStringList{QStringLiteral("mode 2 id 2"), QStringLiteral("mode 1 id 0")}));
    // The new GSTIN is shown with an empty configuration.
    EXPECT_EQ(str(form->box(QStringLiteral("txtGSTIN"))->Text()), "29AAACX3333Z5");
    EXPECT_EQ(form->logic().InputMode(), 1);
    EXPECT_TRUE(form->box(QStringLiteral("txtSaleVchSeries_B2C"))->Text().isEmpty());
    driver->click(QStringLiteral("cmdAddGSTIN"));
    // The button opens the dialog as well, which makes the third entry.
    EXPECT_EQ(gstinScript.opened.size(), 3);
}

TEST_P(ConfigScreenTest, ANicknameChoiceLoadsItsAccount)
{
    link(MarketplaceCode::Amazon);
    link(MarketplaceCode::Shopify);
    ConfigEntries shopify = entriesFor(MarketplaceCode::Shopify);
    shopify.BillToParty = true;
    // Shopify has code 3, so its account is 8 + 3 = 11. Account 9 gets no configuration, which
    // lets the change of InputMode to 2 show that the other account was loaded.
    configure(11, shopify);
    ScreenDriver *driver = nullptr;
    auto form = openScreen(9, driver);
    // Two accounts: the focus stays in the nickname box.
    ASSERT_TRUE(driver->waitForFocus(QStringLiteral("txtNickname")));
    EXPECT_TRUE(form->box(QStringLiteral("txtCity"))->isVisible());
    // The open list: the next nickname, taken by Enter.
    driver->press(Qt::Key_Down);
    driver->press(Qt::Key_Return);
    // Moving from "Shop1" to the next nickname, "Shop3", must switch the account, the captions and
    // the set of visible boxes together.
    EXPECT_EQ(form->logic().MPDet().EEMarketplaceID, 11);
    EXPECT_EQ(form->logic().InputMode(), 2);
    EXPECT_EQ(str(form->label(QStringLiteral("lblMP"))->text()), "(Shopify)");
    EXPECT_EQ(str(form->label(QStringLiteral("lblAD_MPInvNo"))->text()), "Payment Mode");
    EXPECT_FALSE(form->box(QStringLiteral("txtCity"))->isVisible());
    EXPECT_TRUE(form->box(QStringLiteral("txtAccGrp"))->isVisible());
    // With BillToParty stored as true, the account group box is shown in place of the party box.
    EXPECT_FALSE(form->box(QStringLiteral("txtParty"))->isVisible());
    EXPECT_EQ(str(form->box(QStringLiteral("txtAccGrp"))->Text()), "Sundry Debtors");
    EXPECT_EQ(str(form->label(QStringLiteral("lblShipping"))->text()), "Specify Shipping Item");
    driver->screenshot(QStringLiteral("setup"), QStringLiteral("frmConfig"), QStringLiteral("shopify"));
}

TEST_P(ConfigScreenTest, TheGSTINDialogAddsInCapitals)
{
    gstin(1, QStringLiteral("07AAACX1111Z5"));
    // The real dialog this time, with its own checks and writes. No id is set, as mode 1 adds a
    // GSTIN.
    frmAddGSTIN dialog;
    dialog.setInputMode(1);
    ASSERT_TRUE(dialog.load());
    ScreenDriver driver(&dialog);
    ASSERT_TRUE(driver.show());
    ASSERT_TRUE(driver.waitForFocus(QStringLiteral("txtGSTIN")));
    // Typed in small letters on purpose: the text must still match the stored GSTIN, which is in
    // capitals.
    driver.type(QStringLiteral("07aaacx1111z5"));
    driver.screenshot(QStringLiteral("setup"), QStringLiteral("frmAddGSTIN"), QStringLiteral("add"));
    driver.press(Qt::Key_F2);
    EXPECT_EQ(shown(), QStringList{QStringLiteral("ShowSorryMsg: This GSTIN already exists. | Error")});
    EXPECT_TRUE(dialog.isVisible());
    // The refused text is still in the box; selecting it from Home to End lets the next typing
    // replace it.
    driver.press(Qt::Key_Home);
    driver.press(Qt::Key_End, Qt::ShiftModifier);
    driver.type(QStringLiteral("29aaacx3333z5"));
    driver.click(QStringLiteral("cmdSave"));
    EXPECT_TRUE(dialog.GSTINAdded());
    // The new id is the highest one in use plus 1: 1 + 1 = 2.
    EXPECT_EQ(dialog.GSTINID(), 2);
    EXPECT_EQ(str(ws().gGSTINs.Item(QStringLiteral("2"))), "29AAACX3333Z5");
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(rowsMatchMemory());
}


} // namespace

namespace {

// Quit is tagged "NV": leaving a box for it runs no check of the box.
TEST_P(ConfigScreenTest, QuitNeverChecksTheBoxItLeaves)
{
    link(MarketplaceCode::Amazon);
    link(MarketplaceCode::Flipkart);
    ScreenDriver *driver = nullptr;
    auto form = openScreen(9, driver);
    // The caption click moves the focus into a box of an account with no stored configuration, so
    // a check on leaving it would have something to report.
    driver->click(QStringLiteral("lblLocalST"));
    ASSERT_TRUE(driver->waitForFocus(QStringLiteral("txtLocalST")));
    driver->click(QStringLiteral("cmdQuit"));
    EXPECT_FALSE(form->isVisible());
    // A message here would mean that the box was checked on the way to Quit.
    EXPECT_TRUE(shown().isEmpty()) << str(shown().join('\n'));
    EXPECT_FALSE(form->ConfigSaved());
}

} // namespace

namespace {
// Runs each test of the fixture once for each server kind, with KindName giving the name of the
// kind.
INSTANTIATE_TEST_SUITE_P(Servers, ConfigScreenTest, ServerKinds(), KindName);
} // namespace
