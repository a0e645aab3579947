/*
 * Opens the host window and launches the add-on over a company held on a server, repeated for the
 * server kinds given to the suite at the end. The window tests compare what the user can see
 * (labels, title, status line, a saved picture) with the company object behind it. The launch
 * tests go through the add-on action or startAddOn(): one expects a message recorded by the
 * company's ui object, the other puts in its own launcher to look at the items handed over.
 */
#include "support/company_fixture.h"
#include "tavo/activation.h"
#include "tavo/host_window.h"

#include "platform/dao/dao.h"

#include <QAction>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QTest>

#include <any>

using namespace vendora;
using namespace vendora::standin;

namespace {

class HostWindowTest : public test::CompanyOnServer
{
};

TEST_P(HostWindowTest, ShowsTheCompanyAndSavesAPicture)
{
    HostWindow window(co(), "http://127.0.0.1:1/MWSServices.ashx?");
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    const QString name = co().company->CompName();
    ASSERT_FALSE(name.isEmpty());
    EXPECT_EQ(window.companyText(), name);
    EXPECT_TRUE(window.windowTitle().contains(name));
    EXPECT_EQ(window.yearText(), "Financial year 2024-25");
    // companyText() alone would not prove that the name is on the screen, so a visible label with
    // exactly this text has to exist; a hidden one does not count.
    bool shown = false;
    for (QLabel *label : window.findChildren<QLabel *>())
        shown = shown || (label->isVisible() && label->text() == name);
    EXPECT_TRUE(shown);

    const QPixmap picture = window.grab();
    EXPECT_FALSE(picture.isNull());
    const QString file = QStringLiteral(VENDORA_SCREENSHOT_DIR "/tavo-main-window-%1.png")
                             .arg(QString::fromStdString(test::KindName({GetParam(), 0})));
    EXPECT_TRUE(picture.save(file));
    EXPECT_GT(QFileInfo(file).size(), 0);
}

// The status line says where the data and the services are for as long as the window is open: opening a
// menu (whose entries' status tips replace any temporary message) leaves it in place.
TEST_P(HostWindowTest, StatusLineStaysWhenAMenuOpens)
{
    HostWindow window(co(), "http://127.0.0.1:1/MWSServices.ashx?");
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const QString status = window.statusText();
    EXPECT_TRUE(status.contains("maker services at http://127.0.0.1:1/MWSServices.ashx?")) << status.toStdString();

    QMenu *company = window.menuBar()->actions().first()->menu();
    ASSERT_TRUE(company);
    // The key goes to the window handle, as real input does, and Alt+C opens the menu only in an
    // active window, hence the wait for activation above.
    QTest::keyClick(window.windowHandle(), Qt::Key_C, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([company] { return company->isVisible(); }, 5000));
    // Moving onto an entry makes Qt send that entry's status tip, which is the event that would
    // wipe a temporary message.
    QTest::keyClick(company, Qt::Key_Down);
    QTest::keyClick(company, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([company] { return !company->isVisible(); }, 5000));
    EXPECT_EQ(window.statusText(), status);
}

TEST_P(HostWindowTest, WithoutTheAddOnTheMenuEntrySaysSo)
{
    HostWindow window(co());
    window.startAddOnAction()->trigger();
    ASSERT_EQ(co().ui->shown().size(), 1);
    EXPECT_EQ(co().ui->shown()[0].member, "ShowSorryMsg");
    EXPECT_EQ(co().ui->shown()[0].text, "The add-on is not available yet.");
    EXPECT_TRUE(window.startAddOnAction()->isEnabled());
}

TEST_P(HostWindowTest, ActivationItemsHoldTheCompanyAtTheirPositions)
{
    host::ActivationItems seen;
    // The launcher captures seen by reference, so the previous one is put back before the first
    // ASSERT: a failed ASSERT leaves the test at once and would leave a launcher pointing at a
    // dead local.
    AddOnLauncher previous = setAddOnLauncher([&seen](host::ActivationItems &items) { seen = items; });
    const bool started = startAddOn(co());
    setAddOnLauncher(std::move(previous));
    ASSERT_TRUE(started);
    EXPECT_TRUE(co().ui->shown().isEmpty());

    ASSERT_EQ(seen.Count(), ActivationItem::Count);
    auto item = [&seen](int position) { return seen.Item(position); };
    // any_cast needs the exact stored type, so these lines check the type as well as the value: an
    // int stored where qint16 is expected throws.
    EXPECT_EQ(std::any_cast<dao::DatabasePtr>(item(ActivationItem::CompanyDB)), co().companyDB());
    EXPECT_EQ(std::any_cast<dao::ConnectionPtr>(item(ActivationItem::CompanyConn)), co().companyConnection());
    EXPECT_EQ(std::any_cast<dao::DatabasePtr>(item(ActivationItem::SecondDB)), co().secondDB());
    EXPECT_EQ(std::any_cast<dao::ConnectionPtr>(item(ActivationItem::SecondConn)), co().secondConnection());
    EXPECT_EQ(std::any_cast<dao::DatabasePtr>(item(ActivationItem::ReportDB)), co().reportDB());
    EXPECT_EQ(std::any_cast<qint16>(item(ActivationItem::DBType)), qint16(GetParam()));
    EXPECT_EQ(std::any_cast<QString>(item(ActivationItem::CompanyCode)), co().core->prefix());
    EXPECT_EQ(std::any_cast<std::shared_ptr<host::HostUI>>(item(ActivationItem::HostUI)).get(), co().ui.get());
    EXPECT_EQ(std::any_cast<std::shared_ptr<host::HostApp>>(item(ActivationItem::HostApp)).get(), co().app.get());
    EXPECT_EQ(std::any_cast<qint16>(item(ActivationItem::HostVersion)), co().core->hostVersion);
    EXPECT_NO_THROW(std::any_cast<qint16>(item(ActivationItem::QueryLogNumber)));
    EXPECT_NO_THROW(std::any_cast<bool>(item(ActivationItem::OnlineMode)));
    // These positions exist in the list but hold nothing, so a reader has to test has_value()
    // before casting.
    EXPECT_FALSE(item(1).has_value());
    EXPECT_FALSE(item(ActivationItem::Count - 1).has_value());
    // The databases handed over are the company's open ones.
    EXPECT_EQ(co().companyDB()->kind(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Servers, HostWindowTest, test::ServerKinds(), test::KindName);

} // namespace
