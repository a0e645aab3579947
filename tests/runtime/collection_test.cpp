/*
 * Checks the ordered Collection template, whose items are reached by a position counted from 1 or
 * by an optional text key. Small helpers build a collection of three items, list its contents in
 * order and turn a thrown RuntimeError into its number, so that results compare as plain values.
 * Each test builds its own collections, so the tests do not depend on their order.
 */
#include "runtime/collection.h"

#include <gtest/gtest.h>

using namespace vendora;

namespace {

// Walks the collection with range-for, so a comparison with this list also checks the order of
// iteration.
QStringList contents(const Collection<QString> &c)
{
    QStringList out;
    for (const QString &s : c)
        out << s;
    return out;
}

// Gives 0 when nothing was thrown. An exception of another type is not caught here and fails the
// test by itself.
qint32 errorOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const RuntimeError &e) {
        return e.number();
    }
    return 0;
}

// The third item has no key, so it can be reached by position 3 but not by key.
Collection<QString> abc()
{
    Collection<QString> c;
    c.Add(QStringLiteral("a"), QStringLiteral("KeyA"));
    c.Add(QStringLiteral("b"), QStringLiteral("KeyB"));
    c.Add(QStringLiteral("c")); // no key
    return c;
}

} // namespace

TEST(Collection, KeysCompareWithoutRegardToCase)
{
    Collection<QString> c = abc();
    EXPECT_EQ(c.Item(QStringLiteral("keya")), u"a");
    EXPECT_EQ(c.Item(QStringLiteral("KEYB")), u"b");
    EXPECT_TRUE(c.Exists(QStringLiteral("kEyA")));
    EXPECT_FALSE(c.Exists(QStringLiteral("KeyC")));
    // A null key is answered with False, although one item was added without a key.
    EXPECT_FALSE(c.Exists(QString()));
    EXPECT_EQ(errorOf([&] { c.Add(QStringLiteral("x"), QStringLiteral("KEYA")); }), ErrorNumber::DuplicateKey);
    EXPECT_EQ(c.Count(), 3) << "a refused duplicate must not be added";
}

TEST(Collection, MissingIndexOrKeyRaisesTheOriginalNumbers)
{
    Collection<QString> c = abc();
    // A bad position and a bad key have different numbers, also where they only name the neighbour
    // of an Add. With three items, 0 and 4 are the nearest positions outside the range.
    struct Case
    {
        const char *what;
        std::function<void()> f;
        qint32 number;
    } cases[] = {
        {"index 0", [&] { c.Item(0); }, ErrorNumber::SubscriptOutOfRange},
        {"index past the end", [&] { c.Item(4); }, ErrorNumber::SubscriptOutOfRange},
        {"missing key", [&] { c.Item(QStringLiteral("nope")); }, ErrorNumber::InvalidProcedureCall},
        {"empty key", [&] { c.Item(QString()); }, ErrorNumber::InvalidProcedureCall},
        {"remove missing key", [&] { c.Remove(QStringLiteral("nope")); }, ErrorNumber::InvalidProcedureCall},
        {"remove index past the end", [&] { c.Remove(9); }, ErrorNumber::SubscriptOutOfRange},
        {"add before a missing key", [&] { c.Add(QStringLiteral("z"), {}, Position::Before(QStringLiteral("no"))); },
         ErrorNumber::InvalidProcedureCall},
        {"add after index 0", [&] { c.Add(QStringLiteral("z"), {}, Position::After(0)); },
         ErrorNumber::SubscriptOutOfRange},
    };
    for (const Case &k : cases)
        EXPECT_EQ(errorOf(k.f), k.number) << k.what;
    EXPECT_EQ(contents(c), (QStringList{"a", "b", "c"})) << "failed calls change nothing";
}

TEST(Collection, AddBeforeAndAfterByIndexOrKey)
{
    Collection<QString> c = abc();
    c.Add(QStringLiteral("first"), QStringLiteral("F"), Position::Before(1));
    c.Add(QStringLiteral("afterB"), {}, Position::After(QStringLiteral("keyb")));
    // Count() is read before the insertion: the collection holds five items then, so the new one
    // goes behind the fifth.
    c.Add(QStringLiteral("last"), {}, Position::After(c.Count()));
    EXPECT_EQ(contents(c), (QStringList{"first", "a", "b", "afterB", "c", "last"}));
    EXPECT_EQ(c.Item(QStringLiteral("f")), u"first");
    // The key comes back as it was spelled when added, although the lookup above found it as a
    // small f.
    EXPECT_EQ(c.Key(1), u"F");
}

TEST(Collection, RemovalKeepsOrderAndFreesTheKey)
{
    Collection<QString> c = abc();
    c.Remove(QStringLiteral("KEYA"));
    EXPECT_EQ(contents(c), (QStringList{"b", "c"}));
    EXPECT_EQ(c.Item(1), u"b");
    c.Add(QStringLiteral("a again"), QStringLiteral("keya"));
    EXPECT_EQ(contents(c), (QStringList{"b", "c", "a again"}));
    // Moves "a again" from position 3 to 2. Its key must still find it, so key lookups may not
    // rely on old positions.
    c.Remove(2);
    EXPECT_EQ(contents(c), (QStringList{"b", "a again"}));
    EXPECT_EQ(c.Item(QStringLiteral("KeyA")), u"a again");
}

TEST(Collection, CopiesAreIndependentAndItemsAreWritable)
{
    Collection<QString> c = abc();
    Collection<QString> copy = c;
    // Item() gives a reference, so the assignment writes into the copy, and the source must not
    // see it.
    copy.Item(QStringLiteral("KeyA")) = QStringLiteral("changed");
    copy.Remove(3);
    EXPECT_EQ(contents(c), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(contents(copy), (QStringList{"changed", "b"}));
    EXPECT_TRUE(copy.Exists(QStringLiteral("keyb")));
    // Assignment replaces the former content instead of adding to it.
    copy = c;
    EXPECT_EQ(contents(copy), contents(c));
}

TEST(Collection, SharedCollectionIsSeenFromBothOwners)
{
    auto shared = std::make_shared<Collection<int>>();
    Collection<std::shared_ptr<Collection<int>>> byLocation;
    byLocation.Add(shared, QStringLiteral("LOC1"));
    byLocation.Item(QStringLiteral("loc1"))->Add(7, QStringLiteral("7"));
    // The text "7" is a key here; as a position, 7 would lie outside this collection of one item.
    EXPECT_EQ(shared->Item(QStringLiteral("7")), 7);
}
