#pragma once

#include "platform/dao/dao.h"

#include <QDateTime>
#include <QString>

// The host's SQL flavour on PostgreSQL and MariaDB.
//
// The add-on writes the statements it hands to the host's query services (and those it runs on the report
// database) in the host's Access/SQL Server-like flavour: "select top 1 ...", "[external]", "DELETE * FROM",
// "IIF(c, a, b)", "UCASE(x)", LIKE patterns with one-character bracket classes ("[[]", "[#]", "[%]"). The
// stand-in host translates them for the engine here. The translation works on tokens: text literals ('...'
// with doubled quotes), quoted identifiers ("..." and `...`) and comments are never looked into, except
// that a literal right after LIKE is read as a pattern. Native statements (catalogue reads, "Fetch First n
// Rows Only", ILIKE, backquoted aliases) pass through, and translating a translated text changes nothing.
// A statement in PostgreSQL's own form (one with ILIKE or FETCH FIRST, as the master lists write them for a
// PostgreSQL company) keeps its patterns as written: they escape with the backslash, and a bracket in them
// is a bracket; the translation only adds the explicit ESCAPE '\' that MariaDB needs.
//
// The host's literals, made by its library members and left as they are by the translation:
// - dates (Datestr, DateQryStr): 'yyyy-mm-dd', the date part only; date-times: 'yyyy-mm-dd hh:mm:ss';
// - Booleans (Bool2IntQry): TRUE and FALSE, which PostgreSQL reads as its BOOLEAN and MariaDB as 1 and 0,
//   the values of its TINYINT(1) Boolean columns.
namespace vendora::standin {

// The statement for the engine of the kind. Kinds 3 (PostgreSQL) and 4 (MySQL/MariaDB) are translated; the
// host's own kinds (1, 2) get the text unchanged. Raises RuntimeError (InvalidProcedureCall) for a statement
// the translation cannot read: an unterminated literal or bracket, an unbalanced IIF, an IIF without three
// arguments, TOP without a row count, TOP PERCENT or WITH TIES, TOP over a UNION, a '#' that is not a date.
QString translateHostSql(const QString &sql, dao::Kind kind);

// The text as a literal: quoted, with its quotes doubled. That is the whole of the quoting: both engines
// treat backslashes in literals as data (the database sessions set standard strings on PostgreSQL and
// NO_BACKSLASH_ESCAPES on MariaDB).
QString hostTextLiteral(const QString &text);
// 'yyyy-mm-dd' of the date (its time is dropped); an invalid date gives the zero date's literal.
QString hostDateLiteral(const QDateTime &date);
// 'yyyy-mm-dd hh:mm:ss'; an invalid date gives the zero date's literal.
QString hostDateTimeLiteral(const QDateTime &dateTime);
// TRUE or FALSE.
QString hostBoolLiteral(bool value);

} // namespace vendora::standin
