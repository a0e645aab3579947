// A master list of 100,000 masters in the stand-in's help1, on PostgreSQL and on MariaDB: a fixed run of keys
// typed into a kind-5 box, each key the page the box asks for (CBrHelp1::GetList through the host's query
// services: the exact-name check, the first stage and the later stages, each a statement the host
// translates). Beside each key, one bare statement on the database objects that returns the same rows: the
// stages as one UNION ALL, ordered by stage and name. The keys come in four kinds: prefix hits, a complete
// name, a multi-word text that reaches the later stages, and a refused key (nothing matches in any stage).
// After the runs, one line per server and kind gives the milliseconds per key both ways and their ratio.
//
// The servers come from the environment, as the tests get them (VENDORA_PG_*, VENDORA_MYSQL_*);
// scripts/bench starts throw-away ones. A server the environment does not name is left out.

#include "controls/br_help1.h"
#include "state/working_state.h"
#include "tavo/sample_company.h"
#include "tavo/sql_translator.h"

#include "times_reporter.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QProcessEnvironment>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

using namespace vendora;

namespace {

constexpr int kMasters = 100000;
constexpr qint16 kRecType = 3;
constexpr qint16 kPageSize = 10;

// "Cotton Shirt Red XL 07": 10 materials x 10 products x 10 colours x 5 sizes x 20 numbers.
QString masterName(int i)
{
    static const char *materials[] = {"Cotton", "Linen", "Silk", "Wool", "Denim", "Leather", "Nylon", "Rayon", "Khadi", "Polyester"};
    static const char *products[] = {"Shirt", "Kurta", "Saree", "Trouser", "Jacket", "Scarf", "Dupatta", "Bag", "Belt", "Shoe"};
    static const char *colours[] = {"Red", "Blue", "Green", "Black", "White", "Yellow", "Maroon", "Navy", "Olive", "Pink"};
    static const char *sizes[] = {"S", "M", "L", "XL", "XXL"};
    const int n = i % 20 + 1;
    i /= 20;
    const int size = i % 5;
    i /= 5;
    const int colour = i % 10;
    i /= 10;
    const int product = i % 10;
    const int material = i / 10;
    return QStringLiteral("%1 %2 %3 %4 %5")
        .arg(QLatin1String(materials[material]), QLatin1String(products[product]), QLatin1String(colours[colour]),
             QLatin1String(sizes[size]))
        .arg(n, 2, 10, QLatin1Char('0'));
}

// One kind of key: the texts the box holds after each key, and for each the stages of its bare statement.
struct KeyKind
{
    const char *name;
    QStringList texts;
};

const QList<KeyKind> &keyKinds()
{
    static const QList<KeyKind> kinds = {
        {"prefix", {"c", "co", "cot", "cott", "s", "si"}},
        {"complete", {"Cotton Shirt Red XL 07", "Wool Bag Navy M 13"}},
        {"multiword", {"shirt r", "shirt re", "shirt red"}},
        {"refused", {"cotton shirt redq", "zq"}},
    };
    return kinds;
}

struct Server
{
    dao::Kind kind;
    std::unique_ptr<standin::SampleCompany> co;
    std::unique_ptr<CBrHelp1> source;
};

std::map<dao::Kind, Server> g_servers;

const char *kindName(dao::Kind k)
{
    return k == dao::Kind::PostgreSQL ? "PostgreSQL" : "MariaDB";
}

void activate(Server &s)
{
    resetWorkingState();
    WorkingState &w = ws();
    standin::SampleCompany &co = *s.co;
    w.gCompanyDB = co.companyDB();
    w.gCompanyConn = co.companyConnection();
    w.gDBType = qint16(co.kind());
    w.gHostUI = co.ui;
    w.gHostApp = co.app;
    w.gCompany = co.company;
    w.gMasterServices = co.masterServices;
    w.gOtherServices = co.otherServices;
    w.gCommonLibrary = co.library;
}

// Fills help1 with the masters, 1,000 to a statement, and lets the planner see them.
void loadMasters(standin::SampleCompany &co)
{
    dao::Database &db = *co.companyDB();
    db.Execute(QStringLiteral("DELETE FROM help1 WHERE rectype = %1").arg(kRecType));
    for (int from = 0; from < kMasters; from += 1000) {
        QStringList values;
        for (int i = from; i < std::min(from + 1000, kMasters); ++i)
            values << QStringLiteral("(0, %1, %2, %3, 1, 0)").arg(kRecType).arg(100000 + i).arg(standin::hostTextLiteral(masterName(i)));
        db.Execute(QStringLiteral("INSERT INTO help1 (masterseries, rectype, code, namealias, nameoralias, status) VALUES ")
                   + values.join(QLatin1Char(',')));
    }
    db.Execute(co.kind() == dao::Kind::PostgreSQL ? QStringLiteral("ANALYZE help1") : QStringLiteral("ANALYZE TABLE help1"));
}

bool setUp(dao::Kind kind)
{
    dao::ServerAddress address;
    QString missing;
    if (!dao::ServerAddress::fromEnvironment(kind, address, missing)) {
        std::fprintf(stderr, "bench: %s left out (%s is not set)\n", kindName(kind), qPrintable(missing));
        return false;
    }
    standin::SampleCompanyOptions o;
    o.years = {2024};
    o.openYear = 2024;
    o.dropOnClose = true;
    o.scripted = true;
    Server s{kind, standin::openSampleCompany(address, QStringLiteral("bench_masters_%1").arg(int(kind)), o), nullptr};
    loadMasters(*s.co);
    activate(s);
    s.source = std::make_unique<CBrHelp1>();
    s.source->setMaxElmt(kPageSize);
    s.source->setRecType(kRecType);
    g_servers.emplace(kind, std::move(s));
    return true;
}

// ---- The bare statement of a key

// A case-blind match of the name, in the form the engine's indexes serve best: on PostgreSQL lower(name)
// against lower(pattern), which the trigram index on lower(namealias) serves; on MariaDB LIKE under the
// column's case-blind collation.
QString matches(dao::Kind kind, const QString &pattern)
{
    const QString p = standin::hostTextLiteral(pattern);
    return kind == dao::Kind::PostgreSQL ? QStringLiteral("lower(namealias) LIKE lower(%1)").arg(p)
                                         : QStringLiteral("namealias LIKE %1").arg(p);
}

// The letters of the text with one character between each (a_b_c%).
QString lettersApart(const QString &t)
{
    QStringList chars;
    for (const QChar c : t.trimmed())
        chars << QString(c);
    return chars.join(QLatin1Char('_')) + QLatin1Char('%');
}

QString branch(int stage, const QString &condition)
{
    return QStringLiteral("(SELECT %1 AS stage, namealias FROM help1 WHERE masterseries = 0 AND rectype = %2 AND status = 0 AND "
                          "%3 ORDER BY namealias LIMIT %4)")
        .arg(stage)
        .arg(kRecType)
        .arg(condition)
        .arg(kPageSize);
}

// The stages the source runs for the text, as one statement: a complete name lists from there on; otherwise
// the names beginning with the text, then (one word) its letters one apart and the names holding it, or
// (several words) the words in order from the start and anywhere; each stage leaves out what an earlier
// one found. (The texts here are letters, digits and blanks: nothing to escape.)
QString bareStatement(dao::Kind kind, const QString &text, bool exact)
{
    if (exact)
        return QStringLiteral("SELECT namealias FROM %1 AS stages")
            .arg(branch(1, QStringLiteral("namealias >= ") + standin::hostTextLiteral(text)));
    const QString prefix = matches(kind, text + QLatin1Char('%'));
    QStringList branches{branch(1, prefix)};
    if (CBrHelp1::MultiWord(text)) {
        QString words = text.trimmed();
        words.replace(QLatin1Char(' '), QLatin1Char('%'));
        const QString inOrder = matches(kind, words + QLatin1Char('%'));
        const QString anywhere = matches(kind, QLatin1Char('%') + words + QLatin1Char('%'));
        branches << branch(2, inOrder + QStringLiteral(" AND NOT ") + prefix)
                 << branch(3, anywhere + QStringLiteral(" AND NOT ") + prefix + QStringLiteral(" AND NOT ") + inOrder);
    } else {
        const QString apart = matches(kind, lettersApart(text));
        const QString holds = matches(kind, QLatin1Char('%') + text + QLatin1Char('%'));
        if (text.size() > 1)
            branches << branch(2, apart + QStringLiteral(" AND NOT ") + prefix);
        branches << branch(3, holds + QStringLiteral(" AND NOT ") + prefix
                                  + (text.size() > 1 ? QStringLiteral(" AND NOT ") + apart : QString()));
    }
    return QStringLiteral("SELECT namealias FROM (%1) AS stages ORDER BY stage, namealias LIMIT %2")
        .arg(branches.join(QStringLiteral(" UNION ALL ")))
        .arg(kPageSize);
}

QStringList bareRows(Server &s, const QString &sql)
{
    QStringList out;
    for (auto rs = s.co->companyDB()->OpenRecordset(sql); !rs->EOF_(); rs->MoveNext())
        out << rs->Fields(0).toText();
    return out;
}

QStringList hostRows(Server &s, const QString &text)
{
    const Collection<QString> page = s.source->GetList(text, QString(), false);
    QStringList out;
    for (int i = 1; i <= page.Count(); ++i)
        out << page.Item(i);
    return out;
}

bool isExact(Server &s, const QString &text)
{
    return s.source->SeekEntry(text);
}


// Runs a benchmark's body; a failed statement ends the run with its error instead of the program.
template<typename Body>
void guardedRun(benchmark::State &state, Body body)
{
    try {
        body();
    } catch (const RuntimeError &e) {
        state.SkipWithError(qPrintable(e.description()));
    }
}

void BM_Host(benchmark::State &state, dao::Kind kind, QString text)
{
    Server &s = g_servers.at(kind);
    activate(s);
    guardedRun(state, [&] {
        for (auto _ : state)
            benchmark::DoNotOptimize(s.source->GetList(text, QString(), false));
    });
}

void BM_Bare(benchmark::State &state, dao::Kind kind, QString text)
{
    Server &s = g_servers.at(kind);
    activate(s);
    guardedRun(state, [&] {
        const QString sql = bareStatement(kind, text, isExact(s, text));
        // The bare statement must give the very lines the source gives.
        const QStringList host = hostRows(s, text), bare = bareRows(s, sql);
        if (host != bare) {
            state.SkipWithError(qPrintable(QStringLiteral("\"%1\": the source gave %2, the bare statement %3")
                                               .arg(text, host.join(u'|'), bare.join(u'|'))));
            return;
        }
        for (auto _ : state)
            benchmark::DoNotOptimize(s.co->companyDB()->OpenRecordset(sql));
    });
}

std::string runName(const char *way, dao::Kind kind, const KeyKind &k, const QString &text)
{
    return std::string("BM_") + way + "/" + kindName(kind) + "/" + k.name + "/" + text.toStdString();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QList<dao::Kind> kinds;
    for (dao::Kind kind : {dao::Kind::PostgreSQL, dao::Kind::MySQL}) {
        try {
            if (setUp(kind))
                kinds << kind;
        } catch (const RuntimeError &e) {
            std::fprintf(stderr, "bench: %s left out: %s\n", kindName(kind), qPrintable(e.description()));
        }
    }
    for (dao::Kind kind : kinds)
        for (const KeyKind &k : keyKinds())
            for (const QString &text : k.texts) {
                benchmark::RegisterBenchmark(runName("Host", kind, k, text).c_str(), BM_Host, kind, text)->Unit(benchmark::kMillisecond);
                benchmark::RegisterBenchmark(runName("Bare", kind, k, text).c_str(), BM_Bare, kind, text)->Unit(benchmark::kMillisecond);
            }
    const int rc = vendora::bench::runWithTimes(argc, argv, [&](const vendora::bench::TimesReporter &t) {
        std::printf("\nms per key: GetList through the host's query services, one bare UNION ALL statement, and the ratio of the "
                    "totals (goal: at most 50 ms per key and 2x)\n");
        for (dao::Kind kind : kinds)
            for (const KeyKind &k : keyKinds()) {
                double host = 0, bare = 0, worst = 0;
                QStringList missing;
                for (const QString &text : k.texts) {
                    const double h = t.seconds(runName("Host", kind, k, text)), b = t.seconds(runName("Bare", kind, k, text));
                    if (h <= 0 || b <= 0)
                        continue;
                    host += h;
                    bare += b;
                    worst = std::max(worst, h);
                    if (h * 1000 > 50 || h / b > 2)
                        missing << QStringLiteral("\"%1\" %2 ms x%3").arg(text).arg(h * 1000, 0, 'f', 1).arg(h / b, 0, 'f', 2);
                }
                if (host <= 0 || bare <= 0)
                    continue;
                const double n = double(k.texts.size());
                std::printf("%-10s %-10s host %8.2f ms (worst %6.2f)  bare %8.2f ms  ratio %5.2f%s%s\n", kindName(kind), k.name,
                            host * 1000 / n, worst * 1000, bare * 1000 / n, host / bare, missing.isEmpty() ? "" : "  misses: ",
                            qPrintable(missing.join(QStringLiteral(", "))));
            }
    });
    g_servers.clear();
    return rc;
}
