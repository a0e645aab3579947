// Feeds arbitrary text to the readers of the report records the host hands over: the report options (with
// their nested records), a report row (with its effects and drill-down keys), labels and columns. Besides
// not crashing, it holds them to what callers rely on: reading never raises; the only box a reader shows is
// the run-time error box, and it shows it exactly for a text that is not blank and does not load (and, for
// the options, for a text that holds no report options), giving then the zero record; and what was read,
// written out and read again writes the same text again (the options' mail password apart, whose cipher
// differs from one writing to the next; its clear text must come back).
#include "record_xml_host.h"

#include "platform/xml/dom.h"
#include "recordxml/record_xml.h"
#include "recordxml/rep_opt_defaults.h"
#include "recordxml/udt2xml.h"

#include <QRegularExpression>
#include <QString>

#include <cstdint>
#include <functional>

using namespace vendora;
using namespace vendora::fuzz;

namespace {

// The company the option defaults are read from: the values of the stand-in's sample company, no database.
class Company : public host::CCompany
{
public:
    void Load(const QString &) override {}
    bool ApplicableGSTIndia() const override { return true; }
    QDateTime CurFY() const override { return QDateTime(QDate(2025, 4, 1), QTime(0, 0)); }
    QDateTime BegDate() const override { return CurFY(); }
    qint16 CurDecimal() const override { return 2; }
    qint16 QtyDecimal() const override { return 2; }
    qint16 PriceDecimal() const override { return 2; }
    qint16 DateType() const override { return 1; }
    qint16 Country() const override { return 1; }
    QString CompName() const override { return QStringLiteral("Sample Traders"); }
    QString Guid() const override { return {}; }
    QString GSTNo() const override { return {}; }
    QString TDEPID() const override { return {}; }
    qint32 State() const override { return 0; }
    QString CompPincode() const override { return {}; }
    bool MultiGodown() const override { return false; }
    bool EInvoiceReq() const override { return false; }
    bool OrderProcessing() const override { return false; }
    qint16 SalesTaxType() const override { return 1; }
    QString CurSymbol() const override { return QStringLiteral("Rs."); }
    QString DSCSignText() const override { return {}; }
    QString ItemCategoryCaption() const override { return QStringLiteral("Item Category"); }
    QString AccCategoryCaption() const override { return QStringLiteral("Account Category"); }
};

class TranServices : public host::CTranServices
{
public:
    QDateTime GetLastVchDate() override { return QDateTime(QDate(2025, 6, 20), QTime(0, 0)); }
};

// Only the members the option defaults ask; the rest are not there.
class OtherServices : public host::COtherServices
{
public:
    dao::RecordsetPtr GetRecordset(const QString &) override { host::notSupported("GetRecordset"); }
    QVariant GetFldVal(const dao::FieldValue &) override { host::notSupported("GetFldVal"); }
    void ExecuteQuery(const QString &) override { host::notSupported("ExecuteQuery"); }
    bool RecordExist(const QString &) override { host::notSupported("RecordExist"); }
    dao::RecordsetPtr GetRecordsetFromDatabase(const QString &, dao::DatabasePtr &, dao::ConnectionPtr &) override
    {
        host::notSupported("GetRecordsetFromDatabase");
    }
    QString GetDBNameFromConnectString(const QString &) override { host::notSupported("GetDBNameFromConnectString"); }
    void SaveCurrentDB(dao::DatabasePtr &, dao::ConnectionPtr &) override { host::notSupported("SaveCurrentDB"); }
    void ChangeDB(qint16) override { host::notSupported("ChangeDB"); }
    void RestoreCurrentDB(const dao::DatabasePtr &, const dao::ConnectionPtr &) override
    {
        host::notSupported("RestoreCurrentDB");
    }
    void BeginTrans() override { host::notSupported("BeginTrans"); }
    void CommitTrans() override { host::notSupported("CommitTrans"); }
    void Rollback() override { host::notSupported("Rollback"); }
    void SortCollection(Collection<QString> &) override { host::notSupported("SortCollection"); }
    QString VchType2FullName(qint16) override { host::notSupported("VchType2FullName"); }
    QString VchType2ShortName(qint16) override { host::notSupported("VchType2ShortName"); }
    void InitUserUDT(udtUserProfile &, udtUserProfile1 &) override { host::notSupported("InitUserUDT"); }
    QString StatePDCode2Name(qint32, qint16) override { host::notSupported("StatePDCode2Name"); }
    qint16 Actual2FinMonth(qint16 month, const QDateTime &curFY) override
    {
        return qint16((month - curFY.date().month() + 12) % 12 + 1);
    }
    QString BrokerSMNameString() override { return QStringLiteral("Broker"); }
    QString GetSalesTaxTypeNo2Str(qint16) override { return QStringLiteral("GST"); }
};

void setUp()
{
    static const bool done = [] {
        theHost();
        ws().gCompany = std::make_shared<Company>();
        ws().gTranServices = std::make_shared<TranServices>();
        ws().gOtherServices = std::make_shared<OtherServices>();
        return true;
    }();
    (void)done;
}

// Runs a conversion, which must not raise.
template<typename F>
auto safely(const char *conversion, F &&f)
{
    try {
        return f();
    } catch (const RuntimeError &e) {
        fault(conversion, QStringLiteral("raised ") + recordxml::runTimeErrorText(e));
    } catch (...) {
        fault(conversion, QStringLiteral("raised something else"));
    }
}

QString asIs(const QString &t)
{
    return t;
}

QString withoutCipher(const QString &t)
{
    static const QRegularExpression cipher(QStringLiteral("<Password>[^<]*</Password>"));
    QString out = t;
    return out.replace(cipher, QStringLiteral("<Password/>"));
}

template<typename R>
struct Conversion
{
    const char *name;
    std::function<QString(R &)> write;
    std::function<R(const QString &)> read;
    std::function<QString(const QString &)> shape; // what of a written text must be the same each time
};

template<typename R>
QString written(const Conversion<R> &c, const R &record)
{
    R copy = record;
    const QString text = safely(c.name, [&] { return c.write(copy); });
    takeBoxes(c.name); // a record read from outside may hold what its writer refuses (an unbounded array)
    return c.shape(text);
}

// What was read from a written text writes the same text again: after one writing of the record read first
// (which may lack what the text lacked), write(read(w)) == w.
template<typename R>
void checkStable(const Conversion<R> &c, const R &first)
{
    R record = first;
    const QString text = safely(c.name, [&] { return c.write(record); });
    takeBoxes(c.name);
    if (text.isEmpty())
        return; // the writer refused the record, and said so
    const R again = safely(c.name, [&] { return c.read(text); });
    if (takeBoxes(c.name))
        fault(c.name, QStringLiteral("a written text gave a box: ") + text.left(300));
    R copy = again;
    const QString rewritten = safely(c.name, [&] { return c.write(copy); });
    if (takeBoxes(c.name) || rewritten.isEmpty())
        fault(c.name, QStringLiteral("what was read from a written text could not be written"));
    const R third = safely(c.name, [&] { return c.read(rewritten); });
    if (takeBoxes(c.name))
        fault(c.name, QStringLiteral("a written text gave a box: ") + rewritten.left(300));
    const QString once = c.shape(rewritten), twice = written(c, third);
    if (once != twice)
        fault(c.name, QStringLiteral("writing what was read is not stable: ") + difference(once, twice));
}

// A damaged text (not blank and not loading, or holding no record where one is required) gives the box and
// the zero record; blank text gives no box; a text that loads reads as a record that writes stably (a box
// is allowed there: a value may still be wrong, as an array numbered with gaps is).
template<typename R>
R checkRead(const Conversion<R> &c, const QString &text, bool loads, bool needsRoot, bool hasRoot)
{
    const R r = safely(c.name, [&] { return c.read(text); });
    const bool boxed = takeBoxes(c.name);
    const bool blank = text.trimmed().isEmpty();
    const bool damaged = (!loads && !blank) || (needsRoot && loads && !hasRoot);
    if (damaged != boxed && (damaged || blank))
        fault(c.name, damaged ? QStringLiteral("showed no box for a damaged text") : QStringLiteral("showed a box for blank text"));
    if (damaged) {
        static const QString zero = written(c, R{});
        if (written(c, r) != zero)
            fault(c.name, QStringLiteral("a read with the box is not the zero record"));
        return r;
    }
    if (loads)
        checkStable(c, r);
    return r;
}

void checkOptions(const QString &text, bool loads, const xml::Document &doc)
{
    const Conversion<udtRepOptions> c{"report options", [](udtRepOptions &x) { return udt2Xml().RepOptUdt2XML(x); },
                                      [](const QString &t) { return udt2Xml().RepOptXML2Udt(t, false); }, &withoutCipher};
    const bool hasRoot = loads && !doc.selectSingleNode(QStringLiteral("RepOptions")).isNull();
    const udtRepOptions r = checkRead(c, text, loads, true, hasRoot);
    if (!hasRoot)
        return;
    // The mail password comes back in the clear, whatever its cipher.
    udtRepOptions once = r;
    const QString text1 = udt2Xml().RepOptUdt2XML(once);
    takeBoxes(c.name);
    const udtRepOptions back = udt2Xml().RepOptXML2Udt(text1, false);
    takeBoxes(c.name);
    if (text1.contains(u"<EmailConfigDet>") && back.TGEmailConfig.Password != r.TGEmailConfig.Password)
        fault("EmailConfigXML2Udt", QStringLiteral("the password did not come back"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    setUp();
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    xml::Document doc;
    const bool loads = doc.loadXML(text);
    checkOptions(text, loads, doc);
    checkRead(Conversion<udtSRRepData>{"report row", [](udtSRRepData &r) { return udt2Xml().SRRepDataUdt2XML(r); },
                                       [](const QString &t) { return udt2Xml().SRRepDataXML2Udt(t); }, &asIs},
              text, loads, false, false);
    checkRead(Conversion<udtRepLabelsInfo>{"labels", [](udtRepLabelsInfo &r) { return udt2Xml().RepLabelsInfoUdt2XML(r); },
                                           [](const QString &t) { return udt2Xml().RepLabelsInfoXML2Udt(t); }, &asIs},
              text, loads, false, false);
    checkRead(Conversion<Collection<udtSRFieldInfo>>{
                  "columns", [](Collection<udtSRFieldInfo> &r) { return udt2Xml().SRFieldInfoCol2XML(r); },
                  [](const QString &t) { return udt2Xml().SRFieldInfoXML2Col(t); }, &asIs},
              text, loads, false, false);
    checkRead(Conversion<udtPrintFromGrid>{
                  "print-from-grid details", [](udtPrintFromGrid &r) { return udt2Xml().PrintFromGridUdt2XML(r); },
                  [](const QString &t) { return udt2Xml().PrintFromGridXML2UDT(t); }, &asIs},
              text, loads, false, false);
    return 0;
}
