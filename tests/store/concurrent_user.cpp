// One user of a company, as a process of its own (its own working state, host objects and database
// sessions), for the tests of several users working on one company at once.
//
//   concurrent_user <pg|mariadb> <company prefix> <what> [nickname]
//
// what: "start" starts the add-on as the host does (the database part of start-up is real; the checks of
// the machine and the maker's update service pass); "account", "gstin", "grid" and "rename" make one first
// save of the account row, one insert of GSTIN 1, one read of the grid limits and one rename of link 31 to
// the nickname given.
//
// It speaks with the test through lines: it writes "ready" and waits for "go" before the work begins (the
// test's barrier), writes "ask <title>" at each yes/no question and waits for "yes" or "no", answers other
// questions with a cancel, and ends with one "shown <member>[<title>] <text>" line per message and screen
// and "done ok" or "done failed <error>".

#include "entry/itavowin.h"
#include "entry/screen_factory.h"
#include "entry/startup_services.h"
#include "store/config_rows.h"
#include "support/company_fixture.h"
#include "tavo/activation.h"

#include <QApplication>

#include <iostream>
#include <string>

using namespace vendora;
namespace CF = vendora::CCommonFunctions;

namespace {

void say(const QString &line)
{
    std::cout << line.toStdString() << std::endl;
}

QString hear()
{
    std::string line;
    if (!std::getline(std::cin, line))
        return QString();
    return QString::fromStdString(line).trimmed();
}

void barrier()
{
    say(QStringLiteral("ready"));
    if (hear() != u"go")
        throw RuntimeError(ErrorNumber::InvalidProcedureCall, QStringLiteral("concurrent_user"),
                           QStringLiteral("the test did not say go"));
}

// The user answers the test's way: yes/no questions as the test says, every other question cancelled.
class TestUserUI : public standin::StandinHostUI
{
public:
    explicit TestUserUI(standin::CorePtr core) : StandinHostUI(std::move(core), Mode::Scripted) {}
    bool AskYesNo(const QString &text, bool flag, bool defaultYes, const QString &title) override
    {
        say(QStringLiteral("ask ") + title);
        answerYesNo(hear() == u"yes");
        return StandinHostUI::AskYesNo(text, flag, defaultYes, title);
    }
    int GetOption2(const QString &text, const QString &o1, const QString &o2, const QString &title) override
    {
        answerOption(0);
        return StandinHostUI::GetOption2(text, o1, o2, title);
    }
};

// The machine and the maker's update service pass their checks; the company's rows, the upgrade and the
// maker's account and link services are real. The barrier stands just before the first read of the rows.
class UserServices : public StartupServices
{
public:
    bool IsInternetAvailable() override { return true; }
    bool ValidateForceUpgradeVersion(QString &) override { return true; }
    bool GetShopifyDirectIntegrationFromMWS(QString &) override { return true; }
    bool GetPelanLatestVersionFromPWS(QString &) override { return false; }
    void GetPelanDBVersion() override
    {
        if (!m_started) {
            m_started = true;
            barrier();
        }
        StartupServices::GetPelanDBVersion();
    }

private:
    bool m_started = false;
};

class Home : public HomeScreen
{
public:
    void showModal() override { say(QStringLiteral("shown frmHome")); }
};

void start(standin::SampleCompany &co)
{
    ScreenFactory screens;
    screens.setHome([] { return std::make_unique<Home>(); });
    ITavoWin win(std::make_shared<UserServices>(), screens);
    host::ActivationItems items = standin::buildActivationItems(co);
    win.ActivateDB(items);
    win.Start();
}

void save(standin::SampleCompany &co, const QString &what, const QString &nickname)
{
    test::activateWorkingState(co);
    WorkingState &w = ws();
    if (what == u"account") {
        w.gEEAccDet.EE_EmailID = QStringLiteral("seller@example.com");
        w.gEEAccDet.EE_Password = QStringLiteral("secret");
        w.gEEAccDet.EE_LocationID = QStringLiteral("HQ");
        w.gEEAccDet.X_API_KEY = QStringLiteral("own-api-key");
    }
    udtEEMPDet renamed;
    if (what == u"rename") {
        QList<udtEEMPDet> links;
        store::readLinkRows(links);
        for (const udtEEMPDet &l : links)
            if (l.EEMarketplaceID == 31)
                renamed = l;
        renamed.Nickname = nickname;
    }
    barrier();
    if (what == u"account")
        CF::SaveAccDetInLocalDB();
    else if (what == u"gstin")
        CF::SaveGSTINDet({QStringLiteral("27AAAAA0000A1Z5"), 1}, CF::InsertMode);
    else if (what == u"grid")
        CF::GetMaxElmtInGrid();
    else if (what == u"rename")
        CF::SaveMPDetInLocalDB(renamed, CF::UpdateMode);
    else
        throw RuntimeError(ErrorNumber::InvalidProcedureCall, QStringLiteral("concurrent_user"),
                           QStringLiteral("nothing to do called %1").arg(what));
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        std::cerr << "usage: concurrent_user <pg|mariadb> <company prefix> <what> [nickname]" << std::endl;
        return 2;
    }
    const dao::Kind kind = args.at(1) == u"mariadb" ? dao::Kind::MySQL : dao::Kind::PostgreSQL;
    const QString what = args.at(3);
    std::unique_ptr<standin::SampleCompany> co;
    QString failure;
    try {
        standin::SampleCompanyOptions o;
        o.years = {2024, 2025};
        o.openYear = 2025;
        co = standin::openSampleCompany(kind, args.at(2), o);
        co->ui = std::make_shared<TestUserUI>(co->core);
        co->registerProgIds();
        if (what == u"start")
            start(*co);
        else
            save(*co, what, args.value(4));
    } catch (const RuntimeError &e) {
        failure = e.description();
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
    }
    if (co)
        for (const auto &m : co->ui->shown())
            say(QStringLiteral("shown %1[%2] %3").arg(m.member, m.title, m.text).replace(u'\n', u' ').replace(u'\r', u' '));
    resetWorkingState();
    say(failure.isEmpty() ? QStringLiteral("done ok")
                          : QStringLiteral("done failed ") + QString(failure).replace(u'\n', u' ').replace(u'\r', u' '));
    return 0;
}
