/*
 * Builds the tables, indexes and sample rows of a company database for either MySQL/MariaDB or
 * PostgreSQL. A list of table descriptions made once in memory is turned into CREATE TABLE
 * statements, with the engine's differences kept to the column types and to the name index on
 * help1. createHostTables has to run before seedSampleCompany, which reads and fills those tables.
 * The seeding adds nothing once master1 holds a row, and its rows refer to each other by plain
 * numeric codes with no foreign keys, so the codes must be kept in step by hand.
 */
#include "host_schema.h"

#include "sql_translator.h"

#include <QDate>

namespace vendora::standin {

namespace {

// Both ends are included: prefix "c" with 1 and 7 appends c1 to c7, in that order. The width
// matters for Text columns alone, as columnSql ignores it for the other types.
void addRange(QList<HostColumn> &cols, const QString &prefix, int from, int to, ColumnType type, int width = 255)
{
    for (int i = from; i <= to; ++i)
        cols.append({prefix + QString::number(i), type, width});
}

// Column names go into the SQL exactly as written here. A column given without a width takes the
// one HostColumn supplies, whereas addRange passes 255 unless told otherwise.
QList<HostTable> buildTables()
{
    using T = ColumnType;
    QList<HostTable> tables;

    HostTable config{QStringLiteral("config"), {{QStringLiteral("rectype"), T::Int16}, {QStringLiteral("type"), T::Int16}}};
    addRange(config.columns, QStringLiteral("c"), 1, 7, T::Text);
    // The numbering jumps from c7 to c21, so c8 to c20 do not exist in this table. The upper range
    // is Memo and becomes TEXT, which carries no declared length.
    addRange(config.columns, QStringLiteral("c"), 21, 29, T::Memo);
    addRange(config.columns, QStringLiteral("i"), 1, 23, T::Int16);
    addRange(config.columns, QStringLiteral("l"), 1, 15, T::Int32);
    addRange(config.columns, QStringLiteral("b"), 1, 9, T::Bool);
    config.columns.append({QStringLiteral("date"), T::Timestamp});
    tables.append(config);

    HostTable master1{QStringLiteral("master1"),
                      {{QStringLiteral("code"), T::Int32}, {QStringLiteral("name"), T::Text, 100},
                       {QStringLiteral("mastertype"), T::Int16}}};
    // The numbered columns are shared by all kinds of master, and their meaning depends on
    // mastertype. In the seed rows c1 holds the GST code of a state but the shared series name of
    // a voucher series, and cm1 holds an account's group but an item's unit.
    addRange(master1.columns, QStringLiteral("c"), 1, 10, T::Text);
    addRange(master1.columns, QStringLiteral("i"), 1, 30, T::Int16);
    addRange(master1.columns, QStringLiteral("l"), 1, 10, T::Int32);
    addRange(master1.columns, QStringLiteral("b"), 1, 30, T::Bool);
    addRange(master1.columns, QStringLiteral("d"), 1, 30, T::Double);
    addRange(master1.columns, QStringLiteral("cm"), 1, 20, T::Int32);
    tables.append(master1);

    // Extra figures of a master, tied to master1 by mastercode. The seeding writes a row here for
    // the tax categories, with their rates.
    HostTable support{QStringLiteral("mastersupport"), {{QStringLiteral("mastercode"), T::Int32}}};
    addRange(support.columns, QStringLiteral("d"), 1, 10, T::Double);
    tables.append(support);

    // One row for each name or alias under which a master can be found, so a master's code may
    // occur several times. The rectype is a numbering of its own, not the mastertype: account
    // groups have mastertype 1 but rectype 202.
    tables.append({QStringLiteral("help1"),
                   {{QStringLiteral("masterseries"), T::Int32}, {QStringLiteral("rectype"), T::Int16},
                    {QStringLiteral("code"), T::Int32}, {QStringLiteral("namealias"), T::Text, 100},
                    {QStringLiteral("nameoralias"), T::Int16}, {QStringLiteral("status"), T::Int16},
                    {QStringLiteral("additionalinfo"), T::Text}, {QStringLiteral("defaultmccode"), T::Int32}}});

    HostTable addn{QStringLiteral("help1addninfo"),
                   {{QStringLiteral("code"), T::Int32}, {QStringLiteral("namealias"), T::Text},
                    {QStringLiteral("nameoralias"), T::Int16}}};
    addRange(addn.columns, QStringLiteral("addninfobt"), 1, 4, T::Text);
    tables.append(addn);

    // Holds the voucher heads. The lines in tran2 belong to a head through vchcode and repeat its
    // type, date and number, so a change to one of these has to be made in both tables.
    tables.append({QStringLiteral("tran1"),
                   {{QStringLiteral("vchcode"), T::Int32}, {QStringLiteral("vchtype"), T::Int16},
                    {QStringLiteral("date"), T::Timestamp}, {QStringLiteral("vchno"), T::Text, 40},
                    {QStringLiteral("cancelled"), T::Bool}, {QStringLiteral("external"), T::Bool},
                    {QStringLiteral("vchamtbasecur"), T::Double}, {QStringLiteral("vchsalepurcamt"), T::Double},
                    {QStringLiteral("ecomorderid"), T::Text, 100}, {QStringLiteral("vchseriescode"), T::Int32},
                    {QStringLiteral("mastercode1"), T::Int32}}});

    HostTable tran2{QStringLiteral("tran2"),
                    {{QStringLiteral("vchcode"), T::Int32}, {QStringLiteral("vchtype"), T::Int16},
                     {QStringLiteral("rectype"), T::Int16}, {QStringLiteral("srno"), T::Int16},
                     {QStringLiteral("date"), T::Timestamp}, {QStringLiteral("vchno"), T::Text, 40},
                     {QStringLiteral("mastercode1"), T::Int32}, {QStringLiteral("mastercode2"), T::Int32}}};
    addRange(tran2.columns, QStringLiteral("d"), 1, 10, T::Double);
    addRange(tran2.columns, QStringLiteral("value"), 1, 3, T::Double);
    addRange(tran2.columns, QStringLiteral("cm"), 1, 5, T::Int32);
    tran2.columns.append({QStringLiteral("ecomorderitemid"), T::Text, 100});
    tables.append(tran2);

    // Figures kept for a pair of masters; the seeded row pairs an item with a material centre.
    tables.append({QStringLiteral("tran4"),
                   {{QStringLiteral("mastercode1"), T::Int32}, {QStringLiteral("mastercode2"), T::Int32},
                    {QStringLiteral("d1"), T::Double}, {QStringLiteral("d2"), T::Double}, {QStringLiteral("d3"), T::Double}}});

    tables.append({QStringLiteral("tran10"),
                   {{QStringLiteral("rectype"), T::Int16}, {QStringLiteral("i1"), T::Int16},
                    {QStringLiteral("c1"), T::Text}, {QStringLiteral("mastercode1"), T::Int32}}});

    tables.append({QStringLiteral("externaldata"),
                   {{QStringLiteral("keytype"), T::Int16}, {QStringLiteral("keycode"), T::Int32},
                    {QStringLiteral("appname"), T::Text}, {QStringLiteral("caneditkeydata"), T::Bool},
                    {QStringLiteral("candeletekeydata"), T::Bool}, {QStringLiteral("d1"), T::Double},
                    {QStringLiteral("c1"), T::Text}, {QStringLiteral("i1"), T::Int16}, {QStringLiteral("l1"), T::Int32},
                    {QStringLiteral("b1"), T::Bool}, {QStringLiteral("dt1"), T::Timestamp},
                    {QStringLiteral("connected"), T::Bool}, {QStringLiteral("connectedcode"), T::Int32},
                    {QStringLiteral("c2"), T::Memo}, {QStringLiteral("warningtype"), T::Int16}}});

    tables.append({QStringLiteral("vchgstsumitemwise"),
                   {{QStringLiteral("vchcode"), T::Int32}, {QStringLiteral("partystatecode"), T::Int32},
                    {QStringLiteral("bdstatecode"), T::Int32}}});

    HostTable billing{QStringLiteral("billingdet"), {{QStringLiteral("vchcode"), T::Int32}}};
    addRange(billing.columns, QStringLiteral("address"), 1, 4, T::Text);
    tables.append(billing);

    // The stand-in's own tables: the company's settings and its users (no passwords: the stand-in
    // chooses the signed-in user when the company is opened).
    tables.append({QStringLiteral("compinfo"),
                   {{QStringLiteral("compname"), T::Text}, {QStringLiteral("guid"), T::Text},
                    {QStringLiteral("gstno"), T::Text}, {QStringLiteral("tdepid"), T::Text},
                    {QStringLiteral("state"), T::Int32}, {QStringLiteral("comppincode"), T::Text},
                    {QStringLiteral("country"), T::Int16}, {QStringLiteral("multigodown"), T::Bool},
                    {QStringLiteral("einvoicereq"), T::Bool}, {QStringLiteral("orderprocessing"), T::Bool},
                    {QStringLiteral("salestaxtype"), T::Int16},
                    {QStringLiteral("curdecimal"), T::Int16}, {QStringLiteral("qtydecimal"), T::Int16},
                    {QStringLiteral("pricedecimal"), T::Int16}, {QStringLiteral("datetype"), T::Int16},
                    {QStringLiteral("millionsformat"), T::Bool}, {QStringLiteral("enableendoflist"), T::Bool},
                    {QStringLiteral("intellisensetype"), T::Int16}, {QStringLiteral("timeformat"), T::Int16}}});
    // The rights default to FALSE like the other Bool columns, so a user inserted with a name and
    // department alone has none of them.
    tables.append({QStringLiteral("hostusers"),
                   {{QStringLiteral("name"), T::Text}, {QStringLiteral("superuser"), T::Bool},
                    {QStringLiteral("canmodifyvoucher"), T::Bool}, {QStringLiteral("admin"), T::Bool},
                    {QStringLiteral("adminconfig"), T::Bool}, {QStringLiteral("voucherconfig"), T::Bool},
                    {QStringLiteral("canreconcileledger"), T::Bool}, {QStringLiteral("branchcode"), T::Int32},
                    {QStringLiteral("executivename"), T::Text}, {QStringLiteral("department"), T::Text}}});
    // Voucher-series groups (masters of type 51): the series each holds and the users tied to them.
    tables.append({QStringLiteral("vsgroupseries"), {{QStringLiteral("groupcode"), T::Int32}, {QStringLiteral("seriescode"), T::Int32}}});
    // A link table keyed by user name rather than by a code, so the text must equal
    // hostusers.name. Nothing in the schema stops the same pair from being stored twice.
    tables.append({QStringLiteral("uservsgroups"), {{QStringLiteral("username"), T::Text}, {QStringLiteral("groupcode"), T::Int32}}});
    return tables;
}

// Every type gets NOT NULL and a default, which lets an INSERT name just a few columns and keeps
// NULL out of what is read back. For example, a Text column "name" of width 100 gives "name
// VARCHAR(100) NOT NULL DEFAULT ''". The name is not quoted, so it must be usable as a bare
// identifier on both engines.
QString columnSql(const HostColumn &c, dao::Kind kind)
{
    // Any kind other than MySQL takes the PostgreSQL spelling of the types.
    const bool my = kind == dao::Kind::MySQL;
    switch (c.type) {
    case ColumnType::Text:
        return QStringLiteral("%1 VARCHAR(%2) NOT NULL DEFAULT ''").arg(c.name).arg(c.width);
    case ColumnType::Memo:
        return QStringLiteral("%1 TEXT NOT NULL DEFAULT ''").arg(c.name);
    // SMALLINT ends at 32767, so larger numbers, such as master codes that may grow, belong in
    // Int32 columns.
    case ColumnType::Int16:
        return QStringLiteral("%1 SMALLINT NOT NULL DEFAULT 0").arg(c.name);
    case ColumnType::Int32:
        return QStringLiteral("%1 INT NOT NULL DEFAULT 0").arg(c.name);
    case ColumnType::Double:
        return QStringLiteral("%1 %2 NOT NULL DEFAULT 0").arg(c.name, my ? QStringLiteral("DOUBLE") : QStringLiteral("DOUBLE PRECISION"));
    case ColumnType::Bool:
        // PostgreSQL rejects an integer as the default of a BOOLEAN column, hence the two forms.
        // MySQL reads TRUE and FALSE as 1 and 0, so the seed rows can use those words on both
        // engines.
        return my ? QStringLiteral("%1 TINYINT(1) NOT NULL DEFAULT 0").arg(c.name)
                  : QStringLiteral("%1 BOOLEAN NOT NULL DEFAULT FALSE").arg(c.name);
    case ColumnType::Timestamp:
        // A date that was not given is stored as this fixed day instead of NULL. MySQL needs
        // DATETIME here because its TIMESTAMP range begins in 1970 and could not hold a day in
        // 1899.
        return QStringLiteral("%1 %2 NOT NULL DEFAULT '1899-12-30 00:00:00'")
            .arg(c.name, my ? QStringLiteral("DATETIME") : QStringLiteral("TIMESTAMP"));
    }
    // Reached only for a value outside the cases above. A new ColumnType needs a case of its own,
    // since an empty string would leave an empty entry between the commas of the CREATE TABLE.
    return {};
}

// The seed rows' text literals.
constexpr auto q = hostTextLiteral;

// Inserts one row naming only the given columns; values are already SQL literals.
void insert(dao::Database &db, const QString &table, const QStringList &cols, const QStringList &values)
{
    // Columns and values are matched by position, so both lists need the same length and order.
    // Text must already have gone through q, because the values are spliced in unchanged. The
    // three-argument arg replaces the markers in one pass, so a value that itself contains "%2" is
    // left alone.
    db.Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, cols.join(QLatin1Char(',')), values.join(QLatin1Char(','))));
}

// Adds a master and, if helpRecType is above 0, the help1 row that lets it be found by name. A
// call with code 10, "Sundry Debtors", type 1 and helpRecType 202 writes (10, 'Sundry Debtors', 1)
// to master1 and (202, 10, 'Sundry Debtors', 1) to help1. The extra cols and values are appended
// to the master1 row alone and must pair up.
void master(dao::Database &db, qint32 code, const QString &name, qint16 type, qint16 helpRecType,
            const QStringList &cols = {}, const QStringList &values = {})
{
    insert(db, QStringLiteral("master1"), QStringList{QStringLiteral("code"), QStringLiteral("name"), QStringLiteral("mastertype")} + cols,
           QStringList{QString::number(code), q(name), QString::number(type)} + values);
    // The 1 marks the row as the master's own name, as opposed to an alias. Status is not named
    // and so stays 0, which makes the master active.
    if (helpRecType > 0)
        insert(db, QStringLiteral("help1"),
               {QStringLiteral("rectype"), QStringLiteral("code"), QStringLiteral("namealias"), QStringLiteral("nameoralias")},
               {QString::number(helpRecType), QString::number(code), q(name), QStringLiteral("1")});
}

} // namespace

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference. C++ makes the initialisation of a local static happen once even when threads race for
// it.
const QList<HostTable> &hostTables()
{
    static const QList<HostTable> tables = buildTables();
    return tables;
}

// Because of IF NOT EXISTS, a table that is already there is left as it is. A column added to
// buildTables therefore reaches new databases but not existing ones.
QString createTableSql(const HostTable &table, dao::Kind kind)
{
    QStringList cols;
    for (const HostColumn &c : table.columns)
        cols << columnSql(c, kind);
    return QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)").arg(table.name, cols.join(QStringLiteral(", ")));
}

// Can be run again on an existing database, since each statement skips what is already there. The
// tables come first because the indexes, and prepareMasterIndex with its help1 column, need them.
void createHostTables(dao::Database &db)
{
    for (const HostTable &t : hostTables())
        db.Execute(createTableSql(t, db.kind()));
    // The host's own keys: vouchers and their lines by code, masters by code, type and name, the mapping
    // and external-data rows by what they are looked up by.
    const QList<std::pair<const char *, const char *>> indexes = {
        {"tran1", "vchcode"},          {"tran1", "vchno"},                 {"tran2", "vchcode"},
        {"master1", "code"},           {"master1", "mastertype"},          {"help1", "code"},
        {"tran10", "rectype, i1"},     {"externaldata", "keytype, keycode"}, {"billingdet", "vchcode"},
        {"vchgstsumitemwise", "vchcode"}, {"config", "rectype, l1"}};
    for (const auto &[table, columns] : indexes) {
        // Turns the column list into part of a valid name: "tran10" with "rectype, i1" loses the
        // space, has its comma replaced and becomes ix_tran10_rectype_i1. The table name is
        // included because PostgreSQL wants index names unique within a schema, and vchcode is
        // indexed on several tables.
        const QString name = QStringLiteral("ix_%1_%2").arg(QLatin1String(table), QString::fromLatin1(columns).remove(QLatin1Char(' ')).replace(QLatin1Char(','), QLatin1Char('_')));
        db.Execute(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)").arg(name, QLatin1String(table), QLatin1String(columns)));
    }
    prepareMasterIndex(db);
}

// ---- The master index as the master lists search it

void prepareMasterIndex(dao::Database &db)
{
    // With namealias last, the entries of one masterseries and rectype lie together in name order,
    // so a list can be read in sorted order and entered at a typed prefix.
    const QString list = QStringLiteral("CREATE INDEX IF NOT EXISTS help1_list ON help1 (masterseries, rectype, namealias)");
    if (db.kind() != dao::Kind::PostgreSQL) {
        // MariaDB compares the column without regard to case through its collation.
        db.Execute(list);
        // The rest relies on PostgreSQL extensions and must not reach the other engine.
        return;
    }
    // citext makes "=", LIKE, "<", ">" and ORDER BY blind to case, as the host's other engines are. A
    // company made before keeps its rows; its column changes type once.
    db.Execute(QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext"));
    // udt_name gives the real type name, varchar before the change and citext after it. The schema
    // condition keeps a help1 table in another schema from being looked at instead.
    auto type = db.OpenRecordset(QStringLiteral(
        "SELECT udt_name FROM information_schema.columns WHERE table_schema = current_schema() AND table_name = 'help1' "
        "AND column_name = 'namealias'"));
    // A newly created table passes here too, because createTableSql declares the column as
    // VARCHAR(100); after the change that length limit no longer applies. The test spares later
    // runs an ALTER TABLE, which takes an exclusive lock.
    if (!type->EOF_() && type->Fields(0).toText() != u"citext")
        db.Execute(QStringLiteral("ALTER TABLE help1 ALTER COLUMN namealias TYPE citext"));
    // Created after the type change so that it is built at once with citext's case-blind order.
    db.Execute(list);
    // PostgreSQL uses an expression index only where a query contains the same expression, so
    // lower(namealias) must stay spelled as the queries have it.
    db.Execute(QStringLiteral("CREATE INDEX IF NOT EXISTS help1_lower ON help1 (lower(namealias))"));
    // The host's query services match these names as lower(namealias) LIKE lower(pattern), which a trigram
    // index serves for the stages that look inside the names.
    db.Execute(QStringLiteral("CREATE EXTENSION IF NOT EXISTS pg_trgm"));
    // Trigrams can serve a pattern that begins with a wildcard, which an ordinary index cannot. A
    // fragment of one or two letters inside a name yields no trigram and gains little from it.
    db.Execute(QStringLiteral("CREATE INDEX IF NOT EXISTS help1_trgm ON help1 USING gin (lower(namealias) gin_trgm_ops)"));
}

// Fills an empty company with one consistent set of masters, users and stock, plus a single sale.
// The year affects only that sale's number and date. The tables must exist, as the first statement
// reads master1.
void seedSampleCompany(dao::Database &db, qint16 year, const QString &companyName)
{
    auto rs = db.OpenRecordset(QStringLiteral("SELECT COUNT(*) AS n FROM master1"));
    // A single master is enough to count as filled, so a company in use is never mixed with sample
    // rows.
    if (rs->Fields(0).toLong() > 0)
        return;

    dao::Transaction<dao::Database> tx(db);

    // The values agree with rows added further down: the GST number begins with 07, the code given
    // to Delhi, and salestaxtype 1 equals the i6 of the sale types. Columns not named, such as
    // millionsformat, keep their defaults.
    insert(db, QStringLiteral("compinfo"),
           {QStringLiteral("compname"), QStringLiteral("guid"), QStringLiteral("gstno"), QStringLiteral("tdepid"),
            QStringLiteral("state"), QStringLiteral("comppincode"), QStringLiteral("country"), QStringLiteral("multigodown"),
            QStringLiteral("einvoicereq"), QStringLiteral("orderprocessing"), QStringLiteral("salestaxtype"),
            QStringLiteral("curdecimal"), QStringLiteral("qtydecimal"), QStringLiteral("pricedecimal"), QStringLiteral("datetype"),
            QStringLiteral("enableendoflist")},
           {q(companyName), q(QStringLiteral("6f1c2d3e-4a5b-4c6d-8e9f-0a1b2c3d4e5f")), q(QStringLiteral("07AABCS1429B1Z1")),
            q(QStringLiteral("TDEP-0001")), QString::number(SeedCode::StateDelhi), q(QStringLiteral("110001")),
            QStringLiteral("1"), QStringLiteral("TRUE"), QStringLiteral("FALSE"), QStringLiteral("TRUE"), QStringLiteral("1"),
            QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("TRUE")});

    // Users: one super user and one normal user.
    insert(db, QStringLiteral("hostusers"),
           {QStringLiteral("name"), QStringLiteral("superuser"), QStringLiteral("canmodifyvoucher"), QStringLiteral("admin"),
            QStringLiteral("adminconfig"), QStringLiteral("voucherconfig"), QStringLiteral("canreconcileledger"),
            QStringLiteral("executivename"), QStringLiteral("department")},
           {q(QStringLiteral("Admin")), QStringLiteral("TRUE"), QStringLiteral("TRUE"), QStringLiteral("TRUE"),
            QStringLiteral("TRUE"), QStringLiteral("TRUE"), QStringLiteral("TRUE"), q(QStringLiteral("Ravi Kumar")),
            q(QStringLiteral("Accounts"))});
    // The rights are spelled out as FALSE here, while the next user leaves them to the column
    // defaults with the same result.
    insert(db, QStringLiteral("hostusers"),
           {QStringLiteral("name"), QStringLiteral("superuser"), QStringLiteral("canmodifyvoucher"), QStringLiteral("admin"),
            QStringLiteral("adminconfig"), QStringLiteral("voucherconfig"), QStringLiteral("canreconcileledger"),
            QStringLiteral("executivename"), QStringLiteral("department")},
           {q(QStringLiteral("Clerk")), QStringLiteral("FALSE"), QStringLiteral("FALSE"), QStringLiteral("FALSE"),
            QStringLiteral("FALSE"), QStringLiteral("FALSE"), QStringLiteral("FALSE"), q(QString()), q(QStringLiteral("Sales"))});
    // A normal user tied to one voucher-series group.
    insert(db, QStringLiteral("hostusers"), {QStringLiteral("name"), QStringLiteral("department")},
           {q(QStringLiteral("Branch")), q(QStringLiteral("North"))});
    // The group's own master row is inserted only later on. This order works because the tables
    // have no foreign keys.
    insert(db, QStringLiteral("uservsgroups"), {QStringLiteral("username"), QStringLiteral("groupcode")},
           {q(QStringLiteral("Branch")), QString::number(SeedCode::NorthSeriesGroup)});

    // States with their two-digit GST codes (c1).
    const QList<std::pair<QString, QString>> states = {
        {QStringLiteral("Delhi"), QStringLiteral("07")},         {QStringLiteral("Haryana"), QStringLiteral("06")},
        {QStringLiteral("Uttar Pradesh"), QStringLiteral("09")}, {QStringLiteral("Maharashtra"), QStringLiteral("27")},
        {QStringLiteral("Gujarat"), QStringLiteral("24")},       {QStringLiteral("Karnataka"), QStringLiteral("29")},
        {QStringLiteral("Tamilnadu"), QStringLiteral("33")},     {QStringLiteral("West Bengal"), QStringLiteral("19")},
        {QStringLiteral("Rajasthan"), QStringLiteral("08")},     {QStringLiteral("Telangana"), QStringLiteral("36")},
    };
    // Codes are handed out in list order, so Delhi must stay first: compinfo.state already points
    // to StateDelhi. A new state belongs at the end, or the codes after it shift.
    qint32 code = SeedCode::StateDelhi;
    for (const auto &[name, tin] : states)
        master(db, code++, name, 56, 56, {QStringLiteral("c1")}, {q(tin)});

    // Account groups and accounts.
    const QStringList groups = {QStringLiteral("Sundry Debtors"), QStringLiteral("Sundry Creditors"),
                                QStringLiteral("Sales Account"), QStringLiteral("Purchase Account"),
                                QStringLiteral("Duties & Taxes"), QStringLiteral("Indirect Expenses"),
                                QStringLiteral("Bank Accounts"), QStringLiteral("Cash-in-hand")};
    // Gives the groups codes 10 to 17, from Sundry Debtors to Cash-in-hand. The accounts below
    // name their group by these numbers, for example Cash with 17, so reordering the groups would
    // move accounts to other groups.
    code = 10;
    for (const QString &g : groups)
        master(db, code++, g, 1, 202);
    const QList<std::pair<QString, qint32>> accounts = {
        {QStringLiteral("Cash"), 17},          {QStringLiteral("Sales"), 12},
        {QStringLiteral("Purchase"), 13},      {QStringLiteral("CGST"), 14},
        {QStringLiteral("SGST"), 14},          {QStringLiteral("IGST"), 14},
        {QStringLiteral("Amazon Receivable"), 10}, {QStringLiteral("Flipkart Receivable"), 10},
        {QStringLiteral("Shipping Charges"), 15},  {QStringLiteral("Marketplace Fees"), 15},
        {QStringLiteral("HDFC Bank"), 16},
    };
    // Numbers the accounts 20 to 30 in list order. Later rows use these codes as literals: 21 is
    // Sales, 23 CGST, 24 SGST, 25 IGST and 26 Amazon Receivable.
    code = 20;
    for (const auto &[name, group] : accounts)
        master(db, code++, name, 2, 1, {QStringLiteral("cm1")}, {QString::number(group)});

    // Units (master type 8 here), material centres, item groups, tax categories with their rates.
    master(db, 40, QStringLiteral("Pcs"), 8, 0);
    master(db, 41, QStringLiteral("Box"), 8, 0);
    master(db, 42, QStringLiteral("Kg"), 8, 0);
    // Material centres get a help1 row with rectype 10, whereas the units above pass 0 and so have
    // no row there.
    master(db, SeedCode::MainStore, QStringLiteral("Main Store"), 11, 10);
    master(db, 4, QStringLiteral("Mumbai Warehouse"), 11, 10);
    // The items below name their groups as 401 and 402, so the group codes used here have to match
    // those literals.
    master(db, SeedCode::DefaultItemGroup, QStringLiteral("General"), 5, 4);
    master(db, 402, QStringLiteral("Electronics"), 5, 4);
    const QList<std::tuple<qint32, QString, double>> taxes = {
        {801, QStringLiteral("GST 18%"), 18.0}, {802, QStringLiteral("GST 12%"), 12.0}, {803, QStringLiteral("GST 5%"), 5.0}};
    for (const auto &[c, name, rate] : taxes) {
        master(db, c, name, 25, 0, {QStringLiteral("i1")}, {QStringLiteral("0")});
        // d2 is the full rate and d1 half of it: 18 gives 9 and 18, and 5 gives 2.5 and 5.
        // QString::number always writes a decimal point, whatever the locale, which SQL requires.
        insert(db, QStringLiteral("mastersupport"), {QStringLiteral("mastercode"), QStringLiteral("d1"), QStringLiteral("d2")},
               {QString::number(c), QString::number(rate / 2), QString::number(rate)});
    }

    // Items: group, main unit, tax category, standard price.
    const QList<std::tuple<qint32, QString, qint32, qint32, double>> items = {
        {SeedCode::ItemTShirt, QStringLiteral("Cotton T-Shirt"), 401, 801, 499.0},
        {502, QStringLiteral("USB Cable"), 402, 801, 199.0},
        {503, QStringLiteral("Steel Bottle"), 401, 802, 349.0},
    };
    // USB Cable, for instance, is stored with group 402 in cm5, unit 40 (Pcs) in cm1, tax category
    // 801 in cm8 and price 199 in d9. QString::number keeps six significant digits of a double by
    // default, so a sample price must fit into that.
    for (const auto &[c, name, group, tax, price] : items)
        master(db, c, name, 6, 3,
               {QStringLiteral("cm5"), QStringLiteral("cm1"), QStringLiteral("cm8"), QStringLiteral("d9"), QStringLiteral("i27")},
               {QString::number(group), QStringLiteral("40"), QString::number(tax), QString::number(price), QStringLiteral("0")});

    // Sale types: i1 1 central, 0 local; i6 the company's sales-tax type; b25 e-commerce.
    master(db, 601, QStringLiteral("GST Local 18%"), 13, 0,
           {QStringLiteral("i1"), QStringLiteral("i6"), QStringLiteral("b25"), QStringLiteral("cm1"), QStringLiteral("cm4"), QStringLiteral("cm7")},
           {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("TRUE"), QStringLiteral("21"), QStringLiteral("23"), QStringLiteral("24")});
    // The central type names account 25, IGST, in both cm4 and cm7, while the local one splits the
    // tax between 23 and 24, CGST and SGST. Both post sales to account 21.
    master(db, 602, QStringLiteral("GST Central 18%"), 13, 0,
           {QStringLiteral("i1"), QStringLiteral("i6"), QStringLiteral("b25"), QStringLiteral("cm1"), QStringLiteral("cm4"), QStringLiteral("cm7")},
           {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("TRUE"), QStringLiteral("21"), QStringLiteral("25"), QStringLiteral("25")});

    // Voucher series "Main" for each voucher type the add-on posts (i1 = voucher type; c1 the series as the
    // user names it, which the types share), with the host's numbering row (rectype 6) and details row
    // (rectype 1). A master's name is unique among the series masters, as the host keeps it.
    const struct
    {
        // Ties the master to its two config rows, which carry it in l1.
        qint32 code;
        qint16 type;
        const char *typeName;
    } series[] = {{701, 9, "Sales"},      {702, 3, "Sales Return"}, {703, 12, "Sales Order"}, {704, 16, "Journal"},
                  {705, 17, "Debit Note"}, {706, 18, "Credit Note"}, {707, 2, "Purchase"}};
    for (const auto &[c, type, typeName] : series) {
        // The type name is added to keep the master names distinct: type 3 is stored as "Main
        // (Sales Return)" with "Main" in c1.
        master(db, c, QStringLiteral("Main (%1)").arg(QLatin1String(typeName)), 21, 0, {QStringLiteral("i1"), QStringLiteral("c1")},
               {QString::number(type), q(QStringLiteral("Main"))});
        // A series is found in config by rectype together with l1, the pair that createHostTables
        // indexes. The type column is not named and stays 0.
        insert(db, QStringLiteral("config"), {QStringLiteral("rectype"), QStringLiteral("l1"), QStringLiteral("i1")},
               {QStringLiteral("6"), QString::number(c), QStringLiteral("1")});
        insert(db, QStringLiteral("config"), {QStringLiteral("rectype"), QStringLiteral("l1"), QStringLiteral("i23")},
               {QStringLiteral("1"), QString::number(c), QStringLiteral("2")});
    }
    // The series group "North" holds the sales series.
    master(db, SeedCode::NorthSeriesGroup, QStringLiteral("North"), 51, 0);
    // Must name the same series that the list above creates for Sales, as no constraint checks the
    // link.
    insert(db, QStringLiteral("vsgroupseries"), {QStringLiteral("groupcode"), QStringLiteral("seriescode")},
           {QString::number(SeedCode::NorthSeriesGroup), QString::number(SeedCode::SalesSeries)});
    master(db, SeedCode::Executive, QStringLiteral("Ravi Kumar"), 33, 0);
    master(db, 950, QStringLiteral("Freight"), 9, 9, {QStringLiteral("i1"), QStringLiteral("i2")}, {QStringLiteral("1"), QStringLiteral("1")});

    // The host's grid limits.
    insert(db, QStringLiteral("config"),
           {QStringLiteral("rectype"), QStringLiteral("type"), QStringLiteral("i1"), QStringLiteral("i2"), QStringLiteral("i3"),
            QStringLiteral("i4"), QStringLiteral("i5"), QStringLiteral("i6"), QStringLiteral("i7"), QStringLiteral("i8")},
           {QStringLiteral("15"), QStringLiteral("0"), QStringLiteral("128"), QStringLiteral("128"), QStringLiteral("64"),
            QStringLiteral("16"), QStringLiteral("64"), QStringLiteral("64"), QStringLiteral("64"), QStringLiteral("256")});

    // ---- Aliases and inactive masters of the master lists: an alias (nameoralias 2) of an account and of an
    // item, an item's further alias (4), and masters whose status is not 0, which the lists leave out.
    const auto helpRow = [&](qint16 recType, qint32 masterCode, const QString &text, qint16 nameOrAlias, qint16 status) {
        // Unlike master(), this writes to help1 alone and lets the caller choose the kind of name
        // and the status, so it can add a further name to an existing master.
        insert(db, QStringLiteral("help1"),
               {QStringLiteral("rectype"), QStringLiteral("code"), QStringLiteral("namealias"), QStringLiteral("nameoralias"),
                QStringLiteral("status")},
               {QString::number(recType), QString::number(masterCode), q(text), QString::number(nameOrAlias),
                QString::number(status)});
    };
    helpRow(1, SeedCode::AmazonReceivable, QStringLiteral("AMZ Receivable"), 2, 0);
    helpRow(3, SeedCode::ItemTShirt, QStringLiteral("TS Cotton"), 2, 0);
    helpRow(3, SeedCode::ItemTShirt, QStringLiteral("Tee Cotton Round"), 4, 0);
    // Inserted directly because master() would add a help1 row with status 0 and so make the item
    // appear in the lists.
    insert(db, QStringLiteral("master1"), {QStringLiteral("code"), QStringLiteral("name"), QStringLiteral("mastertype"), QStringLiteral("cm1")},
           {QString::number(SeedCode::InactiveItem), q(QStringLiteral("Discontinued Mug")), QStringLiteral("6"), QStringLiteral("40")});
    // The item's only help1 row, holding its own name (1) with status 1.
    helpRow(3, SeedCode::InactiveItem, QStringLiteral("Discontinued Mug"), 1, 1);
    // Follows the same pattern for an account. Here cm1 is the account group, 15 being Indirect
    // Expenses, while in the item above 40 is the unit.
    insert(db, QStringLiteral("master1"), {QStringLiteral("code"), QStringLiteral("name"), QStringLiteral("mastertype"), QStringLiteral("cm1")},
           {QString::number(SeedCode::InactiveAccount), q(QStringLiteral("Old Suspense")), QStringLiteral("2"), QStringLiteral("15")});
    helpRow(1, SeedCode::InactiveAccount, QStringLiteral("Old Suspense"), 1, 1);

    // One sale of the year, so that each year's database holds rows of its own.
    const QString vchNo = q(QStringLiteral("SMP/%1/1").arg(year));
    // For 2025 the sale is numbered SMP/2025/1 and dated '2025-04-15 00:00:00'. The quotes are
    // already part of this string, so it is passed on without q.
    const QString date = QStringLiteral("'%1-04-15 00:00:00'").arg(year);
    // The amounts must fit the line below: 2 pieces at 499.5 make 999, and 18% tax brings that to
    // 1178.82. Type 9 is the sales voucher type of the series list, and 26 is Amazon Receivable.
    insert(db, QStringLiteral("tran1"),
           {QStringLiteral("vchcode"), QStringLiteral("vchtype"), QStringLiteral("date"), QStringLiteral("vchno"),
            QStringLiteral("vchamtbasecur"), QStringLiteral("vchsalepurcamt"), QStringLiteral("vchseriescode"), QStringLiteral("mastercode1")},
           {QStringLiteral("1"), QStringLiteral("9"), date, vchNo, QStringLiteral("1178.82"), QStringLiteral("999"),
            QString::number(SeedCode::SalesSeries), QStringLiteral("26")});
    // Quantity and value are negative because the goods leave the store: -2 pieces and -999, while
    // the price of 499.5 and the taxed total stay positive. The vchcode 1, date and number repeat
    // those of the head, and cm3 is the unit, 40 for Pcs.
    insert(db, QStringLiteral("tran2"),
           {QStringLiteral("vchcode"), QStringLiteral("vchtype"), QStringLiteral("rectype"), QStringLiteral("srno"),
            QStringLiteral("date"), QStringLiteral("vchno"), QStringLiteral("mastercode1"), QStringLiteral("mastercode2"),
            QStringLiteral("d1"), QStringLiteral("d2"), QStringLiteral("d5"), QStringLiteral("d6"), QStringLiteral("d8"),
            QStringLiteral("value1"), QStringLiteral("value3"), QStringLiteral("cm3")},
           {QStringLiteral("1"), QStringLiteral("9"), QStringLiteral("2"), QStringLiteral("1"), date, vchNo,
            QString::number(SeedCode::ItemTShirt), QString::number(SeedCode::MainStore), QStringLiteral("-2"),
            QStringLiteral("499.5"), QStringLiteral("1178.82"), QStringLiteral("499.5"), QStringLiteral("1"),
            QStringLiteral("-2"), QStringLiteral("-999"), QStringLiteral("40")});
    insert(db, QStringLiteral("tran4"), {QStringLiteral("mastercode1"), QStringLiteral("mastercode2"), QStringLiteral("d1"), QStringLiteral("d3")},
           {QString::number(SeedCode::ItemTShirt), QString::number(SeedCode::MainStore), QStringLiteral("100"), QStringLiteral("25000")});
    // Ends the single transaction that spans all the inserts. A new seed row has to go above this
    // line to be stored together with the others.
    tx.commit();
}

} // namespace vendora::standin
