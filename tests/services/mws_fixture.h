#pragma once

// The stand-in maker services on a loopback port, the add-on pointed at them through its settings, and a
// working state with small host doubles (library, company, message object that records what it shows).

#include "account_codes.h"
#include "state/working_state.h"
#include "server.h"
#include "state/service_settings.h"
#include "support/test_settings.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <cstdlib>

namespace vendora::testing {

class FakeLibrary : public host::CCommonLibrary
{
public:
    bool blankstr(const QString &text) override { return text.trimmed().isEmpty(); }
    int comparestr(const QString &a, const QString &b, bool matchCase) override
    {
        const int c = a.compare(b, matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    QString MakeQueryStr(const QString &t) override { return u'\'' + QString(t).replace(u'\'', QStringLiteral("''")) + u'\''; }
    QString Datestr(const QDateTime &d) override { return d.toString(QStringLiteral("'yyyy-MM-dd'")); }
    QString Bool2IntQry(bool f) override { return f ? QStringLiteral("1") : QStringLiteral("0"); }
    QString FldNameQryStr(const QString &n, bool) override { return n; }
    QDateTime GetZeroDate() override { return zeroDate(); }
    QString ComputerName() override { return QStringLiteral("test"); }
    bool IfZero(double x) override { return qAbs(x) < 1e-9; }
    double RoundNumwithdecimal(double x, int) override { return x; }
    double DivideNum(double a, double b, int) override { return b == 0 ? 0 : a / b; }
    double Text2Dbl(const QString &t) override { return t.trimmed().toDouble(); }
    qint32 text2long(const QString &t) override { return t.trimmed().toInt(); }
    qint16 text2int(const QString &t) override { return qint16(t.trimmed().toShort()); }
    bool text2BOOL(const QString &t) override
    {
        const QString v = t.trimmed();
        return v.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || v == QLatin1String("1")
            || v == QLatin1String("-1");
    }
    QString FilterJunkCharInStr(const QString &t) override { return t; }
    QString GetEncryptedText(const QString &t, const QString &, const QString &, int) override { return t; }
    QString GetDecryptedText(const QString &t, const QString &, const QString &, int, bool, int) override { return t; }
    QString formatDate(const QDateTime &d) override { return d.toString(QStringLiteral("dd-MM-yyyy")); }
    QDateTime Convert2Date(int d, int m, int y, int) override { return QDateTime(QDate(y, m, d), QTime(0, 0)); }
    // Texts only: the forms of the other codes do not matter to these tests.
    xml::Element MakeNodeValue(xml::Document &doc, xml::Element &parent, const QString &name, const QVariant &value,
                               qint16, bool) override
    {
        xml::Element e = parent.appendChild(doc.createElement(name));
        e.setText(value.toString());
        return e;
    }
    QVariant GetNodeValue(const xml::Element &element, const QString &path, qint16) override
    {
        const xml::Element e = element ? element.selectSingleNode(path) : xml::Element();
        return e ? e.text() : QString();
    }
};

class FakeCompany : public host::CCompany
{
public:
    QString guid = QStringLiteral("{6F1C2A9E-0000-4000-8000-00000000C0DE}");
    QString name = QStringLiteral("Sample Traders");
    QString gstin = QStringLiteral("09ABCDE1234F1Z5");
    QString tdepId;

    void Load(const QString &) override {}
    bool ApplicableGSTIndia() const override { return true; }
    QDateTime CurFY() const override { return QDateTime(QDate(2024, 4, 1), QTime(0, 0)); }
    QDateTime BegDate() const override { return CurFY(); }
    qint16 CurDecimal() const override { return 2; }
    qint16 QtyDecimal() const override { return 2; }
    qint16 PriceDecimal() const override { return 2; }
    qint16 DateType() const override { return 1; }
    qint16 Country() const override { return 1; }
    QString CompName() const override { return name; }
    QString Guid() const override { return guid; }
    QString GSTNo() const override { return gstin; }
    QString TDEPID() const override { return tdepId; }
    qint32 State() const override { return 0; }
    QString CompPincode() const override { return QStringLiteral("226001"); }
    bool MultiGodown() const override { return false; }
    bool EInvoiceReq() const override { return false; }
    bool OrderProcessing() const override { return false; }
    qint16 SalesTaxType() const override { return 0; }
};

// Records every box; answers AskYesNo from `yes`.
class RecordingUI : public host::HostUI
{
public:
    struct Shown
    {
        QString kind, text, title;
    };
    QList<Shown> shown;
    bool yes = false;

    QString GetCurrentUserXML() override { return QString(); }
    void ShowSorryMsg(const QString &t, const QString &title) override { shown.append({QStringLiteral("sorry"), t, title}); }
    void showhappymsg(const QString &t, const QString &title) override { shown.append({QStringLiteral("happy"), t, title}); }
    void ShowMsg(const QString &t, const QString &title) override { shown.append({QStringLiteral("msg"), t, title}); }
    void FieldInvalidMsg(const QString &t, const QString &title) override { shown.append({QStringLiteral("invalid"), t, title}); }
    bool AskYesNo(const QString &t, bool, bool, const QString &title) override
    {
        shown.append({QStringLiteral("ask"), t, title});
        return yes;
    }
    int GetOption2(const QString &t, const QString &, const QString &, const QString &title) override
    {
        shown.append({QStringLiteral("option"), t, title});
        return 0;
    }
    void MsgBox(const QString &t) override { shown.append({QStringLiteral("box"), t, QString()}); }
};

inline const char *const TestSecret = "S3cr#t-For:Tests_42";

// Each test gets its own server and a fresh working state; settings come from the environment.
class MwsFixture : public ::testing::Test
{
protected:
    makerweb::Server server;
    std::shared_ptr<makerweb::AccountStore> store;
    std::shared_ptr<FakeLibrary> lib = std::make_shared<FakeLibrary>();
    std::shared_ptr<FakeCompany> company = std::make_shared<FakeCompany>();
    std::shared_ptr<RecordingUI> ui = std::make_shared<RecordingUI>();

    void SetUp() override
    {
        server.start();
        store = makerweb::installAccountCodes(server);
        setSetting("VENDORA_MAKERSERVICE_ADDRESS", server.serviceUrl(makerweb::Server::MarketplacePath));
        setSetting("VENDORA_MAKERSERVICE_CLIENTSECRET", QString::fromLatin1(TestSecret));
        setSetting("VENDORA_MAKERSERVICE_SUPPORTPHONE", QStringLiteral("0522-400-4000"));
        // Short enough that a stalled reply ends the call quickly; the stall outlasts it.
        setSetting("VENDORA_MAKERSERVICE_CALLTIMEOUTMS", QStringLiteral("700"));
        setSetting("VENDORA_MAKERSERVICE_AVAILABILITYTIMEOUTMS", QStringLiteral("400"));
        server.setStallLimit(5000);
        services::reloadServiceSettings();
        freshWorkingState();
    }

    // A new working state holding the host doubles and nothing else, as when the add-on starts again.
    void freshWorkingState()
    {
        resetWorkingState();
        ws().gCommonLibrary = lib;
        ws().gCompany = company;
        ws().gHostUI = ui;
    }

    void TearDown() override
    {
        server.stop();
        resetWorkingState();
        m_settings.restore();
    }

    // The aggregator side of the service, which these tests only need as a peer: the token (5000) for a
    // stored aggregator login, the relay (3027) and the two page codes answering a fixed reply.
    void installAggregatorDoubles()
    {
        using makerweb::Reply;
        using makerweb::ServiceRequest;
        const QString &path = makerweb::Server::MarketplacePath;
        auto accounts = store;
        server.registerCode(path, 5000, [accounts](const ServiceRequest &r) {
            const QJsonObject o = QJsonDocument::fromJson(r.header(QStringLiteral("BodyStr")).toUtf8()).object();
            for (const auto &a : accounts->accounts()) {
                if (a.EE_EmailID == o.value(QLatin1String("email")).toString()
                    && a.EE_Password == o.value(QLatin1String("password")).toString()
                    && a.EE_LocationID == o.value(QLatin1String("location_key")).toString())
                    return Reply::text("jwt-" + a.EE_EmailID.toUtf8()).withHeader(QStringLiteral("Result"),
                                                                                    QStringLiteral("T"));
            }
            return Reply::refusal(QStringLiteral("Invalid login."));
        });
        server.registerCode(path, 3027, [](const ServiceRequest &r) {
            Reply reply = Reply::json("{\"code\":200,\"url\":\"" + r.header(QStringLiteral("URL")).toUtf8() + "\"}");
            return reply.withHeader(QStringLiteral("RespHeaderXML"), QStringLiteral("<Headers/>"));
        });
        for (int code : {5001, 5002})
            server.registerCode(path, code, [](const ServiceRequest &) {
                return Reply::json(R"({"code":200,"message":"Success","data":[]})");
            });
    }

    void setSetting(const char *name, const QString &value) { m_settings.set(name, value); }

    // The requests of one service code, as recorded.
    QList<makerweb::RecordedRequest> requestsOf(int code) const
    {
        QList<makerweb::RecordedRequest> found;
        for (const auto &r : server.requests()) {
            if (r.header(QStringLiteral("SC")) == QString::number(code))
                found.append(r);
        }
        return found;
    }

    // The headers the add-on set, as "Name=value", without those the HTTP client adds of its own.
    static QStringList sentHeaders(const makerweb::RecordedRequest &r)
    {
        QStringList list;
        for (const auto &[name, value] : r.headers) {
            if (name.compare(QLatin1String("Host"), Qt::CaseInsensitive) == 0
                || name.compare(QLatin1String("Accept"), Qt::CaseInsensitive) == 0
                || name.compare(QLatin1String("Content-Length"), Qt::CaseInsensitive) == 0)
                continue;
            list.append(name + u'=' + value);
        }
        return list;
    }

private:
    test::TestSettings m_settings;
};

} // namespace vendora::testing
