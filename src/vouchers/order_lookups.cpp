/*
 * Answers the voucher builders' questions from the host's database and services: names of codes,
 * an item's units and rates, states and parties, creating a state or billing party where asked.
 * Item units and quantities come from one shared SQL statement, whose row is turned into figures
 * by plain arithmetic helpers. While a LookupMemo lives, code names, states found by their code
 * and the company's state digits stay in one memory reached through a static pointer; item and
 * party mapping look-ups go to the host each time.
 */
#include "vouchers/order_lookups.h"

#include "vouchers/order_json.h"
#include "vouchers/xml_text.h"

#include "records/voucher_records.h"
#include "runtime/text.h"
#include "state/working_state.h"
#include "store/fin_year_walk.h"
#include "store/host_sql.h"
#include "store/query_executor.h"

#include <QHash>

namespace vendora::vouchers {

namespace {

QVariant field(const dao::RecordsetPtr &rs, const char *name)
{
    return ws().otherServices().GetFldVal(rs->Fields(QString::fromLatin1(name)));
}

// The item row by name, with the name of the unit its quantities are given in and the rates of its tax
// category, in one statement.
QString itemSql(const QString &itemName)
{
    // The left joins keep the item's row when its unit or tax category has no master, so the item
    // still counts as found. The unit follows i27: cm1 for 0 and 1, cm2 for 2, cm10 for 3;
    // anything else joins on -1.
    return QStringLiteral("select m1.i27, m1.d1, m1.d24, u.name as unitname, ms.d1 as centralrate, ms.d2 as integratedrate "
                          "from master1 as m1 left join master1 as u on u.code = (case when m1.i27 in (0, 1) then m1.cm1 "
                          "when m1.i27 = 2 then m1.cm2 when m1.i27 = 3 then m1.cm10 else -1 end) left join mastersupport as ms "
                          "on ms.mastercode = m1.cm8 where m1.mastertype=")
           + QString::number(MasterType::Item) + QStringLiteral(" and ")
           + store::equalsNoCaseQry(QStringLiteral("m1.name"), itemName);
}

struct Memo
{
    QHash<qint32, QString> names;
    QHash<QString, QString> states; // GST state code -> host state name
    QString companyTin;
};

Memo *&activeMemo()
{
    // Returned by reference so that LookupMemo can set and clear the pointer itself; null means no
    // memory is active and each look-up goes to the host.
    static Memo *memo = nullptr;
    return memo;
}

} // namespace

host::CMasterServices &masters()
{
    return requireHost(ws().gMasterServices, "gMasterServices");
}

LookupMemo::LookupMemo()
{
    if (!activeMemo()) {
        activeMemo() = new Memo;
        m_owner = true;
    }
}

LookupMemo::~LookupMemo()
{
    if (m_owner) {
        // The pointer is cleared along with the delete, since the next look-up would otherwise use
        // freed memory.
        delete activeMemo();
        activeMemo() = nullptr;
    }
}

QString codeName(qint32 code, bool ifExist)
{
    Memo *memo = activeMemo();
    if (memo) {
        const auto it = memo->names.constFind(code);
        if (it != memo->names.cend())
            return *it;
    }
    // The memory is keyed by the code alone, so a name found through either host call answers
    // later requests for both. An empty name is not kept, and the code is asked for again next
    // time.
    const QString name = ifExist ? masters().mastercode2nameifexist(code) : masters().mastercode2name(code);
    if (memo && !name.isEmpty())
        memo->names.insert(code, name);
    return name;
}

QString companyStateDigits()
{
    Memo *memo = activeMemo();
    if (memo && !memo->companyTin.isEmpty())
        return memo->companyTin;
    WorkingState &s = ws();
    const QString tin = requireHost(s.gOtherServices1, "gOtherServices1").StatePDCode2TinNoDigit(s.company().State());
    if (memo)
        memo->companyTin = tin;
    return tin;
}

double rounded(double value)
{
    WorkingState &s = ws();
    return s.commonLibrary().RoundNumwithdecimal(value, s.company().CurDecimal());
}

double numberOf(const QString &text)
{
    return ws().commonLibrary().Text2Dbl(text);
}

ItemFacts itemFacts(const QString &itemName)
{
    WorkingState &s = ws();
    ItemFacts facts;
    const QString sql = itemSql(itemName);
    dao::RecordsetPtr rs = s.otherServices().GetRecordset(sql);
    if (hasRow(rs)) {
        facts.found = true;
        facts.quantityUnit = qint16(field(rs, "i27").toInt());
        facts.altPerMain = field(rs, "d1").toDouble();
        facts.mainPerThird = field(rs, "d24").toDouble();
        facts.unitName = field(rs, "unitname").toString();
        facts.centralRate = field(rs, "centralrate").toDouble();
        facts.integratedRate = field(rs, "integratedrate").toDouble();
        return facts;
    }
    // An item the open year lacks may be known in another year: its unit still names the line.
    FinYearWalk walk;
    // The same statement runs for each year in turn until one has the item. found stays false, so
    // itemQuantities leaves the quantities untouched and the unit name is the one fact given.
    const Collection<qint16> years = s.gHostApp->GetAllFinYears();
    for (qint16 year : years) {
        walk.open(year);
        rs = s.otherServices().GetRecordset(sql);
        if (hasRow(rs)) {
            facts.unitName = field(rs, "unitname").toString();
            break;
        }
    }
    // Needed after a hit as well as after a full search, as the break leaves the walk on another
    // year.
    walk.restore();
    return facts;
}

void taxRates(double centralRate, double integratedRate, qint16 locType, double &rate, double &rate1)
{
    // Any type other than 1 is taken as local. With a central rate of 9 and an integrated rate of
    // 18, inter-state gives 18 and 0, local gives 9 and 18 - 9 = 9, so the two local rates add up
    // to the integrated one.
    if (locType == 1) {
        rate = integratedRate;
        rate1 = 0;
    } else {
        rate = centralRate;
        rate1 = integratedRate - centralRate;
    }
}

void itemQuantities(const ItemFacts &facts, double qty, double &mainQty, double &altQty)
{
    // An unknown item has unit 0 and factor 0, which would give the quantity as main and 0 as
    // alternate; returning here keeps the caller's values.
    if (!facts.found)
        return;
    host::CCommonLibrary &lib = ws().commonLibrary();
    switch (facts.quantityUnit) {
    case 0:
    case 1:
        mainQty = qty;
        altQty = rounded(facts.altPerMain * mainQty);
        break;
    case 2:
        // The quantity is already in alternate units: with 12 alternate per main, 24 gives 24
        // alternate and 2 main.
        altQty = qty;
        mainQty = rounded(lib.DivideNum(altQty, facts.altPerMain));
        break;
    case 3:
        // The third unit is converted to main first, and the alternate is built on that rounded
        // figure: with 10 main per third and 12 alternate per main, 3 gives 30 main and 360
        // alternate.
        mainQty = rounded(facts.mainPerThird * qty);
        altQty = rounded(facts.altPerMain * mainQty);
        break;
    default:
        break;
    }
}

} // namespace vendora::vouchers

namespace vendora::CCommonFunctions {

using vouchers::textOf;

void GetItemTaxRatesFromName(const QString &p_ItemName, qint16 p_Loctype, double &p_TaxRate, double &p_TaxRate1)
{
    p_TaxRate = 0;
    p_TaxRate1 = 0;
    WorkingState &s = ws();
    // Both tables must match here, so an item without a tax category gives no row and the zeros
    // set above stay.
    const dao::RecordsetPtr rs = s.otherServices().GetRecordset(
        QStringLiteral("select ms.d1, ms.d2 from master1 as m1, mastersupport as ms where m1.mastertype=")
        + QString::number(MasterType::Item) + QStringLiteral(" and ")
        + store::equalsNoCaseQry(QStringLiteral("m1.name"), p_ItemName) + QStringLiteral(" and ms.mastercode=m1.cm8"));
    if (!hasRow(rs))
        return;
    vouchers::taxRates(s.otherServices().GetFldVal(rs->Fields(QStringLiteral("d1"))).toDouble(),
                       s.otherServices().GetFldVal(rs->Fields(QStringLiteral("d2"))).toDouble(), p_Loctype, p_TaxRate,
                       p_TaxRate1);
}

void GetItemQty(const QString &p_ItemName, double p_Qty, double &p_MainUnitQty, double &p_AltUnitQty)
{
    WorkingState &s = ws();
    // Reads the open year only, without the walk through other years that itemFacts makes.
    const dao::RecordsetPtr rs = s.otherServices().GetRecordset(vouchers::itemSql(p_ItemName));
    if (!hasRow(rs))
        return;
    vouchers::ItemFacts facts;
    facts.found = true;
    facts.quantityUnit = qint16(s.otherServices().GetFldVal(rs->Fields(QStringLiteral("i27"))).toInt());
    facts.altPerMain = s.otherServices().GetFldVal(rs->Fields(QStringLiteral("d1"))).toDouble();
    facts.mainPerThird = s.otherServices().GetFldVal(rs->Fields(QStringLiteral("d24"))).toDouble();
    vouchers::itemQuantities(facts, p_Qty, p_MainUnitQty, p_AltUnitQty);
}

QString GetItemUnitFromName(const QString &p_ItemName)
{
    return vouchers::itemFacts(p_ItemName).unitName;
}

QString GetStateNameFromStateCode(const QString &p_stateCode, const QString &p_jsonStateName)
{
    WorkingState &s = ws();
    host::COtherServices &other = s.otherServices();
    host::CCommonLibrary &lib = s.commonLibrary();
    const QString states = QStringLiteral("select name from master1 where mastertype=") + QString::number(MasterType::State);
    // A blank code names no state (a state master without a code must not be taken for it).
    vouchers::Memo *memo = vouchers::activeMemo();
    if (!lib.blankstr(p_stateCode)) {
        if (memo) {
            const auto it = memo->states.constFind(p_stateCode);
            if (it != memo->states.cend())
                return *it;
        }
        const dao::RecordsetPtr rs = other.GetRecordset(states + QStringLiteral(" and c1=") + lib.MakeQueryStr(p_stateCode));
        if (hasRow(rs)) {
            const QString found = text::trim(other.GetFldVal(rs->Fields(QStringLiteral("name"))).toString());
            // Kept under the code exactly as passed, the same text the memory is searched with.
            // States found by name or created below are not kept.
            if (memo)
                memo->states.insert(p_stateCode, found);
            return found;
        }
    }
    const QString name = text::trim(p_jsonStateName);
    dao::RecordsetPtr rs = other.GetRecordset(states + QStringLiteral(" and ") + store::equalsNoCaseQry(QStringLiteral("name"), name));
    if (hasRow(rs))
        return text::trim(other.GetFldVal(rs->Fields(QStringLiteral("name"))).toString());

    // A master named from outside text keeps to the host's 40 characters, so the voucher names exactly
    // the master that was made.
    const QString masterName = text::cut(name, 40);
    const auto state = host::Runtime::Create<host::CShortMast>(s.hostProgId(QStringLiteral("CShortMast")));
    state->setMastertype(MasterType::State);
    state->setMasterName(masterName);
    // The new master carries the code, so a later order with that code can find it by the first
    // query.
    state->setTinDigit(text::trim(p_stateCode));
    state->SetUdtApprovalDet();
    QString err;
    // A refusal here still gives the cut name although no master was made, while a save that fails
    // gives empty text; err reaches no caller.
    if (!state->CanBeSaved(err))
        return masterName;
    return state->save(err) ? masterName : QString();
}

QString GetPartyNameFromMappingIfExist(const QString &p_MappingName)
{
    WorkingState &s = ws();
    // Rows with a zero master code are left out, so a mapping entry without an account reads as no
    // mapping.
    const dao::RecordsetPtr rs = s.otherServices().GetRecordset(
        QStringLiteral("select mastercode1 from tran10 where rectype=29 and i1=") + QString::number(MasterType::Account)
        + QStringLiteral(" and mastercode1<>0 and ") + store::equalsNoCaseQry(QStringLiteral("c1"), p_MappingName));
    if (!hasRow(rs))
        return QString();
    return vouchers::masters().mastercode2name(s.otherServices().GetFldVal(rs->Fields(QStringLiteral("mastercode1"))));
}

void CreateBillingPartyFromXML(const QString &p_PartyName, const QString &p_jsonStr, qint32 p_AccGrpCode)
{
    WorkingState &s = ws();
    // The name is checked before anything is made: the host gets no account without a name.
    if (s.commonLibrary().blankstr(p_PartyName))
        return;
    const CJsonPtr order = vouchers::parseJson(p_jsonStr);
    // This may create the state master, and it runs before the party is made because the party's
    // XML refers to the state by name.
    const QString state = GetStateNameFromStateCode(textOf(order, QStringLiteral("billing_state_code")),
                                                    textOf(order, QStringLiteral("billing_state")));
    QString a1, a2, a3, a4;
    SetJSONAddInto4Lines(textOf(order, QStringLiteral("billing_address_1")), textOf(order, QStringLiteral("billing_address_2")),
                         textOf(order, QStringLiteral("billing_city")), textOf(order, QStringLiteral("billing_pin_code")),
                         a1, a2, a3, a4);
    vouchers::XmlText x;
    x.open(QLatin1StringView("Account"))
        .element(QLatin1StringView("Name"), text::cut(p_PartyName, 40))
        .element(QLatin1StringView("PrintName"), textOf(order, QStringLiteral("billing_name")))
        .element(QLatin1StringView("ParentGroup"), vouchers::codeName(p_AccGrpCode))
        .element(QLatin1StringView("TypeOfDealerGST"), QLatin1StringView("Un-Registered"))
        .open(QLatin1StringView("Address"))
        .element(QLatin1StringView("Address1"), a1)
        .element(QLatin1StringView("Address2"), a2)
        .element(QLatin1StringView("Address3"), a3)
        .element(QLatin1StringView("Address4"), a4)
        .element(QLatin1StringView("CountryName"), QLatin1StringView("India"))
        .element(QLatin1StringView("StateName"), state)
        .element(QLatin1StringView("Station"), textOf(order, QStringLiteral("billing_city")))
        .element(QLatin1StringView("Mobile"), textOf(order, QStringLiteral("billing_mobile")))
        .element(QLatin1StringView("PINCode"), textOf(order, QStringLiteral("billing_pin_code")));
    // The email goes to the party only when the customer and billing names are exactly the same,
    // letter case included; two missing names also count as the same.
    if (textOf(order, QStringLiteral("customer_name")) == textOf(order, QStringLiteral("billing_name")))
        x.element(QLatin1StringView("Email"), textOf(order, QStringLiteral("email")));
    QString err;
    s.hostUI().addmasterfromxml(MasterType::Account, x.text(), err);
}

void SetJSONAddInto4Lines(const QString &p_JSONAdd1, const QString &p_JSONAdd2, const QString &p_JSONCity,
                          const QString &p_JSONPincode, QString &p_Add1, QString &p_Add2, QString &p_Add3,
                          QString &p_Add4)
{
    constexpr qsizetype LineWidth = 40;
    // Every blank separates two words (two blanks in a row give an empty word); an empty text has none.
    QStringList words;
    for (const QString *address : {&p_JSONAdd1, &p_JSONAdd2})
        if (!address->isEmpty())
            words += address->split(QLatin1Char(' '));
    // City and PIN code are added whole, so a city of two words such as New Delhi is not split
    // between lines.
    words << p_JSONCity << p_JSONPincode;

    QString *lines[] = {&p_Add1, &p_Add2, &p_Add3, &p_Add4};
    qsizetype next = 0;
    for (QString *line : lines) {
        line->clear();
        // The 1 counts a separating blank even on an empty line: a line of 30 takes a word of 9
        // (30 + 9 + 1 = 40) but not one of 10, and an empty line takes at most 39. Words keep
        // their order, so a longer one fits no line and stops the filling there.
        while (next < words.size() && line->size() + words.at(next).size() + 1 <= LineWidth) {
            if (!line->isEmpty())
                *line += QLatin1Char(' ');
            *line += words.at(next++);
        }
    }
    if (next < words.size())
        p_Add4 = p_JSONCity + QStringLiteral(", ") + p_JSONPincode;
}

} // namespace vendora::CCommonFunctions
