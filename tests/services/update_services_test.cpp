#include "services/update_services.h"

#include "platform/http/request.h"
#include "platform/shell/shell.h"
#include "services/error_log.h"
#include "services/mws_client.h"
#include "state/service_settings.h"
#include "state/working_state.h"
#include "support/test_settings.h"

#include "server.h"
#include "tavo/host_objects.h"
#include "tavo/standin_host_ui.h"
#include "update_codes.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vendora;
using makerweb::Fault;
using makerweb::Reply;
using makerweb::Server;
using makerweb::ServiceRequest;
namespace Standin = makerweb::UpdateStandin;

// Readable values in failure messages.
static void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

const QString kNotAvailable = QStringLiteral("TAVO Service not available.");

// The stand-in host's objects; no database is opened by the members used here.
standin::CorePtr offlineCore()
{
    return std::make_shared<standin::CompanyCore>(dao::ServerAddress{}, QStringLiteral("upd"), QList<qint16>{2026},
                                                  qint16(2026));
}

class UpdateServicesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server.setStallLimit(10000);
        server.start();
        server.setRecording(true);
        settings.set("VENDORA_SETTINGS", QDir(folder.path()).filePath("none.ini"));
        settings.set("VENDORA_UPDATESERVICE_ADDRESS", server.serviceUrl(Server::UpdatePath));
        settings.set("VENDORA_HOSTPRODUCTSERVICE_ADDRESS", server.serviceUrl(Server::HostProductPath));
        settings.set("VENDORA_TIMESERVICE_ADDRESS", server.baseUrl() + Standin::WorldClockPath);
        settings.set("VENDORA_MAKERSERVICE_CONNECTTIMEOUTMS", QStringLiteral("2000"));
        settings.set("VENDORA_MAKERSERVICE_CALLTIMEOUTMS", QStringLiteral("3000"));
        services::reloadServiceSettings();
        resetWorkingState();
        ws().gHostUI = ui;
        ws().gCommonLibrary = std::make_shared<standin::StandinCommonLibrary>(core);
        previousFolder = services::setAddOnFolder(folder.path());
    }

    void TearDown() override
    {
        server.stop();
        services::setAddOnFolder(previousFolder);
        settings.restore();
        resetWorkingState();
    }

    // Names of the headers the add-on set (the transport's own left out).
    QStringList sentHeaderNames() const
    {
        QStringList names;
        for (const auto &r : server.requests()) {
            for (const QString &n : r.headerNames()) {
                if (n.compare("Host", Qt::CaseInsensitive) != 0 && n.compare("Accept", Qt::CaseInsensitive) != 0)
                    names.append(n);
            }
        }
        return names;
    }

    QTemporaryDir folder;
    QString previousFolder;
    vendora::test::TestSettings settings;
    Server server;
    standin::CorePtr core = offlineCore();
    std::shared_ptr<standin::StandinHostUI> ui =
        std::make_shared<standin::StandinHostUI>(core, standin::StandinHostUI::Mode::Scripted);
};

// ---- the update service

enum class PwsMember { Version, Installer, ReleaseDoc };
enum class PwsCase { Success, Refusal, RefusalWithoutText, Status500, BlockingPage, Stall, NotAWebAddress };

struct PwsRow
{
    PwsMember member;
    PwsCase kind;
};

std::string pwsRowName(const PwsRow &row)
{
    static const char *members[] = {"Version", "Installer", "ReleaseDoc"};
    static const char *kinds[] = {"Success", "Refusal", "RefusalWithoutText", "Status500", "BlockingPage", "Stall",
                                  "NotAWebAddress"};
    return std::string(members[int(row.member)]) + "_" + kinds[int(row.kind)];
}

void PrintTo(const PwsRow &row, std::ostream *os)
{
    *os << pwsRowName(row);
}

class UpdateServiceCall : public UpdateServicesTest, public ::testing::WithParamInterface<PwsRow>
{
};

TEST_P(UpdateServiceCall, AnswersOrFailsWithTheServiceText)
{
    const PwsRow row = GetParam();
    const int code = row.member == PwsMember::Version ? 11 : row.member == PwsMember::Installer ? 12 : 13;
    switch (row.kind) {
    case PwsCase::Success:
        break;
    case PwsCase::Refusal:
        server.registerCode(Server::UpdatePath, code,
                            [](const ServiceRequest &) { return Reply::refusal("No update is published."); });
        break;
    case PwsCase::RefusalWithoutText:
        server.registerCode(Server::UpdatePath, code,
                            [](const ServiceRequest &) { return Reply::refusal(""); });
        break;
    case PwsCase::Status500:
        server.setFault(Server::UpdatePath, code, Fault::ServerError);
        break;
    case PwsCase::BlockingPage:
        server.setFault(Server::UpdatePath, code, Fault::BlockingPage);
        break;
    case PwsCase::Stall:
        server.setFault(Server::UpdatePath, code, Fault::Stall);
        break;
    case PwsCase::NotAWebAddress:
        // An address the download would read from this machine instead of the web.
        server.registerCode(Server::UpdatePath, code, [](const ServiceRequest &) {
            return Reply::success()
                .withHeader(QStringLiteral("PelanLatestExePath"), QStringLiteral("file:///etc/passwd"))
                .withHeader(QStringLiteral("PelanPRDocPath"), QStringLiteral("file:///etc/passwd"));
        });
        break;
    }
    ws().gPelanLatestVersion = 1.5;

    QString value = "untouched", err;
    bool ok = false;
    switch (row.member) {
    case PwsMember::Version:
        ok = CCommonFunctions::GetPelanLatestVersionFromPWS(err);
        break;
    case PwsMember::Installer:
        ok = CCommonFunctions::GetPelanLatestExePathFromPWS(value, err);
        break;
    case PwsMember::ReleaseDoc:
        ok = CCommonFunctions::GetPelanPRDocPathFromPWS(value, err);
        break;
    }

    // What went out: the code and the content type, no client credentials.
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests().first().header("SC"), QString::number(code));
    EXPECT_EQ(sentHeaderNames(), QStringList({"SC", "Content-Type"}));

    if (row.kind == PwsCase::Success) {
        EXPECT_TRUE(ok) << err.toStdString();
        switch (row.member) {
        case PwsMember::Version:
            EXPECT_DOUBLE_EQ(ws().gPelanLatestVersion, 2.1);
            break;
        case PwsMember::Installer:
            EXPECT_EQ(value, server.baseUrl() + Standin::InstallerPath);
            break;
        case PwsMember::ReleaseDoc:
            EXPECT_EQ(value, server.baseUrl() + Standin::ReleaseDocPath);
            break;
        }
        return;
    }
    EXPECT_FALSE(ok);
    EXPECT_DOUBLE_EQ(ws().gPelanLatestVersion, 1.5) << "a failed call must not change the known version";
    EXPECT_EQ(value, "untouched");
    switch (row.kind) {
    case PwsCase::Refusal:
        EXPECT_EQ(err, "No update is published.");
        break;
    case PwsCase::RefusalWithoutText:
    case PwsCase::Status500:
        EXPECT_EQ(err, kNotAvailable);
        break;
    case PwsCase::NotAWebAddress:
        EXPECT_EQ(err, "Invalid download address.");
        break;
    default:
        // The transport's or the reply's own description (a missing "Result", a time-out).
        EXPECT_FALSE(err.isEmpty());
        EXPECT_NE(err, kNotAvailable);
        break;
    }
}

std::vector<PwsRow> allPwsRows()
{
    std::vector<PwsRow> rows;
    for (PwsMember m : {PwsMember::Version, PwsMember::Installer, PwsMember::ReleaseDoc}) {
        for (PwsCase c : {PwsCase::Success, PwsCase::Refusal, PwsCase::RefusalWithoutText, PwsCase::Status500,
                          PwsCase::BlockingPage, PwsCase::Stall})
            rows.push_back({m, c});
        // The version is no address; only the two download addresses are checked.
        if (m != PwsMember::Version)
            rows.push_back({m, PwsCase::NotAWebAddress});
    }
    return rows;
}

INSTANTIATE_TEST_SUITE_P(AllCases, UpdateServiceCall, ::testing::ValuesIn(allPwsRows()),
                         [](const auto &info) { return pwsRowName(info.param); });

TEST_F(UpdateServicesTest, UnreachableUpdateServiceLeavesNoVersion)
{
    server.stop();
    QString err;
    EXPECT_FALSE(CCommonFunctions::GetPelanLatestVersionFromPWS(err));
    EXPECT_FALSE(err.isEmpty());
    EXPECT_EQ(ws().gPelanLatestVersion, 0.0);
}

// ---- the host-product service

struct StateCodeRow
{
    const char *name;
    QString pinCode;
    Fault fault;
    QString expected;
    QString error; // "*": any non-empty text other than the service text
};

void PrintTo(const StateCodeRow &row, std::ostream *os)
{
    *os << row.name;
}

class StateCodeCall : public UpdateServicesTest, public ::testing::WithParamInterface<StateCodeRow>
{
};

TEST_P(StateCodeCall, GivesTwoDigitCodeOrError)
{
    const StateCodeRow &row = GetParam();
    server.setFault(Server::HostProductPath, 3005, row.fault);
    QString err;
    const QString code = CCommonFunctions::GetStateCodeFromTWS(row.pinCode, err);
    EXPECT_EQ(code, row.expected);
    if (row.error == "*") {
        EXPECT_FALSE(err.isEmpty());
        EXPECT_NE(err, kNotAvailable);
    } else {
        EXPECT_EQ(err, row.error);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Replies, StateCodeCall,
    ::testing::Values(StateCodeRow{"OneDigitGetsLeadingZero", "110001", Fault::None, "07", ""},
                      StateCodeRow{"TwoDigits", "400001", Fault::None, "27", ""},
                      StateCodeRow{"UnknownPinRefused", "999999", Fault::None, "", kNotAvailable},
                      StateCodeRow{"Status500", "110001", Fault::ServerError, "", kNotAvailable},
                      StateCodeRow{"BlockingPageIsNotJson", "110001", Fault::BlockingPage, "", "*"},
                      StateCodeRow{"LineBreakInPinRefusedBeforeSending", "1100\r\nX-Evil: 1", Fault::None, "", "*"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(UpdateServicesTest, StateCodeRequestCarriesClientAndCountry)
{
    QString err;
    CCommonFunctions::GetStateCodeFromTWS("560001", err);
    ASSERT_EQ(server.requests().size(), 1);
    const ServiceRequest r = server.requests().first();
    EXPECT_EQ(sentHeaderNames(), QStringList({"SC", "ClientID", "ClientSecret", "PinCode", "Country", "Content-Type"}));
    EXPECT_EQ(r.header("SC"), "3005");
    EXPECT_EQ(r.header("ClientID"), services::serviceSettings().ClientID);
    EXPECT_EQ(r.header("ClientSecret"), services::serviceSettings().ClientSecret);
    EXPECT_EQ(r.header("PinCode"), "560001");
    EXPECT_EQ(r.header("Country"), "India");
}

TEST_F(UpdateServicesTest, HostProductAvailability)
{
    EXPECT_TRUE(CCommonFunctions::IsTWSAvailable());
    for (Fault f : {Fault::ServerError, Fault::BlockingPage}) {
        server.setFault(Server::HostProductPath, 15, f);
        EXPECT_FALSE(CCommonFunctions::IsTWSAvailable());
    }
    server.stop();
    EXPECT_FALSE(CCommonFunctions::IsTWSAvailable());
}

// ---- downloads

struct DownloadRow
{
    const char *name;
    enum Serve { Complete, NotServed, Status500, CutShort, Stalled, OverTheLimit } serve;
    bool existingFile;
    QString message; // the box shown; "" for none
};

void PrintTo(const DownloadRow &row, std::ostream *os)
{
    *os << row.name;
}

class DownloadCall : public UpdateServicesTest, public ::testing::WithParamInterface<DownloadRow>
{
};

TEST_P(DownloadCall, FileAppearsOnlyWhenComplete)
{
    const DownloadRow &row = GetParam();
    const QByteArray bytes = Standin::installerBytes();
    const QString path = "/Downloads/test.exe";
    switch (row.serve) {
    case DownloadRow::Complete:
        server.serveFile(path, bytes);
        break;
    case DownloadRow::NotServed:
        break;
    case DownloadRow::Status500:
        server.handlePath(path, [](const ServiceRequest &) { return Reply::text("Internal Server Error", 500); });
        break;
    case DownloadRow::CutShort:
        server.serveFile(path, bytes, 100 * 1024);
        break;
    case DownloadRow::Stalled:
        server.handlePath(path, [bytes](const ServiceRequest &) {
            Reply r = Reply::text(bytes);
            r.cutAfterBytes = 100 * 1024;
            r.stallAtCut = true;
            return r;
        });
        break;
    case DownloadRow::OverTheLimit:
        server.serveFile(path, QByteArray(1024 * 1024 + 1, 'x'));
        break;
    }
    // A short download limit and a small size limit (settings), so that a stalled transfer ends quickly
    // and a large file is quick to serve.
    vendora::test::TestSettings downloadLimit;
    downloadLimit.set("VENDORA_MAKERSERVICE_DOWNLOADTIMEOUTMS", QStringLiteral("1000"));
    downloadLimit.set("VENDORA_MAKERSERVICE_MAXDOWNLOADMB", QStringLiteral("1"));
    services::reloadServiceSettings();

    const QDir target(QDir(folder.path()).filePath("target"));
    ASSERT_TRUE(QDir().mkpath(target.path()));
    const QString file = target.filePath("Pelan_v2.1.exe");
    if (row.existingFile) {
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("previous installer");
    }

    QString err;
    QElapsedTimer clock;
    clock.start();
    const bool ok = CCommonFunctions::DownloadFile(server.baseUrl() + path, file, err);
    if (row.serve == DownloadRow::Stalled) {
        EXPECT_LT(clock.elapsed(), 10000) << "the download limit of the settings ends a stalled transfer";
    }

    QFile result(file);
    if (row.serve == DownloadRow::Complete) {
        EXPECT_TRUE(ok) << err.toStdString();
        ASSERT_TRUE(result.open(QIODevice::ReadOnly));
        EXPECT_EQ(result.readAll(), bytes);
    } else {
        EXPECT_FALSE(ok);
        if (row.existingFile) {
            ASSERT_TRUE(result.open(QIODevice::ReadOnly));
            EXPECT_EQ(result.readAll(), QByteArray("previous installer"));
        } else {
            EXPECT_FALSE(result.exists());
        }
    }
    // Nothing else in the folder: no temporary file is left behind.
    EXPECT_EQ(target.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).size(),
              result.exists() ? 1 : 0);

    if (row.message.isEmpty()) {
        EXPECT_TRUE(ui->shown().isEmpty());
    } else {
        ASSERT_EQ(ui->shown().size(), 1);
        EXPECT_EQ(ui->shown().first().member, "MsgBox");
        EXPECT_EQ(ui->shown().first().text, row.message);
        EXPECT_TRUE(err.isEmpty()) << "a refused status is reported by the box alone";
    }
    if (row.serve == DownloadRow::CutShort || row.serve == DownloadRow::Stalled) {
        EXPECT_FALSE(err.isEmpty());
    }
    if (row.serve == DownloadRow::OverTheLimit) {
        EXPECT_EQ(err, QStringLiteral("The reply is larger than 1 MB and was not taken."));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Transfers, DownloadCall,
    ::testing::Values(DownloadRow{"Complete", DownloadRow::Complete, false, ""},
                      DownloadRow{"ReplacesExisting", DownloadRow::Complete, true, ""},
                      DownloadRow{"NotFound", DownloadRow::NotServed, false, "HTTP request failed: 404 - Not Found"},
                      DownloadRow{"Status500KeepsExisting", DownloadRow::Status500, true,
                                  "HTTP request failed: 500 - Internal Server Error"},
                      DownloadRow{"CutShort", DownloadRow::CutShort, false, ""},
                      DownloadRow{"CutShortKeepsExisting", DownloadRow::CutShort, true, ""},
                      DownloadRow{"Stalled", DownloadRow::Stalled, false, ""},
                      DownloadRow{"OverTheSizeLimitKeepsExisting", DownloadRow::OverTheLimit, true, ""}),
    [](const auto &info) { return std::string(info.param.name); });

// The product-update screen's road: ask for the address, then save what it names.
TEST_F(UpdateServicesTest, InstallerAndReleaseDocumentFromTheirAddresses)
{
    QString exe, doc, err;
    ASSERT_TRUE(CCommonFunctions::GetPelanLatestExePathFromPWS(exe, err)) << err.toStdString();
    ASSERT_TRUE(CCommonFunctions::GetPelanPRDocPathFromPWS(doc, err)) << err.toStdString();
    const QString exeFile = QDir(folder.path()).filePath("Pelan_v2.1.exe");
    const QString docFile = QDir(folder.path()).filePath("Product Release.pdf");
    ASSERT_TRUE(CCommonFunctions::DownloadFile(exe, exeFile, err)) << err.toStdString();
    ASSERT_TRUE(CCommonFunctions::DownloadFile(doc, docFile, err)) << err.toStdString();
    QFile e(exeFile), d(docFile);
    ASSERT_TRUE(e.open(QIODevice::ReadOnly) && d.open(QIODevice::ReadOnly));
    EXPECT_EQ(e.readAll(), Standin::installerBytes());
    EXPECT_EQ(d.readAll(), Standin::releaseDocBytes());
    // Saved only: not made executable.
    EXPECT_FALSE(QFileInfo(exeFile).isExecutable());
}

// ---- help videos

TEST_F(UpdateServicesTest, HelpVideoOpensInBrowserOutsideOnlineMode)
{
    shell::RecordingShell shell;
    CCommonFunctions::OpenHelpVideo("https://videos.example.test/watch?v=42&t=3");
    CCommonFunctions::OpenHelpVideo("file:///bin/sh");
    EXPECT_EQ(shell.openedUrls, QStringList({"https://videos.example.test/watch?v=42&t=3"}));
    EXPECT_TRUE(ui->shown().isEmpty());

    ws().gOnlineMode = true;
    CCommonFunctions::OpenHelpVideo("https://videos.example.test/watch?v=7");
    EXPECT_EQ(shell.openedUrls.size(), 1) << "no browser in online mode";
    ASSERT_EQ(ui->shown().size(), 1);
    EXPECT_EQ(ui->shown().first().member, "ShowSorryMsg");
    EXPECT_EQ(ui->shown().first().text, "This feature is restricted in Tavo Online.");
    EXPECT_EQ(ui->shown().first().title, "Not Available !");
}

// ---- internet time

struct ClockRow
{
    const char *name;
    QByteArray reply;
    QDateTime expected; // invalid: the call raises
};

void PrintTo(const ClockRow &row, std::ostream *os)
{
    *os << row.name;
}

class InternetTime : public UpdateServicesTest, public ::testing::WithParamInterface<ClockRow>
{
};

TEST_P(InternetTime, ReadsIndianTime)
{
    const ClockRow &row = GetParam();
    server.handlePath(Standin::WorldClockPath, [reply = row.reply](const ServiceRequest &) { return Reply::text(reply); });
    if (!row.expected.isValid()) {
        EXPECT_THROW(CCommonFunctions::GetInternetDateTime(), RuntimeError);
        return;
    }
    EXPECT_EQ(CCommonFunctions::GetInternetDateTime(), row.expected);
}

QDateTime at(int y, int mo, int d, int h, int mi, int s)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
}

INSTANTIATE_TEST_SUITE_P(
    Replies, InternetTime,
    ::testing::Values(
        ClockRow{"StandinWinterReply", Standin::worldClockReply(QDateTime(QDate(2026, 12, 31), QTime(10, 12, 30), Qt::UTC)),
                 at(2026, 12, 31, 15, 42, 30)},
        ClockRow{"SummerOffsetCrossesMidnight", R"({"$id":"1","currentDateTime":"2026-07-01T23:45:10-04:00"})",
                 at(2026, 7, 2, 9, 15, 10)},
        ClockRow{"NoSecondsNoOffset", R"({"$id":"1","currentDateTime":"2026-07-01T23:45"})", at(2026, 7, 2, 9, 15, 0)},
        ClockRow{"MissingKey", R"({"$id":"1","utcOffset":"-05:00:00"})", QDateTime()},
        ClockRow{"CutShort", R"({"$id":"1","currentDateTime":"2026-12)", QDateTime()},
        ClockRow{"NotADate", R"({"$id":"1","currentDateTime":"soon"})", QDateTime()},
        ClockRow{"KeyBeyondWhatIsRead", QByteArray(300, ' ') + R"({"currentDateTime":"2026-07-01T23:45"})", QDateTime()}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- the support library

TEST_F(UpdateServicesTest, SupportLibraryRegistrationIsNotAvailableAndChangesNothing)
{
    const QString cwd = QDir::currentPath();
    ASSERT_TRUE(QDir(folder.path()).mkdir("TavoNetLib"));

    EXPECT_FALSE(CCommonFunctions::CheckTavoNetLibDLL("The report needs the support library.", "Support Library"));

    ASSERT_EQ(ui->shown().size(), 1);
    EXPECT_EQ(ui->shown().first().member, "ShowMsg");
    EXPECT_EQ(ui->shown().first().text, "The report needs the support library." + services::kNetLibNotAvailableText);
    EXPECT_EQ(ui->shown().first().title, "Support Library");
    EXPECT_EQ(QDir::currentPath(), cwd);
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_TRUE(QDir(QDir(folder.path()).filePath("TavoNetLib")).isEmpty());
    EXPECT_TRUE(QDir(cwd).entryList({"tmp.bat", "Register.bat", "UnRegister.bat"}, QDir::Files).isEmpty());

    QString err;
    EXPECT_FALSE(CCommonFunctions::IsDLLRegistered("TavoNetLib.TavoLib", err, true));
    EXPECT_EQ(err, "DLL ( TavoNetLib.TavoLib ) not Registered.");
    EXPECT_EQ(CCommonFunctions::GetNetLibCompatibilityVer(), 0);
}

} // namespace
