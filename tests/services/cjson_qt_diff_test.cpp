// CJson against Qt's own JSON reader on generated documents: the same values read back, and what CJson writes
// reads back in Qt as the same document.
#include "services/cjson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

using namespace vendora;

namespace {

class Generator
{
public:
    // exactNumbers: only fractions that fifteen significant digits write exactly (what the add-on builds);
    // whole numbers are stored as integers, which are written in full.
    Generator(quint32 seed, bool exactNumbers) : m_rng(seed), m_exact(exactNumbers) {}

    QJsonValue document()
    {
        // Now and then a long chain, to reach deeper than the random shapes do.
        if (pick(20) == 0) {
            QJsonValue v = scalar();
            const int depth = 20 + pick(200);
            for (int i = 0; i < depth; ++i)
                v = pick(2) ? QJsonValue(QJsonArray{v}) : QJsonValue(QJsonObject{{text(), v}});
            return v.isArray() ? v : QJsonValue(QJsonArray{v});
        }
        return pick(2) ? QJsonValue(object(0)) : QJsonValue(array(0));
    }

    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_rng); }
    std::mt19937 &rng() { return m_rng; }

private:
    QJsonValue value(int depth)
    {
        const int limit = depth < 5 ? 10 : 7;
        const int k = pick(limit);
        if (k == 7)
            return object(depth + 1);
        if (k == 8 || k == 9)
            return array(depth + 1);
        return scalar();
    }

    QJsonObject object(int depth)
    {
        QJsonObject o;
        // Some objects are large enough to be searched through a hash.
        const int n = pick(10) == 0 ? 9 + pick(30) : pick(8);
        for (int i = 0; i < n; ++i)
            o.insert(text(), value(depth));
        return o;
    }

    QJsonArray array(int depth)
    {
        QJsonArray a;
        const int n = pick(9);
        for (int i = 0; i < n; ++i)
            a.append(value(depth));
        return a;
    }

    QJsonValue scalar()
    {
        switch (pick(8)) {
        case 0:
            return QJsonValue(QJsonValue::Null);
        case 1:
            return QJsonValue(pick(2) == 1);
        case 2: // amounts
            return QJsonValue(double(std::uniform_int_distribution<qint64>(-10000000, 10000000)(m_rng)) / 100.0);
        case 3: { // ids and counts, up to the full 64-bit range
            const int bits = 1 + pick(63);
            const qint64 v = std::uniform_int_distribution<qint64>(0, (qint64(1) << bits) - 1)(m_rng);
            return QJsonValue(pick(4) == 0 ? -v : v);
        }
        case 4: {
            // A whole number of millionths with few digits. Dividing gives the double nearest the decimal
            // text; multiplying by 1e-6 would not (406534 * 1e-6 is 0.40653399999999997).
            if (m_exact)
                return QJsonValue(double(std::uniform_int_distribution<int>(-999999, 999999)(m_rng)) / 1e6);
            const double mantissa = std::uniform_real_distribution<double>(-10.0, 10.0)(m_rng);
            return QJsonValue(mantissa * std::pow(10.0, pick(80) - 40));
        }
        default:
            return QJsonValue(text());
        }
    }

    QString text()
    {
        // Characters the writer treats differently: plain ASCII, the escaped ASCII, controls, characters it
        // writes as \u escapes, others it writes as they are, and pairs of surrogates.
        static const char32_t palette[] = {
            U'a', U'Z', U'0', U' ', U'/', U'"', U'\\', U'\b', U'\f', U'\n', U'\r', U'\t', 0x01, 0x1F, 0x7F, 0x85,
            0x9F, 0xA0, 0xE9, 0x34F, 0x20AC, 0x200B, 0x200F, 0x2028, 0x202E, 0x2060, 0x4E2D, 0xFE01, 0xFE0F, 0xFEFF,
            0xFFFD, 0x1F600, 0x10FFFF, U'{', U'}', U'[', U']', U',', U':'};
        QString s;
        const int n = pick(5) == 0 ? 0 : pick(24);
        for (int i = 0; i < n; ++i) {
            const char32_t c = pick(3) ? char32_t(U'a' + pick(26)) : palette[pick(int(std::size(palette)))];
            s += QString::fromUcs4(&c, 1);
        }
        return s;
    }

    std::mt19937 m_rng;
    bool m_exact;
};

std::string where(const QString &path)
{
    return path.toStdString();
}

// Compares a member as CJson reads it with the value Qt read.
void expectSame(const QJsonValue &q, const CJsonValue &c, const QString &path)
{
    switch (q.type()) {
    case QJsonValue::Null:
        // A null member reads as empty text.
        EXPECT_TRUE(c.isString() && c.toText().isEmpty()) << where(path);
        break;
    case QJsonValue::Bool:
        ASSERT_EQ(c.type(), CJsonValue::Type::Boolean) << where(path);
        EXPECT_EQ(c.toBool(), q.toBool()) << where(path);
        break;
    case QJsonValue::Double:
        ASSERT_TRUE(c.isNumber()) << where(path);
        EXPECT_EQ(c.toDouble(), q.toDouble()) << where(path);
        if (q.toVariant().typeId() == QMetaType::LongLong) { // whole numbers: the digits, not a rounded double
            EXPECT_EQ(c.toText(), QString::number(q.toInteger())) << where(path);
        }
        break;
    case QJsonValue::String:
        ASSERT_TRUE(c.isString()) << where(path);
        EXPECT_EQ(c.toText(), q.toString()) << where(path);
        break;
    case QJsonValue::Array: {
        const CJsonPtr child = c.toObject();
        ASSERT_TRUE(child && child->IsArray()) << where(path);
        const QJsonArray a = q.toArray();
        ASSERT_EQ(child->Count(), a.size()) << where(path);
        for (int i = 0; i < a.size(); ++i)
            expectSame(a.at(i), child->Item(i + 1), path + u'[' + QString::number(i + 1) + u']');
        break;
    }
    case QJsonValue::Object: {
        const CJsonPtr child = c.toObject();
        ASSERT_TRUE(child && !child->IsArray()) << where(path);
        const QJsonObject o = q.toObject();
        // Qt writes its keys sorted, and CJson keeps them in the order of the text.
        EXPECT_EQ(child->NewEnum(), o.keys()) << where(path);
        for (auto it = o.begin(); it != o.end(); ++it) {
            EXPECT_TRUE(child->Exists(it.key())) << where(path);
            expectSame(it.value(), child->Item(it.key()), path + u'/' + it.key());
        }
        break;
    }
    case QJsonValue::Undefined:
        FAIL() << "undefined value at " << where(path);
    }
}

QJsonDocument asDocument(const QJsonValue &v)
{
    return v.isArray() ? QJsonDocument(v.toArray()) : QJsonDocument(v.toObject());
}

QJsonValue asValue(const QJsonDocument &d)
{
    return d.isArray() ? QJsonValue(d.array()) : QJsonValue(d.object());
}

// Two values Qt read, compared exactly. QJsonDocument's own == cannot serve: it tells a whole Double from the
// Integer Qt reads back for the same digits (so Qt's own text fails it), and Qt orders an object's keys
// differently depending on whether the text escaped them (\uD83D\uDE00 against the raw character).
void expectSameJson(const QJsonValue &got, const QJsonValue &want, const QString &path)
{
    ASSERT_EQ(got.type(), want.type()) << where(path);
    switch (want.type()) {
    case QJsonValue::Double: {
        const QVariant g = got.toVariant(), w = want.toVariant();
        const bool gInt = g.typeId() == QMetaType::LongLong, wInt = w.typeId() == QMetaType::LongLong;
        if (gInt && wInt) {
            EXPECT_EQ(got.toInteger(), want.toInteger()) << where(path);
        } else if (gInt != wInt) {
            // A whole Double against an Integer: the Double must hold exactly that integer.
            const double d = gInt ? want.toDouble() : got.toDouble();
            const qint64 i = gInt ? got.toInteger() : want.toInteger();
            EXPECT_TRUE(d == std::trunc(d) && std::fabs(d) < 9.2e18 && qint64(d) == i)
                << where(path) << ": " << d << " against " << i;
        } else {
            EXPECT_EQ(got.toDouble(), want.toDouble()) << where(path);
        }
        break;
    }
    case QJsonValue::Array: {
        const QJsonArray g = got.toArray(), w = want.toArray();
        ASSERT_EQ(g.size(), w.size()) << where(path);
        for (qsizetype i = 0; i < w.size(); ++i)
            expectSameJson(g.at(i), w.at(i), path + u'[' + QString::number(i + 1) + u']');
        break;
    }
    case QJsonValue::Object: {
        const QJsonObject g = got.toObject(), w = want.toObject();
        ASSERT_EQ(g.size(), w.size()) << where(path);
        for (auto it = w.begin(); it != w.end(); ++it) {
            ASSERT_TRUE(g.contains(it.key())) << where(path) << ": no key " << it.key().toStdString();
            expectSameJson(g.value(it.key()), it.value(), path + u'/' + it.key());
        }
        break;
    }
    default:
        EXPECT_EQ(got, want) << where(path);
    }
}

// Builds the value in a CJson through its setters, object keys stored in a shuffled order.
void build(CJson &into, const QJsonValue &q, std::mt19937 &rng);

CJsonValue buildValue(const QJsonValue &q, std::mt19937 &rng)
{
    switch (q.type()) {
    case QJsonValue::Null:
        return CJsonValue(nullptr);
    case QJsonValue::Bool:
        return CJsonValue(q.toBool());
    case QJsonValue::Double:
        if (q.toVariant().typeId() == QMetaType::LongLong)
            return CJsonValue(q.toInteger());
        return CJsonValue(q.toDouble());
    case QJsonValue::String:
        return CJsonValue(q.toString());
    case QJsonValue::Array:
    case QJsonValue::Object: {
        CJsonPtr child = q.isArray() ? CJson::createArray() : CJson::create();
        build(*child, q, rng);
        return CJsonValue(child);
    }
    default:
        return CJsonValue();
    }
}

void build(CJson &into, const QJsonValue &q, std::mt19937 &rng)
{
    if (q.isArray()) {
        into.setIsArray(true);
        for (const QJsonValue &v : q.toArray())
            into.setItem(nullptr, buildValue(v, rng));
        return;
    }
    const QJsonObject o = q.toObject();
    QStringList keys = o.keys();
    std::shuffle(keys.begin(), keys.end(), rng);
    for (const QString &k : keys)
        into.setItem(k, buildValue(o.value(k), rng));
    EXPECT_EQ(into.NewEnum(), keys);
}

// Every key of a document and its children, depth first, in the order the documents hold them.
QStringList keyOrder(const CJson &doc)
{
    QStringList out;
    if (!doc.IsArray())
        out = doc.NewEnum();
    for (qint32 i = 1; i <= doc.Count(); ++i) {
        if (const CJsonPtr child = doc.Item(i).toObject())
            out += keyOrder(*child);
    }
    return out;
}

} // namespace

TEST(CJsonAgainstQt, ReadsWhatQtWritesAndWritesWhatQtReads)
{
    Generator gen(20240301, false);
    for (int n = 0; n < 300; ++n) {
        const QJsonValue q = gen.document();
        const QJsonDocument qdoc = asDocument(q);
        const QString text =
            QString::fromUtf8(qdoc.toJson(gen.pick(2) ? QJsonDocument::Compact : QJsonDocument::Indented));

        auto doc = CJson::create();
        ASSERT_NO_THROW(doc->setJSON(text)) << n << ": " << text.toStdString();
        expectSame(q, CJsonValue(doc), QStringLiteral("doc%1").arg(n));

        QJsonParseError error;
        const QJsonDocument back = QJsonDocument::fromJson(doc->JSON().toUtf8(), &error);
        ASSERT_EQ(error.error, QJsonParseError::NoError) << n << ": " << error.errorString().toStdString();
        // Against what Qt reads of its own text: Qt writes some whole Doubles as digits that it then reads
        // as an Integer (986145706751595000), and CJson must give those same digits back.
        expectSameJson(asValue(back), asValue(QJsonDocument::fromJson(text.toUtf8())), QStringLiteral("doc%1").arg(n));
        if (HasFatalFailure() || HasFailure())
            return;
    }
}

TEST(CJsonAgainstQt, BuiltDocumentsReadBackInQtAndKeepTheirOrder)
{
    Generator gen(7919, true);
    for (int n = 0; n < 200; ++n) {
        const QJsonValue q = gen.document();
        CJson built;
        build(built, q, gen.rng());
        const QString written = built.JSON();

        QJsonParseError error;
        const QJsonDocument back = QJsonDocument::fromJson(written.toUtf8(), &error);
        ASSERT_EQ(error.error, QJsonParseError::NoError) << n << ": " << error.errorString().toStdString();
        expectSameJson(asValue(back), q, QStringLiteral("doc%1").arg(n));

        // Reading it back gives the same text: members stay in the order they were stored in.
        CJson again;
        again.setJSON(written);
        EXPECT_EQ(again.JSON(), written) << n;
        EXPECT_EQ(keyOrder(again), keyOrder(built)) << n;
        if (HasFailure())
            return;
    }
}
