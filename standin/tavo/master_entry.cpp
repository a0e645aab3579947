/*
 * Writes new masters into master1 and finds existing ones by type and name. An account arriving as
 * XML is parsed and checked first, its group and state names are turned into codes by the same
 * lookup that detects an existing account, and only then is the row inserted. The insert helper
 * opens no transaction of its own, so a caller must hold one around it, as the XML path does.
 * Refusals come back as False with a reason in errStr.
 */
#include "master_entry.h"

#include "sql_translator.h"
#include "voucher_xml_reader.h"

#include "records/voucher_records.h"
#include "runtime/text.h"

namespace vendora::standin {

namespace {

constexpr qint16 AccountGroupType = MasterType::AccountGroup;
constexpr qint16 AccountType = MasterType::Account;
constexpr qint16 StateType = MasterType::State;

} // namespace

// The 0 for a type outside the switch is what insertMaster tests: such a master gets its master1
// row and no help1 row.
qint16 helpRecTypeOf(qint16 masterType)
{
    switch (masterType) {
    case 1: return 202;
    case 2: return 1;
    case 5: return 4;
    case 6: return 3;
    case 9: return 9;
    case 11: return 10;
    case 56: return 56;
    default: return 0;
    }
}

qint32 insertMaster(dao::Database &db, qint16 masterType, const QString &name, const QStringList &columns,
                    const QStringList &literals)
{
    // The highest code is taken over all master types, so a code is unique in the whole table:
    // with 57 as the highest the next is 58, and an empty table gives 1.
    auto rs = db.OpenRecordset(QStringLiteral("SELECT COALESCE(MAX(code), 0) + 1 FROM master1"));
    const qint32 code = qint32(rs->Fields(0).toLong());
    // Built by joining: a name holding "%3" must not be taken for a placeholder.
    const QStringList cols = QStringList{QStringLiteral("code"), QStringLiteral("name"), QStringLiteral("mastertype")} + columns;
    // Values pair with columns by position, so literals must have one entry per extra column,
    // already quoted as SQL. Only the name is quoted here.
    const QStringList values = QStringList{QString::number(code), hostTextLiteral(name), QString::number(masterType)} + literals;
    db.Execute(QStringLiteral("INSERT INTO master1 (") + cols.join(QLatin1Char(',')) + QStringLiteral(") VALUES (")
               + values.join(QLatin1Char(',')) + QLatin1Char(')'));
    // An account (type 2) ends with two rows in help1, record types 1 and 104, both with the same
    // code.
    QList<qint16> lists;
    if (const qint16 help = helpRecTypeOf(masterType))
        lists << help;
    if (masterType == 2)
        lists << kPartyListRecType; // an account is a party of the setup screens' party lists too
    for (qint16 recType : lists)
        db.Execute(QStringLiteral("INSERT INTO help1 (rectype, code, namealias, nameoralias) VALUES (") + QString::number(recType)
                   + QLatin1Char(',') + QString::number(code) + QLatin1Char(',') + hostTextLiteral(name) + QStringLiteral(",1)"));
    return code;
}

qint32 masterCodeByName(dao::Database &db, qint16 masterType, const QString &name)
{
    // If several masters share the name, the order by code makes the lowest code the answer each
    // time.
    auto rs = db.OpenRecordset(QStringLiteral("SELECT code FROM master1 WHERE mastertype = ") + QString::number(masterType)
                               + QStringLiteral(" AND LOWER(name) = LOWER(") + hostTextLiteral(text::trim(name))
                               + QStringLiteral(") ORDER BY code"));
    return rs->EOF_() ? 0 : qint32(rs->Fields(0).toLong());
}

bool addMasterFromXml(dao::Database &db, qint16 masterType, const QString &xmlText, QString &errStr)
{
    errStr.clear();
    if (masterType != AccountType) {
        errStr = QStringLiteral("Masters of type %1 cannot be created from XML.").arg(masterType);
        return false;
    }
    xml::Document doc;
    if (!doc.loadXML(xmlText) || doc.documentElement().name() != u"Account") {
        errStr = QStringLiteral("The account XML cannot be read.");
        return false;
    }
    const xml::Element account = doc.documentElement();
    const QString name = text::trim(childText(account, "Name"));
    if (name.isEmpty()) {
        errStr = QStringLiteral("The account has no name.");
        return false;
    }
    // Measured after trimming: 40 characters pass, 41 are refused.
    if (name.size() > 40) {
        errStr = QStringLiteral("The account name '%1' is longer than 40 characters.").arg(name);
        return false;
    }
    try {
        // Asked before the group is looked up, so sending an existing account again succeeds even
        // when its XML names an unknown group.
        if (masterCodeByName(db, AccountType, name) != 0)
            return true;
        const QString group = childText(account, "ParentGroup");
        const qint32 groupCode = masterCodeByName(db, AccountGroupType, group);
        if (groupCode == 0) {
            errStr = QStringLiteral("Account group '%1' does not exist.").arg(group);
            return false;
        }
        // Unlike the group, an unknown state is no error: 0 is stored in cm2.
        const qint32 stateCode = masterCodeByName(db, StateType, childText(account, "Address/StateName"));
        // Opened after the last check, so no refusal above leaves a transaction begun. It holds
        // the master1 row and both help1 rows together.
        dao::Transaction<dao::Database> tx(db);
        insertMaster(db, AccountType, name,
                     {QStringLiteral("cm1"), QStringLiteral("cm2"), QStringLiteral("c1"), QStringLiteral("c2"),
                      QStringLiteral("c3"), QStringLiteral("c4"), QStringLiteral("c5"), QStringLiteral("c6"),
                      QStringLiteral("c7"), QStringLiteral("c8"), QStringLiteral("c9"), QStringLiteral("c10")},
                     {QString::number(groupCode), QString::number(stateCode),
                      hostTextLiteral(childText(account, "PrintName")), hostTextLiteral(childText(account, "Address/Address1")),
                      hostTextLiteral(childText(account, "Address/Address2")),
                      hostTextLiteral(childText(account, "Address/Address3")),
                      hostTextLiteral(childText(account, "Address/Address4")),
                      hostTextLiteral(childText(account, "Address/Station")), hostTextLiteral(childText(account, "Address/Mobile")),
                      hostTextLiteral(childText(account, "Address/PINCode")), hostTextLiteral(childText(account, "Address/Email")),
                      hostTextLiteral(childText(account, "TypeOfDealerGST"))});
        tx.commit();
        return true;
    } catch (const RuntimeError &e) {
        errStr = QStringLiteral("The account could not be created: ") + e.description();
        return false;
    }
}

} // namespace vendora::standin
