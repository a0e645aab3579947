#include "tavo/sql_translator.h"

#include "runtime/number_text.h"
#include "runtime/runtime_error.h"
#include "runtime/text.h"

#include <QList>
#include <QRegularExpression>

#include <optional>

namespace vendora::standin {

namespace {

const QString kSource = QStringLiteral("SqlTranslator");

[[noreturn]] void fail(const QString &what, const QString &sql)
{
    throw RuntimeError(ErrorNumber::InvalidProcedureCall, kSource,
                       QStringLiteral("Cannot translate the statement (%1): %2").arg(what, sql));
}

// What differs between the engines. Everything the translation does per kind is read from here.
struct Dialect
{
    QChar identOpen;
    QChar identClose;
    // Tables and columns are created unquoted, so PostgreSQL keeps them in lower case; a quoted name has
    // to be written that way to find them.
    bool foldIdentifiers;
    // SQL Server and Access compare LIKE patterns without regard to case. MariaDB's _ci collations do the
    // same; PostgreSQL needs ILIKE. MariaDB has no ILIKE, so a native one becomes LIKE there.
    QString likeWord;
    // Functions of the host's flavour and their names on this engine (called with the same arguments).
    QList<QPair<QString, QString>> functions;
    // Access's Date() (today): a keyword without parentheses on both engines.
    QString today;
    // Statements in PostgreSQL's own form match a column without regard to case as lower(column) against
    // lower(pattern): the same rows in the same order, and a form that a trigram index on lower(column)
    // serves (no index serves ILIKE on citext).
    bool lowerCaseBlindMatch = false;
};

const QList<QPair<QString, QString>> kCommonFunctions = {
    {QStringLiteral("UCASE"), QStringLiteral("UPPER")},
    {QStringLiteral("LCASE"), QStringLiteral("LOWER")},
    {QStringLiteral("LEN"), QStringLiteral("CHAR_LENGTH")},
    {QStringLiteral("MID"), QStringLiteral("SUBSTRING")},
};

const Dialect &dialectOf(dao::Kind kind)
{
    static const Dialect postgres{QLatin1Char('"'), QLatin1Char('"'), true, QStringLiteral("ILIKE"), kCommonFunctions,
                                  QStringLiteral("CURRENT_DATE"), true};
    static const Dialect mariadb{QLatin1Char('`'), QLatin1Char('`'), false, QStringLiteral("LIKE"), kCommonFunctions,
                                 QStringLiteral("CURRENT_DATE")};
    return kind == dao::Kind::PostgreSQL ? postgres : mariadb;
}

enum class Tok { Space, Word, Number, Literal, Quoted, Comment, Punct };

struct Token
{
    Tok type;
    QString text; // as it goes to the engine
};

using Tokens = QList<Token>;

bool isWordStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); }
bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

bool allDigits(const QString &s)
{
    for (QChar c : s)
        if (!isDigit(c))
            return false;
    return !s.isEmpty();
}

// Access's #date# literals: #m/d/yyyy#, #m/d/yyyy h:mm[:ss]#, #yyyy-mm-dd[ hh:mm[:ss]]#.
std::optional<QString> hashDate(const QString &inner)
{
    static const QRegularExpression us(
        QStringLiteral("^\\s*(\\d{1,2})/(\\d{1,2})/(\\d{4})(?:\\s+(\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?\\s*$"));
    static const QRegularExpression iso(
        QStringLiteral("^\\s*(\\d{4})-(\\d{1,2})-(\\d{1,2})(?:\\s+(\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?\\s*$"));
    int y = 0, m = 0, d = 0;
    QRegularExpressionMatch match = us.match(inner);
    if (match.hasMatch()) {
        m = match.captured(1).toInt();
        d = match.captured(2).toInt();
        y = match.captured(3).toInt();
    } else {
        match = iso.match(inner);
        if (!match.hasMatch())
            return std::nullopt;
        y = match.captured(1).toInt();
        m = match.captured(2).toInt();
        d = match.captured(3).toInt();
    }
    const QDate date(y, m, d);
    if (!date.isValid())
        return std::nullopt;
    if (match.captured(4).isEmpty())
        return hostDateLiteral(QDateTime(date, QTime(0, 0)));
    const QTime time(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt());
    if (!time.isValid())
        return std::nullopt;
    return hostDateTimeLiteral(QDateTime(date, time));
}

QString quoteIdentifier(const QString &name, const Dialect &d)
{
    QString inner = d.foldIdentifiers ? name.toLower() : name;
    inner.replace(d.identClose, QString(2, d.identClose));
    return d.identOpen + inner + d.identClose;
}

// Splits the statement into tokens. Bracketed names and #dates# are turned into the engine's forms here,
// because what is inside them is not SQL.
Tokens tokenize(const QString &sql, const Dialect &d)
{
    Tokens out;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    auto closeQuoted = [&](QChar q, qsizetype from) -> qsizetype {
        // Returns the index after the closing quote; a doubled quote is part of the text.
        qsizetype j = from + 1;
        while (j < n) {
            if (sql[j] == q) {
                if (j + 1 < n && sql[j + 1] == q) {
                    j += 2;
                    continue;
                }
                return j + 1;
            }
            ++j;
        }
        return -1;
    };
    while (i < n) {
        const QChar c = sql[i];
        qsizetype j = i + 1;
        if (c.isSpace()) {
            while (j < n && sql[j].isSpace())
                ++j;
            out.append({Tok::Space, sql.mid(i, j - i)});
        } else if (c == QLatin1Char('\'')) {
            j = closeQuoted(c, i);
            if (j < 0)
                fail(QStringLiteral("unterminated text literal"), sql);
            out.append({Tok::Literal, sql.mid(i, j - i)});
        } else if (c == QLatin1Char('"') || c == QLatin1Char('`')) {
            j = closeQuoted(c, i);
            if (j < 0)
                fail(QStringLiteral("unterminated quoted name"), sql);
            out.append({Tok::Quoted, sql.mid(i, j - i)});
        } else if (c == QLatin1Char('[')) {
            j = sql.indexOf(QLatin1Char(']'), i + 1);
            if (j < 0)
                fail(QStringLiteral("unterminated bracketed name"), sql);
            out.append({Tok::Quoted, quoteIdentifier(sql.mid(i + 1, j - i - 1), d)});
            ++j;
        } else if (c == QLatin1Char('#')) {
            // Outside a literal '#' only begins an Access date; MariaDB would read it as the start of a
            // comment and drop the rest of the statement, so anything else is refused.
            j = sql.indexOf(QLatin1Char('#'), i + 1);
            const std::optional<QString> literal = j < 0 ? std::nullopt : hashDate(sql.mid(i + 1, j - i - 1));
            if (!literal)
                fail(QStringLiteral("'#' outside a date literal"), sql);
            out.append({Tok::Literal, *literal});
            ++j;
        } else if (c == QLatin1Char('-') && j < n && sql[j] == QLatin1Char('-')) {
            j = sql.indexOf(QLatin1Char('\n'), i);
            j = j < 0 ? n : j;
            out.append({Tok::Comment, sql.mid(i, j - i)});
        } else if (c == QLatin1Char('/') && j < n && sql[j] == QLatin1Char('*')) {
            j = sql.indexOf(QStringLiteral("*/"), i + 2);
            j = j < 0 ? n : j + 2;
            out.append({Tok::Comment, sql.mid(i, j - i)});
        } else if (isWordStart(c)) {
            while (j < n && isWordChar(sql[j]))
                ++j;
            out.append({Tok::Word, sql.mid(i, j - i)});
        } else if (isDigit(c) || (c == QLatin1Char('.') && j < n && isDigit(sql[j]))) {
            while (j < n && (isDigit(sql[j]) || sql[j] == QLatin1Char('.')))
                ++j;
            if (j < n && (sql[j] == QLatin1Char('e') || sql[j] == QLatin1Char('E'))) {
                qsizetype k = j + 1;
                if (k < n && (sql[k] == QLatin1Char('+') || sql[k] == QLatin1Char('-')))
                    ++k;
                if (k < n && isDigit(sql[k])) {
                    j = k;
                    while (j < n && isDigit(sql[j]))
                        ++j;
                }
            }
            out.append({Tok::Number, sql.mid(i, j - i)});
        } else {
            out.append({Tok::Punct, QString(c)});
        }
        i = j;
    }
    return out;
}

bool isWord(const Tokens &t, qsizetype i, const char *word)
{
    return i >= 0 && i < t.size() && t[i].type == Tok::Word && t[i].text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

bool isPunct(const Tokens &t, qsizetype i, char c)
{
    return i >= 0 && i < t.size() && t[i].type == Tok::Punct && t[i].text == QLatin1Char(c);
}

// The next token that is neither blank nor a comment, or t.size().
qsizetype next(const Tokens &t, qsizetype i)
{
    ++i;
    while (i < t.size() && (t[i].type == Tok::Space || t[i].type == Tok::Comment))
        ++i;
    return i;
}

// The previous token that is neither blank nor a comment, or -1.
qsizetype previous(const Tokens &t, qsizetype i)
{
    --i;
    while (i >= 0 && (t[i].type == Tok::Space || t[i].type == Tok::Comment))
        --i;
    return i;
}

// The ')' that closes the '(' at open; fails when there is none.
qsizetype matchingParen(const Tokens &t, qsizetype open, const QString &sql)
{
    int depth = 0;
    for (qsizetype i = open; i < t.size(); ++i) {
        if (isPunct(t, i, '('))
            ++depth;
        else if (isPunct(t, i, ')') && --depth == 0)
            return i;
    }
    fail(QStringLiteral("unbalanced parentheses"), sql);
}

Token word(const QString &s) { return {Tok::Word, s}; }

void insertTokens(Tokens &t, qsizetype at, const Tokens &more)
{
    for (qsizetype k = 0; k < more.size(); ++k)
        t.insert(at + k, more[k]);
}
Token space() { return {Tok::Space, QStringLiteral(" ")}; }

// The text of a pattern literal as the engine reads it with ESCAPE '\': a one-character bracket class
// [c] stands for c itself, and the engine's escape character must stand for itself too.
QString translatePattern(const QString &literal)
{
    const QString body = literal.mid(1, literal.size() - 2); // quotes still doubled
    QString out;
    const qsizetype n = body.size();
    auto escaped = [](QChar c) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            return QStringLiteral("\\") + c;
        return QString(c);
    };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = body[i];
        if (c == QLatin1Char('[')) {
            if (i + 2 < n && body[i + 2] == QLatin1Char(']') && body[i + 1] != QLatin1Char('\'')) {
                out += escaped(body[i + 1]);
                i += 2;
                continue;
            }
            if (i + 3 < n && body[i + 1] == QLatin1Char('\'') && body[i + 2] == QLatin1Char('\'')
                && body[i + 3] == QLatin1Char(']')) {
                out += QStringLiteral("''");
                i += 3;
                continue;
            }
        }
        out += c == QLatin1Char('\\') ? QStringLiteral("\\\\") : QString(c);
    }
    return QLatin1Char('\'') + out + QLatin1Char('\'');
}

// A statement in PostgreSQL's own form (ILIKE, FETCH FIRST n ROWS ONLY), as the master lists write it for a
// PostgreSQL company: its patterns escape with the backslash, PostgreSQL's own LIKE escape, and brackets in
// them are the characters themselves.
bool inPostgresForm(const Tokens &t)
{
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (isWord(t, i, "ILIKE"))
            return true;
        if (isWord(t, i, "FETCH") && (isWord(t, next(t, i), "FIRST") || isWord(t, next(t, i), "NEXT")))
            return true;
    }
    return false;
}

// column [NOT] [I]LIKE 'pattern' -> lower(column) [NOT] LIKE lower('pattern'), for a plain (or qualified)
// column name; anything else before LIKE stays. Returns the new position of the LIKE token.
qsizetype lowerBothSides(Tokens &t, qsizetype like, qsizetype literal)
{
    qsizetype end = previous(t, like);
    if (isWord(t, end, "NOT"))
        end = previous(t, end);
    if (end < 0 || (t[end].type != Tok::Word && t[end].type != Tok::Quoted))
        return like;
    qsizetype start = end;
    while (isPunct(t, previous(t, start), '.') && previous(t, previous(t, start)) >= 0
           && (t[previous(t, previous(t, start))].type == Tok::Word || t[previous(t, previous(t, start))].type == Tok::Quoted))
        start = previous(t, previous(t, start));
    // Both sides in lower case: a plain LIKE, which costs less than ILIKE on every row it looks at.
    t[like].text = QStringLiteral("LIKE");
    t.insert(literal + 1, {Tok::Punct, QStringLiteral(")")});
    insertTokens(t, literal, {word(QStringLiteral("lower")), {Tok::Punct, QStringLiteral("(")}});
    t.insert(end + 1, {Tok::Punct, QStringLiteral(")")});
    insertTokens(t, start, {word(QStringLiteral("lower")), {Tok::Punct, QStringLiteral("(")}});
    return like + 3;
}

// Names, DELETE *, functions, LIKE: each a change in place. Patterns of the host's flavour become the
// engine's; those of a statement in PostgreSQL's form are taken as written.
void rewriteInPlace(Tokens &t, const Dialect &d)
{
    const bool nativePatterns = inPostgresForm(t);
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t[i].type != Tok::Word)
            continue;
        const qsizetype j = next(t, i);
        if (isPunct(t, j, '(')) {
            for (const auto &[from, to] : d.functions) {
                if (t[i].text.compare(from, Qt::CaseInsensitive) == 0) {
                    t[i].text = to;
                    break;
                }
            }
            if (isWord(t, i, "DATE") && isPunct(t, next(t, j), ')')) {
                const qsizetype close = next(t, j);
                t[i].text = d.today;
                t.remove(i + 1, close - i);
            }
            continue;
        }
        if (isWord(t, i, "DELETE") && isPunct(t, j, '*') && isWord(t, next(t, j), "FROM")) {
            t.remove(i + 1, next(t, j) - i - 1);
            t.insert(i + 1, space());
            continue;
        }
        if (isWord(t, i, "LIKE") || isWord(t, i, "ILIKE")) {
            // lower(column) [NOT] LIKE lower('pattern') is already the engine's form.
            qsizetype before = previous(t, i);
            if (isWord(t, before, "NOT"))
                before = previous(t, before);
            if (isWord(t, j, "lower") && isPunct(t, next(t, j), '(') && isPunct(t, before, ')'))
                continue;
            t[i].text = d.likeWord;
            if (j < t.size() && t[j].type == Tok::Literal && !isWord(t, next(t, j), "ESCAPE")) {
                if (!nativePatterns)
                    t[j].text = translatePattern(t[j].text);
                insertTokens(t, j + 1, {space(), word(QStringLiteral("ESCAPE")), space(), {Tok::Literal, QStringLiteral("'\\'")}});
                if (nativePatterns && d.lowerCaseBlindMatch)
                    i = lowerBothSides(t, i, j);
            }
        }
    }
}

Tokens trimmed(const Tokens &t, qsizetype from, qsizetype to) // [from, to)
{
    while (from < to && t[from].type == Tok::Space)
        ++from;
    while (to > from && t[to - 1].type == Tok::Space)
        --to;
    return t.mid(from, to - from);
}

// IIF(c, a, b) -> CASE WHEN c THEN a ELSE b END. Arguments are split at the commas of their own level, so
// commas inside literals, calls and nested IIFs stay; nested IIFs are reached as the scan goes on.
void rewriteIif(Tokens &t, const QString &sql)
{
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (!isWord(t, i, "IIF"))
            continue;
        const qsizetype open = next(t, i);
        if (!isPunct(t, open, '('))
            continue;
        const qsizetype close = matchingParen(t, open, sql);
        QList<qsizetype> commas;
        int depth = 0;
        for (qsizetype k = open + 1; k < close; ++k) {
            if (isPunct(t, k, '('))
                ++depth;
            else if (isPunct(t, k, ')'))
                --depth;
            else if (depth == 0 && isPunct(t, k, ','))
                commas.append(k);
        }
        if (commas.size() != 2)
            fail(QStringLiteral("IIF needs three arguments"), sql);
        Tokens repl{word(QStringLiteral("CASE")), space(), word(QStringLiteral("WHEN")), space()};
        repl += trimmed(t, open + 1, commas[0]);
        repl += {space(), word(QStringLiteral("THEN")), space()};
        repl += trimmed(t, commas[0] + 1, commas[1]);
        repl += {space(), word(QStringLiteral("ELSE")), space()};
        repl += trimmed(t, commas[1] + 1, close);
        repl += {space(), word(QStringLiteral("END"))};
        t.remove(i, close - i + 1);
        insertTokens(t, i, repl);
    }
}

// SELECT [DISTINCT|ALL] TOP n ... -> SELECT [DISTINCT|ALL] ... LIMIT n, the LIMIT at the end of that
// SELECT: the end of the statement, a ';', or the ')' closing the sub-select it stands in.
void rewriteTop(Tokens &t, const QString &sql)
{
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (!isWord(t, i, "SELECT"))
            continue;
        qsizetype top = next(t, i);
        if (isWord(t, top, "DISTINCT") || isWord(t, top, "ALL"))
            top = next(t, top);
        if (!isWord(t, top, "TOP"))
            continue;
        qsizetype count = next(t, top);
        qsizetype last = count; // last token of the TOP clause
        if (isPunct(t, count, '(')) {
            count = next(t, count);
            last = next(t, count);
            if (!isPunct(t, last, ')'))
                fail(QStringLiteral("TOP without a row count"), sql);
        }
        if (count >= t.size() || t[count].type != Tok::Number || !allDigits(t[count].text))
            fail(QStringLiteral("TOP without a row count"), sql);
        if (isWord(t, next(t, last), "PERCENT") || isWord(t, next(t, last), "WITH"))
            fail(QStringLiteral("TOP PERCENT and WITH TIES have no translation"), sql);
        // A later branch of a combined SELECT: the LIMIT at its end would cut the whole result.
        for (qsizetype k = i - 1, depth = 0; k >= 0; --k) {
            if (isPunct(t, k, ')'))
                ++depth;
            else if (isPunct(t, k, '(') && depth-- == 0)
                break;
            else if (depth == 0 && isPunct(t, k, ';'))
                break;
            else if (depth == 0 && (isWord(t, k, "UNION") || isWord(t, k, "EXCEPT") || isWord(t, k, "INTERSECT")))
                fail(QStringLiteral("TOP over a combined SELECT"), sql);
        }
        const QString rows = t[count].text;
        t.remove(top, next(t, last) - top);

        qsizetype end = i + 1;
        int depth = 0;
        for (; end < t.size(); ++end) {
            if (isPunct(t, end, '('))
                ++depth;
            else if (isPunct(t, end, ')') && depth-- == 0)
                break;
            else if (depth == 0 && isPunct(t, end, ';'))
                break;
            else if (depth == 0 && (isWord(t, end, "UNION") || isWord(t, end, "EXCEPT") || isWord(t, end, "INTERSECT")))
                fail(QStringLiteral("TOP over a combined SELECT"), sql);
        }
        while (end > i + 1 && (t[end - 1].type == Tok::Space || t[end - 1].type == Tok::Comment))
            --end;
        insertTokens(t, end, {space(), word(QStringLiteral("LIMIT")), space(), {Tok::Number, rows}});
    }
}

} // namespace

QString translateHostSql(const QString &sql, dao::Kind kind)
{
    if (kind != dao::Kind::PostgreSQL && kind != dao::Kind::MySQL)
        return sql;
    const Dialect &d = dialectOf(kind);
    Tokens t = tokenize(sql, d);
    rewriteInPlace(t, d);
    rewriteIif(t, sql);
    rewriteTop(t, sql);
    QString out;
    out.reserve(sql.size() + 16);
    for (const Token &tok : t)
        out += tok.text;
    return out;
}

QString hostTextLiteral(const QString &text)
{
    QString t = text;
    t.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

QString hostDateLiteral(const QDateTime &date)
{
    const QDate d = (date.isValid() ? date : zeroDate()).date();
    return QString::asprintf("'%04d-%02d-%02d'", d.year(), d.month(), d.day());
}

QString hostDateTimeLiteral(const QDateTime &dateTime)
{
    const QDateTime v = dateTime.isValid() ? dateTime : zeroDate();
    const QDate d = v.date();
    const QTime t = v.time();
    char buffer[text::kNumberTextSize + 2];
    const int size = text::isoDateTimeText(d, t, buffer + 1);
    if (size < 0)
        return QString::asprintf("'%04d-%02d-%02d %02d:%02d:%02d'", d.year(), d.month(), d.day(), t.hour(), t.minute(),
                                 t.second());
    buffer[0] = buffer[size + 1] = '\'';
    return QString::fromLatin1(buffer, size + 2);
}

QString hostBoolLiteral(bool value)
{
    return value ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
}

} // namespace vendora::standin
