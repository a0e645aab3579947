/*
 * Opens MariaDB and PostgreSQL databases through Qt's SQL drivers and presents them as Database
 * and Connection objects. One Session owns the named Qt connection; the two objects made by
 * openServerDatabase hold it jointly, so a transaction or reconnect through one also affects the
 * other. Result rows are copied into a Recordset, and driver failures go through raise, which
 * fills DBEngineErrors() before throwing. Creating, dropping and looking up databases first check
 * the name, then use a temporary Session on an administrative database.
 */
#include "platform/dao/server.h"

#include "runtime/text.h"

#include <QAtomicInt>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace vendora::dao {

namespace {

// An unset variable comes back as an empty string, so callers treat unset and empty alike.
QString env(const char *name)
{
    return qEnvironmentVariable(name);
}

// Qt keeps its connections in one registry for the whole process, and adding a name twice replaces
// the earlier connection. The counter keeps sessions apart: "vendora-dao-0", then "vendora-dao-1".
// Relaxed ordering is enough because only the number's uniqueness matters.
QString uniqueConnectionName()
{
    static QAtomicInt counter;
    return QStringLiteral("vendora-dao-%1").arg(counter.fetchAndAddRelaxed(1));
}

QString driverName(Kind kind)
{
    return kind == Kind::MySQL ? QStringLiteral("QMYSQL") : QStringLiteral("QPSQL");
}

// MySQL is judged by the error code alone. PostgreSQL is judged by SQLSTATE class 08 (connection
// exceptions) and, failing that, by the message text, so that a dropped link reported under
// another code or none is still recognised.
bool isLostLink(Kind kind, const QSqlError &e)
{
    const QString code = e.nativeErrorCode();
    if (kind == Kind::MySQL)
        return code == u"2006" || code == u"2013" || code == u"2055";
    if (code.startsWith(u"08"))
        return true;
    const QString t = e.databaseText() + e.driverText();
    return t.contains(u"server closed the connection", Qt::CaseInsensitive)
           || t.contains(u"no connection to the server", Qt::CaseInsensitive)
           || t.contains(u"terminating connection", Qt::CaseInsensitive);
}

// Turns a driver error into the engine's error list and the raised error. The state text in brackets
// lets callers recognise a lost link ("08S01") the way they do on an ODBC connection.
[[noreturn]] void raise(Kind kind, const QSqlError &e, const QString &source)
{
    EngineError err;
    const QString native = e.nativeErrorCode();
    // The lost-link test comes first so that it overrides the server's own code. Otherwise
    // PostgreSQL's five-character code is already an SQLSTATE and is kept, while a MySQL code such
    // as 1062 is not one and gets the general HY000.
    if (isLostLink(kind, e))
        err.SqlState = QStringLiteral("08S01");
    else if (kind == Kind::PostgreSQL && native.size() == 5)
        err.SqlState = native;
    else
        err.SqlState = QStringLiteral("HY000");
    bool numeric = false;
    const int n = native.toInt(&numeric);
    // "1062" gives Number 1062, but a PostgreSQL code with letters, such as "42P01", does not
    // convert and falls back to OdbcCallFailed. The thrown error below carries OdbcCallFailed in
    // either case, so the server's own number is found only in the error list.
    err.Number = numeric ? n : ErrorNumber::OdbcCallFailed;
    QString textOf = e.databaseText().trimmed();
    if (textOf.isEmpty())
        textOf = e.driverText().trimmed();
    // Both values go into one arg call, so a "%1" or "%2" inside the server's message is left as
    // text and not substituted.
    err.Description = QStringLiteral("[%1] %2").arg(err.SqlState, textOf);
    err.Source = source;
    // The list is filled before the throw so that a handler can already read the details when it
    // catches the error.
    DBEngineErrors().Set({err});
    throw RuntimeError(ErrorNumber::OdbcCallFailed, source, err.Description);
}

// Maps a catalogue type name to a field type; the first match wins. The "char" test takes
// "varchar", "character varying" and "char" together, and the "text" ending takes "longtext" and
// "mediumtext" as well as "text". A type that matches nothing, such as "uuid" or "json", becomes
// Memo.
int typeFromCatalogue(Kind kind, QString dataType, const QString &columnType)
{
    dataType = dataType.toLower();
    if (dataType.contains(u"char"))
        return FieldType::Text;
    if (dataType == u"text" || dataType.endsWith(u"text"))
        return FieldType::Memo;
    if (dataType == u"integer" || dataType == u"int" || dataType == u"bigint" || dataType == u"mediumint")
        return FieldType::Long;
    if (dataType == u"smallint")
        return FieldType::Integer;
    // MySQL's data_type leaves out the display width, so the full column type is needed:
    // "tinyint(1)" is the usual way to declare a Boolean there, while "tinyint(4)" stays a Byte.
    if (dataType == u"tinyint")
        return kind == Kind::MySQL && columnType.startsWith(u"tinyint(1)") ? FieldType::Boolean : FieldType::Byte;
    if (dataType == u"double precision" || dataType == u"double")
        return FieldType::Double;
    if (dataType == u"real" || dataType == u"float")
        return FieldType::Single;
    if (dataType == u"numeric" || dataType == u"decimal" || dataType == u"money")
        return FieldType::Currency;
    if (dataType == u"boolean" || dataType == u"bit")
        return FieldType::Boolean;
    if (dataType.startsWith(u"timestamp") || dataType == u"date" || dataType == u"datetime" || dataType == u"time")
        return FieldType::Date;
    return FieldType::Memo;
}

// One server session, shared by a database object and its connection object.
class Session
{
public:
    Session(const ServerAddress &address, const QString &dbName)
        : m_address(address), m_dbName(dbName), m_name(uniqueConnectionName())
    {
        open();
    }

    ~Session()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }

    Kind kind() const { return m_address.kind; }
    const QString &dbName() const { return m_dbName; }

    // Builds an ODBC-style description of the session, without the password. Host db1, port 5432,
    // database shop and user ann on PostgreSQL give
    // "ODBC;DRIVER={PostgreSQL};SERVER=db1;PORT=5432;DATABASE=shop;UID=ann;". A socket path takes
    // the SERVER place, and the port is then left out, as it is when it is 0.
    QString connectString() const
    {
        const QString driver = m_address.kind == Kind::MySQL ? QStringLiteral("{MariaDB}") : QStringLiteral("{PostgreSQL}");
        QString server = m_address.socket.isEmpty() ? m_address.host : m_address.socket;
        QString s = QStringLiteral("ODBC;DRIVER=%1;SERVER=%2;").arg(driver, server);
        if (m_address.port > 0 && m_address.socket.isEmpty())
            s += QStringLiteral("PORT=%1;").arg(m_address.port);
        s += QStringLiteral("DATABASE=%1;UID=%2;").arg(m_dbName, m_address.user);
        return s;
    }

    void execute(const QString &sql, const QString &source)
    {
        requireOpen(source);
        QSqlQuery q(database());
        if (!q.exec(sql))
            raise(kind(), q.lastError(), source);
    }

    // Reads the whole result into memory before returning, so the Recordset depends on neither the
    // QSqlQuery nor the link and stays usable after a reconnect. Memory use grows with the size of
    // the result.
    RecordsetPtr query(const QString &sql, const QString &source)
    {
        requireOpen(source);
        QSqlQuery q(database());
        // This has to be set before exec to take effect. The rows are read once from first to
        // last, so the driver need not keep a scrollable copy.
        q.setForwardOnly(true);
        if (!q.exec(sql))
            raise(kind(), q.lastError(), source);
        QStringList names;
        // Column names come from the query's record and not from a row, so an empty result still
        // has its columns.
        const QSqlRecord rec = q.record();
        for (int i = 0; i < rec.count(); ++i)
            names << rec.fieldName(i);
        QList<QVariantList> rows;
        while (q.next()) {
            QVariantList row;
            row.reserve(rec.count());
            for (int i = 0; i < rec.count(); ++i)
                row << q.value(i);
            rows << row;
        }
        return std::make_shared<Recordset>(names, rows);
    }

    // Transactions belong to the session, so one begun through the Database object can be
    // committed or rolled back through its Connection object. No nesting depth is counted here;
    // each call goes straight to the driver.
    void begin(const QString &source)
    {
        QSqlDatabase db = database();
        if (!db.transaction())
            raise(kind(), db.lastError(), source);
    }
    void commit(const QString &source)
    {
        QSqlDatabase db = database();
        if (!db.commit())
            raise(kind(), db.lastError(), source);
    }
    void rollback(const QString &source)
    {
        QSqlDatabase db = database();
        if (!db.rollback())
            raise(kind(), db.lastError(), source);
    }

    // Opens the session again after the server dropped it (the host's reconnect).
    void reopen()
    {
        {
            QSqlDatabase db = database();
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
        open();
    }

private:
    // The false argument stops Qt from opening a closed connection by itself. An implicit open
    // would skip the SET statements in open() and hide a lost link from requireOpen.
    QSqlDatabase database() const { return QSqlDatabase::database(m_name, false); }

    // A driver that lost its server closes the session; the next statement then reports the lost link.
    void requireOpen(const QString &source)
    {
        if (database().isOpen())
            return;
        // Has the same shape as a lost link reported by raise, so callers can test for "08S01"
        // whether the break is noticed during a statement or before the next one.
        EngineError err{ErrorNumber::OdbcCallFailed,
                        QStringLiteral("[08S01] Communication link failure: the connection to the server is closed"),
                        source, QStringLiteral("08S01")};
        DBEngineErrors().Set({err});
        throw RuntimeError(ErrorNumber::OdbcCallFailed, source, err.Description);
    }

    // Registers the connection, opens it and applies the session settings. The address and options
    // must be set before db.open(), since the driver reads them there; the SET statements need the
    // open link, as execute checks for it.
    void open()
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(driverName(m_address.kind), m_name);
        db.setDatabaseName(m_dbName);
        db.setUserName(m_address.user);
        db.setPassword(m_address.password);
        // The socket is used only for MySQL and wins over a host when both are set. A port of 0 is
        // not passed on, which leaves the driver's default in force.
        if (m_address.kind == Kind::MySQL && !m_address.socket.isEmpty()) {
            db.setConnectOptions(QStringLiteral("UNIX_SOCKET=%1").arg(m_address.socket));
        } else {
            db.setHostName(m_address.host);
            if (m_address.port > 0)
                db.setPort(m_address.port);
        }
        if (!db.open())
            raise(m_address.kind, db.lastError(), QStringLiteral("DAO.Connection"));
        if (m_address.kind == Kind::MySQL) {
            // Backslashes in text literals are data, never escapes: quoting then only doubles quotes.
            execute(QStringLiteral("SET SESSION sql_mode = CONCAT(@@SESSION.sql_mode, ',NO_BACKSLASH_ESCAPES')"),
                    QStringLiteral("DAO.Connection"));
            // utf8mb4 is MySQL's full UTF-8; its older three-byte character set cannot hold
            // characters such as emoji.
            execute(QStringLiteral("SET NAMES utf8mb4"), QStringLiteral("DAO.Connection"));
        } else {
            // The same on PostgreSQL: standard strings are its default, but a server or database setting
            // may turn them off, and then a value ending in a backslash would run on past its closing quote.
            execute(QStringLiteral("SET standard_conforming_strings = on"), QStringLiteral("DAO.Connection"));
            // The server's notices (a table that exists already, say) are of no use to anyone here: the
            // driver would only print them on the terminal.
            execute(QStringLiteral("SET client_min_messages = warning"), QStringLiteral("DAO.Connection"));
        }
    }

    ServerAddress m_address;
    QString m_dbName;
    QString m_name;
};

class ServerTableDefs : public TableDefs
{
public:
    explicit ServerTableDefs(std::shared_ptr<Session> session) : m_session(std::move(session)) {}

    // Rebuilds the list from two catalogue queries, columns first and then indexes, because index
    // rows attach to tables the first pass created. The list is cleared before the queries run, so
    // a failure leaves it empty or partly filled, and pointers to earlier definitions are no
    // longer valid.
    void Refresh() override
    {
        m_defs.clear();
        const QString src = QStringLiteral("DAO.TableDefs");
        const bool my = m_session->kind() == Kind::MySQL;
        // Both variants return eight columns in the same positions, as the loop reads them by
        // number. Positions 6 and 7 differ in meaning: full column type and extra on MySQL,
        // underlying type name and identity flag on PostgreSQL. Views are left out, and the sort
        // puts fields in their column order.
        auto cols = m_session->query(
            my ? QStringLiteral("SELECT c.table_name, c.column_name, c.data_type, c.character_maximum_length, "
                                "c.is_nullable, c.column_default, c.column_type, c.extra "
                                "FROM information_schema.columns c JOIN information_schema.tables t "
                                "ON t.table_schema = c.table_schema AND t.table_name = c.table_name "
                                "WHERE c.table_schema = DATABASE() AND t.table_type = 'BASE TABLE' "
                                "ORDER BY c.table_name, c.ordinal_position")
               : QStringLiteral("SELECT c.table_name, c.column_name, c.data_type, c.character_maximum_length, "
                                "c.is_nullable, c.column_default, c.udt_name, c.is_identity "
                                "FROM information_schema.columns c JOIN information_schema.tables t "
                                "ON t.table_schema = c.table_schema AND t.table_name = c.table_name "
                                "WHERE c.table_schema = current_schema() AND t.table_type = 'BASE TABLE' "
                                "ORDER BY c.table_name, c.ordinal_position"),
            src);
        for (const QVariantList &r : cols->rows()) {
            const QString table = r.at(0).toString();
            TableDef *t = findMutable(table);
            if (!t) {
                m_defs.append(TableDef{table, 0, {}, {}});
                // This pointer into the list holds only until the next append, so it is looked up
                // again for each row.
                t = &m_defs.last();
            }
            FieldDef f;
            f.Name = r.at(1).toString();
            f.Type = typeFromCatalogue(m_session->kind(), r.at(2).toString(), r.at(6).toString());
            // Types without a character length have null here and get 0; a varchar(50) gets 50.
            f.Size = r.at(3).isNull() ? 0 : r.at(3).toInt();
            f.Required = r.at(4).toString() == u"NO";
            f.DefaultValue = r.at(5).isNull() ? QString() : r.at(5).toString();
            const QString extra = r.at(7).toString();
            // Three signs of a server-generated number: MySQL's extra text, PostgreSQL's identity
            // flag, and a default such as "nextval('orders_id_seq'::regclass)", which is how a
            // serial column appears.
            if ((my && extra.contains(u"auto_increment")) || (!my && extra == u"YES")
                || f.DefaultValue.startsWith(u"nextval("))
                f.Attributes |= FieldAttr::AutoIncrement;
            f.AllowZeroLength = f.Type == FieldType::Text || f.Type == FieldType::Memo;
            t->Fields.append(f);
        }
        // One row per index column, in key order. On PostgreSQL, WITH ORDINALITY counts from 1 but
        // indoption from 0, hence ord - 1, and its lowest bit marks a descending column.
        // Expression entries have attribute number 0, match no pg_attribute row and drop out.
        auto idx = m_session->query(
            my ? QStringLiteral("SELECT table_name, index_name, non_unique, column_name, collation "
                                "FROM information_schema.statistics WHERE table_schema = DATABASE() "
                                "ORDER BY table_name, index_name, seq_in_index")
               : QStringLiteral("SELECT t.relname, i.relname, ix.indisunique, a.attname, "
                                "(ix.indoption[k.ord - 1] & 1), ix.indisprimary "
                                "FROM pg_index ix JOIN pg_class t ON t.oid = ix.indrelid "
                                "JOIN pg_class i ON i.oid = ix.indexrelid "
                                "JOIN pg_namespace n ON n.oid = t.relnamespace "
                                "CROSS JOIN LATERAL unnest(ix.indkey) WITH ORDINALITY AS k(attnum, ord) "
                                "JOIN pg_attribute a ON a.attrelid = t.oid AND a.attnum = k.attnum "
                                "WHERE n.nspname = current_schema() ORDER BY t.relname, i.relname, k.ord"),
            src);
        for (const QVariantList &r : idx->rows()) {
            TableDef *t = findMutable(r.at(0).toString());
            // The index query is not limited to base tables, so an index on a materialized view,
            // for example, finds no table here.
            if (!t)
                continue;
            const QString name = r.at(1).toString();
            IndexDef *index = nullptr;
            for (IndexDef &i : t->Indexes)
                if (i.Name == name)
                    index = &i;
            // The first row of an index creates it and later rows only add fields. An index on
            // (customer, day DESC) arrives as two rows and ends as one IndexDef with two fields,
            // the second marked Descending.
            if (!index) {
                IndexDef d;
                d.Name = name;
                if (my) {
                    // MySQL reports the opposite sense, non_unique, so 0 means unique. Its primary
                    // key index always bears the name PRIMARY.
                    d.Unique = r.at(2).toInt() == 0;
                    d.Primary = name == u"PRIMARY";
                } else {
                    d.Unique = r.at(2).toBool();
                    // Only the PostgreSQL query has a sixth column; reading position 5 on a MySQL
                    // row would run past its end.
                    d.Primary = r.at(5).toBool();
                }
                t->Indexes.append(d);
                index = &t->Indexes.last();
            }
            IndexField f;
            f.Name = r.at(3).toString();
            // MySQL marks a descending column with "D" in collation; PostgreSQL sends the bit
            // taken from indoption, 0 or 1.
            const bool desc = my ? r.at(4).toString() == u"D" : r.at(4).toInt() != 0;
            f.Attributes = desc ? IndexFieldAttr::Descending : 0;
            index->Fields.append(f);
        }
    }

private:
    std::shared_ptr<Session> m_session;
};

class ServerDatabaseObject : public Database
{
public:
    explicit ServerDatabaseObject(std::shared_ptr<Session> session)
        : m_session(session), m_defs(std::move(session))
    {
    }

    QString Name() const override { return m_session->dbName(); }
    Kind kind() const override { return m_session->kind(); }
    void Execute(const QString &sql) override { m_session->execute(sql, source()); }
    RecordsetPtr OpenRecordset(const QString &sql) override { return m_session->query(sql, source()); }
    // Queries the catalogue again on each call, so tables just created or altered show up. The
    // same object is returned each time, so a later call also rebuilds the list behind a reference
    // obtained earlier; a loop is cheaper if it keeps one reference.
    TableDefs &tableDefs() override
    {
        m_defs.Refresh();
        return m_defs;
    }
    void BeginTrans() override { m_session->begin(source()); }
    void CommitTrans() override { m_session->commit(source()); }
    void Rollback() override { m_session->rollback(source()); }

    // Lets reconnectServerDatabase reach the shared session.
    Session &session() { return *m_session; }

private:
    static QString source() { return QStringLiteral("DAO.Database"); }
    // Must stay declared before m_defs: members are initialised in this order, and the constructor
    // copies the pointer here before moving it into m_defs. Reversed, m_session would be null.
    std::shared_ptr<Session> m_session;
    ServerTableDefs m_defs;
};

// Runs on the same session as the Database object; its errors name "DAO.Connection" as their
// source instead of "DAO.Database".
class ServerConnectionObject : public Connection
{
public:
    explicit ServerConnectionObject(std::shared_ptr<Session> session) : m_session(std::move(session)) {}

    QString Connect() const override { return m_session->connectString(); }
    void Execute(const QString &sql) override { m_session->execute(sql, source()); }
    RecordsetPtr OpenRecordset(const QString &sql) override { return m_session->query(sql, source()); }
    void BeginTrans() override { m_session->begin(source()); }
    void CommitTrans() override { m_session->commit(source()); }
    void Rollback() override { m_session->rollback(source()); }

private:
    static QString source() { return QStringLiteral("DAO.Connection"); }
    std::shared_ptr<Session> m_session;
};

// A PostgreSQL session must be connected to some database and cannot drop the one it is in, so the
// standard "postgres" database serves. MySQL accepts a session with no database chosen.
QString adminDatabase(Kind kind)
{
    return kind == Kind::MySQL ? QString() : QStringLiteral("postgres");
}

// Called before a name is placed unquoted in a statement, and before the administrative session is
// opened, so a refused name costs no connection.
void requirePlain(const QString &name)
{
    if (!isPlainIdentifier(name))
        throw RuntimeError(ErrorNumber::InvalidProcedureCall, QStringLiteral("DAO"),
                           QStringLiteral("Not a plain database name: %1").arg(name));
}

} // namespace

bool isPlainIdentifier(const QString &name)
{
    // One letter or underscore and up to 62 more characters make 63 at most, the length PostgreSQL
    // keeps of a name by default. "shop_2" passes; "2shop" and "my-shop" do not.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,62}$"));
    return re.match(name).hasMatch();
}

// The result is reset first, so nothing of an earlier address remains. An unset or non-numeric
// port becomes 0, which open() takes as the driver's default. On failure, the fields read so far
// stay in out; on success, missing is left untouched.
bool ServerAddress::fromEnvironment(Kind kind, ServerAddress &out, QString &missing)
{
    out = ServerAddress();
    out.kind = kind;
    if (kind == Kind::MySQL) {
        out.socket = env("VENDORA_MYSQL_SOCKET");
        out.host = env("VENDORA_MYSQL_HOST");
        out.port = env("VENDORA_MYSQL_PORT").toInt();
        out.user = env("VENDORA_MYSQL_USER");
        out.password = env("VENDORA_MYSQL_PASSWORD");
        if (out.socket.isEmpty() && out.host.isEmpty()) {
            missing = QStringLiteral("VENDORA_MYSQL_SOCKET or VENDORA_MYSQL_HOST");
            return false;
        }
        if (out.user.isEmpty())
            out.user = QStringLiteral("root");
        return true;
    }
    out.host = env("VENDORA_PG_HOST");
    out.port = env("VENDORA_PG_PORT").toInt();
    out.user = env("VENDORA_PG_USER");
    out.password = env("VENDORA_PG_PASSWORD");
    if (out.host.isEmpty()) {
        missing = QStringLiteral("VENDORA_PG_HOST");
        return false;
    }
    if (out.user.isEmpty())
        out.user = QStringLiteral("postgres");
    return true;
}

QString ServerAddress::describe() const
{
    const QString engine = kind == Kind::MySQL ? QStringLiteral("MariaDB") : QStringLiteral("PostgreSQL");
    // An unset port shows as 0, as in "PostgreSQL at db1:0 as postgres".
    const QString where = socket.isEmpty() ? QStringLiteral("%1:%2").arg(host).arg(port) : socket;
    return QStringLiteral("%1 at %2 as %3").arg(engine, where, user);
}

ServerDatabase openServerDatabase(const ServerAddress &address, const QString &dbName)
{
    // The Session constructor connects and throws on failure, so a returned pair starts with an
    // open link. The link closes when the last object sharing the session is released.
    auto session = std::make_shared<Session>(address, dbName);
    return {std::make_shared<ServerDatabaseObject>(session), std::make_shared<ServerConnectionObject>(session)};
}

// False means only that the object is of another type; a failed reconnect throws from reopen()
// instead.
bool reconnectServerDatabase(Database &database)
{
    auto *server = dynamic_cast<ServerDatabaseObject *>(&database);
    if (!server)
        return false;
    server->session().reopen();
    return true;
}

void createServerDatabase(const ServerAddress &address, const QString &dbName)
{
    requirePlain(dbName);
    Session admin(address, adminDatabase(address.kind));
    if (address.kind == Kind::MySQL)
        admin.execute(QStringLiteral("CREATE DATABASE %1 CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci").arg(dbName),
                      QStringLiteral("DAO"));
    else
        admin.execute(QStringLiteral("CREATE DATABASE %1 ENCODING 'UTF8' TEMPLATE template0").arg(dbName),
                      QStringLiteral("DAO"));
}

void dropServerDatabase(const ServerAddress &address, const QString &dbName)
{
    requirePlain(dbName);
    Session admin(address, adminDatabase(address.kind));
    if (address.kind == Kind::MySQL)
        admin.execute(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(dbName), QStringLiteral("DAO"));
    else
        admin.execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(dbName), QStringLiteral("DAO"));
}

bool serverDatabaseExists(const ServerAddress &address, const QString &dbName)
{
    requirePlain(dbName);
    Session admin(address, adminDatabase(address.kind));
    // Follows PostgreSQL's folding of unquoted names: "Shop" was created as shop and is looked up
    // that way. On MySQL, which may keep the case, the stored name is lowered too, so the
    // comparison ignores case on both.
    const QString lower = dbName.toLower();
    auto rs = admin.query(address.kind == Kind::MySQL
                              ? QStringLiteral("SELECT 1 FROM information_schema.schemata WHERE LOWER(schema_name) = '%1'").arg(lower)
                              : QStringLiteral("SELECT 1 FROM pg_database WHERE datname = '%1'").arg(lower),
                          QStringLiteral("DAO"));
    return rs->RecordCount() > 0;
}

} // namespace vendora::dao
