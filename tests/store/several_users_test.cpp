// Several users of one company at once. Each user is a process of its own (tests/store/concurrent_user.cpp:
// its own working state, host objects and database sessions); 2 and then 4 of them start together behind a
// barrier against one company on each server, round after round. Every round must end as one user's would:
// no start or save fails, no row is stored twice, the company is in the state one user leaves it in, and
// every user's next start loads (and changes nothing).
//
// VENDORA_SEVERAL_USERS_ROUNDS sets the rounds per number of users (3 by default; more by hand for figures).
// Each test prints a line "[several users] ..." with what failed, for the figures.

#include "config_samples.h"
#include "schema_snapshot.h"

#include "entry/screen_factory.h"
#include "makerweb/server.h"
#include "state/service_settings.h"
#include "store/config_rows.h"
#include "store/data_manager.h"
#include "support/company_fixture.h"
#include "support/maker_links.h"
#include "support/test_settings.h"

#include <QElapsedTimer>
#include <QProcess>

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <vector>

using namespace vendora;
using namespace vendora::test;
namespace CF = vendora::CCommonFunctions;

namespace {

constexpr qint16 OpenYear = 2025;
constexpr qint16 OtherYear = 2024;

enum class Work {
    UpgradeFresh,        // a company without the add-on's tables
    UpgradeOldRows,      // the old layout with orders and settlements, an account row of version 0
    UpgradeNoAccountRow, // the current tables, no row of the add-on yet
    CopyAnsweredTogether, // last year's setup offered to a new year, both users say yes at once
    CopyAnsweredLate,     // ... the second says yes after the first has finished
    AccountFirstSave,
    GSTINFirstSave,
    GridRowFirstRead,
    LinkRename,
};

struct Case
{
    const char *name;
    Work work;
    const char *what; // what each user does (concurrent_user)
    bool reachesHome; // a start of the end state shows the home screen (else the registration screen)
};

const Case kCases[] = {
    {"UpgradeFresh", Work::UpgradeFresh, "start", false},
    {"UpgradeOldRows", Work::UpgradeOldRows, "start", true},
    {"UpgradeNoAccountRow", Work::UpgradeNoAccountRow, "start", false},
    {"CopyAnsweredTogether", Work::CopyAnsweredTogether, "start", true},
    {"CopyAnsweredLate", Work::CopyAnsweredLate, "start", true},
    {"AccountFirstSave", Work::AccountFirstSave, "account", false},
    {"GSTINFirstSave", Work::GSTINFirstSave, "gstin", true},
    {"GridRowFirstRead", Work::GridRowFirstRead, "grid", true},
    {"LinkRename", Work::LinkRename, "rename", true},
};

bool isUpgrade(Work w)
{
    return w == Work::UpgradeFresh || w == Work::UpgradeOldRows || w == Work::UpgradeNoAccountRow;
}

bool isCopy(Work w)
{
    return w == Work::CopyAnsweredTogether || w == Work::CopyAnsweredLate;
}

int roundsPerCount()
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("VENDORA_SEVERAL_USERS_ROUNDS", &ok);
    return ok && n > 0 ? n : 3;
}

// The user's program: the one built beside the test, or another named by VENDORA_CONCURRENT_USER (to measure
// a build kept aside).
QString userProgram()
{
    return qEnvironmentVariable("VENDORA_CONCURRENT_USER", QStringLiteral(CONCURRENT_USER_PROGRAM));
}

// What one user's process gave.
struct UserResult
{
    bool ok = false;    // it ended normally and its work raised nothing
    QString failure;    // what went wrong otherwise
    QStringList shown;  // messages and screens, "member[title] text"
};

// Runs users at once, each a process: all pass the barrier together, and their yes/no questions are
// answered yes, together (all askers at once) or late (one after the other has finished).
class Users
{
public:
    Users(dao::Kind kind, QString prefix) : m_kind(kind), m_prefix(std::move(prefix)) {}

    QList<UserResult> run(int count, const QString &what, bool answerLate = false)
    {
        struct Run
        {
            std::unique_ptr<QProcess> p;
            bool ready = false, asked = false, answered = false, done = false;
            UserResult result;
            QStringList other;
        };
        std::vector<Run> runs(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            Run &r = runs[size_t(i)];
            r.p = std::make_unique<QProcess>();
            r.p->setProcessChannelMode(QProcess::MergedChannels);
            QStringList args{m_kind == dao::Kind::MySQL ? QStringLiteral("mariadb") : QStringLiteral("pg"), m_prefix, what};
            if (what == u"rename")
                args << QStringLiteral("User %1").arg(i + 1);
            r.p->start(userProgram(), args);
        }
        auto pump = [](Run &r) {
            if (r.done)
                return;
            r.p->waitForReadyRead(5);
            while (r.p->canReadLine()) {
                const QString line = QString::fromUtf8(r.p->readLine()).trimmed();
                if (line == u"ready")
                    r.ready = true;
                else if (line.startsWith(u"ask "))
                    r.asked = true;
                else if (line.startsWith(u"shown "))
                    r.result.shown << line.mid(6);
                else if (line == u"done ok")
                    r.result.ok = true;
                else if (line.startsWith(u"done failed "))
                    r.result.failure = line.mid(12);
                else
                    r.other << line;
            }
            if (r.p->state() == QProcess::NotRunning && !r.p->canReadLine()) {
                r.done = true;
                if (r.p->exitStatus() != QProcess::NormalExit || r.p->exitCode() != 0) {
                    r.result.ok = false;
                    r.result.failure += QStringLiteral(" (the process ended with %1)").arg(r.p->exitCode());
                }
                if (!r.result.ok && r.result.failure.isEmpty())
                    r.result.failure = QStringLiteral("no result: ") + r.other.join(u' ').left(400);
            }
        };
        auto say = [](Run &r, const char *line) {
            r.p->write(line);
            r.p->waitForBytesWritten(1000);
        };
        QElapsedTimer clock;
        clock.start();
        constexpr qint64 limitMs = 180000;
        auto allOf = [&runs](auto pred) { return std::all_of(runs.begin(), runs.end(), pred); };

        while (!allOf([](const Run &r) { return r.ready || r.done; }) && clock.elapsed() < limitMs)
            for (Run &r : runs)
                pump(r);
        for (Run &r : runs)
            if (r.ready && !r.done)
                say(r, "go\n");

        qint64 firstAsk = -1;
        while (!allOf([](const Run &r) { return r.done; }) && clock.elapsed() < limitMs) {
            for (Run &r : runs)
                pump(r);
            QList<Run *> waiting;
            for (Run &r : runs)
                if (r.asked && !r.answered && !r.done)
                    waiting << &r;
            if (waiting.isEmpty())
                continue;
            if (firstAsk < 0)
                firstAsk = clock.elapsed();
            if (answerLate) {
                // One at a time: the next is answered only when every one answered before has finished.
                if (allOf([](const Run &r) { return !r.answered || r.done; })) {
                    waiting.first()->answered = true;
                    say(*waiting.first(), "yes\n");
                }
                continue;
            }
            const bool allAsked = allOf([](const Run &r) { return r.asked || r.done; });
            if (allAsked || clock.elapsed() - firstAsk > 3000)
                for (Run *r : waiting) {
                    r->answered = true;
                    say(*r, "yes\n");
                }
        }
        QList<UserResult> out;
        for (Run &r : runs) {
            if (!r.done) {
                r.p->kill();
                r.p->waitForFinished(5000);
                r.result.ok = false;
                r.result.failure = QStringLiteral("did not finish in time");
            }
            out << r.result;
        }
        return out;
    }

private:
    dao::Kind m_kind;
    QString m_prefix;
};

bool startFailed(const UserResult &r, bool reachesHome, QString &why)
{
    if (!r.ok) {
        why = r.failure;
        return true;
    }
    const QString notAvailable = QStringLiteral("ShowSorryMsg[%1] %2").arg(kScreenNotAvailableTitle, kScreenNotAvailableText);
    for (const QString &s : r.shown)
        if (s.startsWith(u"ShowSorryMsg") && s != notAvailable) {
            why = s;
            return true;
        }
    if (reachesHome && !r.shown.contains(QStringLiteral("frmHome"))) {
        why = QStringLiteral("no home screen: ") + r.shown.join(QStringLiteral(" | "));
        return true;
    }
    return false;
}

class SeveralUsers : public ::testing::TestWithParam<std::tuple<dao::Kind, Case>>
{
protected:
    dao::Kind kind() const { return std::get<0>(GetParam()); }
    const Case &work() const { return std::get<1>(GetParam()); }

    void SetUp() override
    {
        m_links.install(m_web);
        m_web.start();
        m_settings.set("VENDORA_MAKERSERVICE_ADDRESS", m_web.serviceUrl(makerweb::Server::MarketplacePath));
        services::reloadServiceSettings();
        standin::SampleCompanyOptions o;
        o.years = {OtherYear, OpenYear};
        o.openYear = OpenYear;
        o.dropOnClose = true;
        m_prefix = scratchName(QStringLiteral("su"));
        try {
            m_co = standin::openSampleCompany(kind(), m_prefix, o);
        } catch (const RuntimeError &e) {
            FAIL() << "Cannot open the sample company: " << e.description().toStdString();
        }
        m_co->registerProgIds();
        test::activateWorkingState(*m_co);
    }

    void TearDown() override
    {
        resetWorkingState();
        m_co.reset();
        m_web.stop();
        m_settings.restore();
    }

    dao::Database &openYear() { return *m_co->companyDB(); }
    void exec(const QString &sql) { openYear().Execute(sql); }

    // The company as the case begins.
    void prepare()
    {
        test::activateWorkingState(*m_co);
        const Work w = work().work;
        if (isUpgrade(w) || !m_layoutMade) {
            dropAddOnTables(openYear());
            if (w == Work::UpgradeOldRows) {
                buildOldLayout();
            } else if (w != Work::UpgradeFresh) {
                ws().gDataVersion = 0;
                QString err;
                ASSERT_TRUE(UpgradeCompanyData(err)) << err.toStdString();
                m_layoutMade = true;
            }
        }
        test::activateWorkingState(*m_co);
        exec(QStringLiteral("DELETE FROM config WHERE rectype = 129"));
        if (w == Work::GridRowFirstRead)
            exec(QStringLiteral("DELETE FROM config WHERE rectype = 15"));

        const udtEEMPDet shop = link(1, 31, QStringLiteral("Shop 31"), QStringLiteral("L1"));
        switch (w) {
        case Work::UpgradeOldRows: {
            // Accounts 5 and 6 of the old rows, each configured.
            ws().gEEAccDet = account(false);
            ws().gDataVersion = 0;
            CF::SaveAccDetInLocalDB();
            const udtEEMPDet a = link(1, 5, QStringLiteral("Amazon 5"), QStringLiteral("LOC-A"));
            const udtEEMPDet f = link(2, 6, QStringLiteral("Flipkart 6"), QStringLiteral("LOC-B"));
            saveLinks({a, f});
            break;
        }
        case Work::GSTINFirstSave:
        case Work::GridRowFirstRead:
        case Work::LinkRename:
            ws().gEEAccDet = account(false);
            CF::SaveAccDetInLocalDB();
            saveLinks({shop});
            break;
        default:
            break;
        }
        test::activateWorkingState(*m_co);
    }

    // Configured links, known to the maker service under their names.
    void saveLinks(const QList<udtEEMPDet> &links)
    {
        for (const udtEEMPDet &l : links)
            m_links.knows(l.EEMarketplaceID, serviceCopy(l));
        saveConfiguredLinks(links);
    }

    // Last year's setup, for the copy.
    void prepareLastYear()
    {
        m_co->otherServices->ChangeDB(OtherYear);
        ws().gEEAccDet = account(false);
        CF::SaveAccDetInLocalDB();
        saveLinks({link(1, 41, QStringLiteral("North"), QStringLiteral("L1")),
                   link(2, 42, QStringLiteral("South"), QStringLiteral("L1"))});
        CF::SaveGSTINDet({QStringLiteral("27BBBBB1B1Z5"), 5}, CF::InsertMode);
        m_co->otherServices->RestoreCurrentDB(m_co->companyDB(), m_co->companyConnection());
        test::activateWorkingState(*m_co);
    }

    // Rows stored more than once: the account, a link or a configuration of one location, a GSTIN id, the
    // grid limits.
    int duplicatedRows()
    {
        auto rs = openYear().OpenRecordset(
            QStringLiteral("SELECT rectype, type, i1, i2, i3, c22, c24 FROM config WHERE rectype IN (15, 129)"));
        QMap<QString, int> seen;
        for (; !rs->EOF_(); rs->MoveNext()) {
            const int rectype = int(rs->Fields(0).toLong());
            const int type = int(rs->Fields(1).toLong());
            QString key = QStringLiteral("%1/%2").arg(rectype).arg(type);
            if (rectype == 129 && type == 2)
                key += u' ' + rs->Fields(3).toText() + u' ' + rs->Fields(6).toText();
            else if (rectype == 129 && (type == 3 || type == 6))
                key += u' ' + rs->Fields(3).toText() + u' ' + rs->Fields(4).toText() + u' ' + rs->Fields(5).toText();
            else if (rectype == 129 && type == 4)
                key += u' ' + rs->Fields(2).toText();
            ++seen[key];
        }
        int extra = 0;
        for (int n : seen)
            extra += n - 1;
        return extra;
    }

    // The open year as the add-on leaves it: its rows (credentials left out, as each save encrypts them
    // anew) and, for the upgrade, the layout and the rows of its tables. A renamed link's nickname reads
    // "<name>", so that every user's rename gives the same state.
    QStringList state()
    {
        QStringList lines;
        auto rs = openYear().OpenRecordset(QStringLiteral(
            "SELECT rectype, type, i1, i2, i3, i4, i5, i6, i7, i8, c1, c21, CASE WHEN type IN (3, 6) THEN c22 ELSE '' END, "
            "c24, c25, c29, l1, l5, l15, b1, b2, b3 FROM config WHERE rectype IN (15, 129)"));
        QString nickname;
        for (; !rs->EOF_(); rs->MoveNext()) {
            QStringList v;
            for (int i = 0; i < rs->FieldCount(); ++i)
                v << rs->Fields(i).toText();
            if (v[1] == u"2" && v[3] == u"31")
                nickname = v[11];
            lines << v.join(u'|');
        }
        if (work().work == Work::LinkRename && !nickname.isEmpty())
            lines.replaceInStrings(QStringLiteral("|") + nickname + QStringLiteral("|"), QStringLiteral("|<name>|"));
        lines.sort();
        if (isUpgrade(work().work)) {
            lines << layoutOf(openYear());
            const auto rows = rowChecksums(openYear());
            for (const CDataManager::AddOnTable &t : CDataManager::AddOnTables()) {
                const auto it = rows.find(t.name.toLower());
                lines << t.name + u' ' + (it == rows.end() ? QStringLiteral("missing") : it->second);
            }
        }
        return lines;
    }

    QString m_prefix;
    std::unique_ptr<standin::SampleCompany> m_co;
    TestSettings m_settings;
    makerweb::Server m_web;
    ServiceLinks m_links;
    bool m_layoutMade = false;
};

// What went wrong in the rounds of one number of users.
struct Tally
{
    int rounds = 0;
    int failedUsers = 0;       // starts or saves that failed
    int duplicatedRounds = 0;  // rounds that left a row stored twice
    int wrongStateRounds = 0;  // rounds that ended in a state no single user leaves
    int failedNextStarts = 0;  // next starts that did not load
    int changedByNextStart = 0; // rounds whose next starts changed the company
};

TEST_P(SeveralUsers, EndAsOneUserWouldAndStartAgain)
{
    const Case &c = work();
    const QString what = QString::fromLatin1(c.what);
    const bool late = c.work == Work::CopyAnsweredLate;
    if (isCopy(c.work))
        prepareLastYear();
    Users users(kind(), m_prefix);

    auto failures = [&](const QList<UserResult> &results, bool asStart, const char *stage) {
        int failed = 0;
        for (const UserResult &r : results) {
            QString why;
            if (asStart ? startFailed(r, c.reachesHome, why) : !r.ok) {
                ++failed;
                ADD_FAILURE() << stage << ": " << (asStart ? why : r.failure).toStdString();
            }
        }
        return failed;
    };

    // One user alone: the state every round must end in, and the state after the next start.
    prepare();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(failures(users.run(1, what, late), what == u"start", "one user"), 0);
    ASSERT_EQ(duplicatedRows(), 0);
    const QStringList alone = state();
    ASSERT_EQ(failures(users.run(1, QStringLiteral("start")), true, "one user's next start"), 0);
    const QStringList aloneNext = state();

    for (int count : {2, 4}) {
        Tally t;
        for (int round = 1; round <= roundsPerCount(); ++round) {
            SCOPED_TRACE(QStringLiteral("%1 users, round %2").arg(count).arg(round).toStdString());
            prepare();
            ASSERT_FALSE(HasFatalFailure());
            ++t.rounds;
            t.failedUsers += failures(users.run(count, what, late), what == u"start", "user");
            const int duplicated = duplicatedRows();
            EXPECT_EQ(duplicated, 0) << "rows stored twice";
            t.duplicatedRounds += duplicated > 0;
            const QStringList after = state();
            EXPECT_EQ(after, alone) << "not the state one user leaves";
            t.wrongStateRounds += after != alone;
            t.failedNextStarts += failures(users.run(count, QStringLiteral("start")), true, "next start");
            const QStringList next = state();
            if (after == alone) {
                EXPECT_EQ(next, aloneNext) << "the next start changed what it should not";
                t.changedByNextStart += next != aloneNext;
            }
        }
        std::cout << "[several users] " << c.name << " " << (kind() == dao::Kind::MySQL ? "MariaDB" : "PostgreSQL")
                  << " users=" << count << " rounds=" << t.rounds << " failed_users=" << t.failedUsers
                  << " duplicated_rounds=" << t.duplicatedRounds << " wrong_state_rounds=" << t.wrongStateRounds
                  << " failed_next_starts=" << t.failedNextStarts << " changed_by_next_start=" << t.changedByNextStart
                  << std::endl;
    }
}

INSTANTIATE_TEST_SUITE_P(Servers, SeveralUsers, ::testing::Combine(ServerKinds(), ::testing::ValuesIn(kCases)),
                         [](const auto &info) {
                             return KindName({std::get<0>(info.param), info.index}) + "_" + std::get<1>(info.param).name;
                         });

} // namespace
