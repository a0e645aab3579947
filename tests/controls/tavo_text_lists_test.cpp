// The lists of the entry box over a list-box double: the static list (kind 4) with its separators and
// validation, and the master list (kind 5) over a source of names in memory: one page per key, paging that
// keeps what is listed, the last master, the last chosen value of a grid column, the names-and-aliases and
// filter keys, and the master keys.

#include "entry_box_fixture.h"

using namespace vendora;
using namespace vendora::test;

namespace {

class StaticList : public EntryBoxTest
{
protected:
    void SetUp() override
    {
        EntryBoxTest::SetUp();
        entry.setBoxType(TavoTextCore::StaticList);
        list.lines = {"North Zone", "North-East"};
        entry.UpdateListBox(&list);
    }
    ListBoxDouble list;
};

TEST_F(StaticList, TheSeparatorGoesIntoTheTextBeforeTheTypedCharacter)
{
    box.focusIn();
    box.pressKeys("NorthE");
    EXPECT_EQ(entry.Text(), "North-E");
    EXPECT_EQ(list.index, 1);
    EXPECT_TRUE(list.visible);
    EXPECT_EQ(box.beeps, 0);
}

TEST_F(StaticList, AKeyNoLineMatchesIsRefused)
{
    box.focusIn();
    box.pressKeys("Nx");
    EXPECT_EQ(entry.Text(), "N");
    EXPECT_EQ(box.beeps, 1);
    // With the list closed, the refused key opens it, and a text that no line holds is cleared.
    entry.ForceText("Zzz");
    box.pressKeys("{ESC}");
    EXPECT_FALSE(list.visible);
    box.pressKeys("{END}q");
    EXPECT_TRUE(list.visible);
    EXPECT_EQ(entry.Text(), "");
    EXPECT_EQ(list.index, 0);
    EXPECT_EQ(box.beeps, 2);
}

TEST_F(StaticList, EnterTakesTheSelectedLineAndTextsNotInTheListFail)
{
    box.focusIn();
    box.log.clear();
    box.pressKeys("No{DOWN}~");
    EXPECT_EQ(entry.Text(), "North-East");
    EXPECT_EQ(box.log, QStringList({"EntryDone", "keys {TAB}"}));
    box.log.clear();
    entry.ForceText("Nor");
    box.pressKeys("{ESC}~");
    EXPECT_FALSE(entry.ValidEntry());
    EXPECT_TRUE(list.visible);
    EXPECT_EQ(box.log, QStringList());
}

TEST_F(StaticList, SearchAsYouTypeFindsTheTextAnywhere)
{
    entry.setIntellisenseBoxType4(true);
    list.lines = {"North Zone", "North-East", "South Zone", "East Coast"};
    box.focusIn();
    box.pressKeys("ea");
    EXPECT_EQ(list.index, 3);
    // Up and Down look for the next line holding the text, backwards and forwards.
    box.pressKeys("{UP}");
    EXPECT_EQ(list.index, 1);
    box.pressKeys("{DOWN}");
    EXPECT_EQ(list.index, 3);
    box.pressKeys("~");
    EXPECT_EQ(entry.Text(), "East Coast");
}

TEST_F(StaticList, HeightFollowsTheNumberOfLines)
{
    const QList<std::tuple<int, qint16, int>> cases = {{2, 0, 1050}, {5, 0, 1750}, {9, 0, 2100}, {9, 4, 1400}};
    for (const auto &[count, maxElements, height] : cases) {
        list.lines.clear();
        for (int i = 0; i < count; ++i)
            list.lines << QStringLiteral("Line %1").arg(i);
        entry.setMaxElementInStaticList(maxElements);
        box.focusIn();
        EXPECT_EQ(list.height, height) << count;
        EXPECT_EQ(list.width, box.innerWidth());
    }
}

class MasterList : public EntryBoxTest
{
protected:
    void SetUp() override
    {
        EntryBoxTest::SetUp();
        names = std::make_shared<NamesBrowse>(
            QStringList{"Apple", "Apricot", "Banana", "Blackberry", "Blueberry", "Cherry", "Date", "Zucchini"}, 4);
        entry.setBoxType(TavoTextCore::MasterList);
        entry.UpdateListBox(&list);
        entry.UpdateBrowse(names);
        entry.setMastertype(6);
    }
    ListBoxDouble list;
    std::shared_ptr<NamesBrowse> names;
};

TEST_F(MasterList, EveryKeyAsksForOnePage)
{
    box.focusIn();
    box.pressKeys("bl");
    EXPECT_EQ(names->log, QStringList({"GetList b|", "GoBottom", "GetList bl|"}));
    EXPECT_EQ(list.lines, QStringList({"Blackberry", "Blueberry"}));
    EXPECT_TRUE(list.visible);
    // A key no name can follow is refused; the list stays.
    box.pressKeys("z");
    EXPECT_EQ(entry.Text(), "bl");
    EXPECT_EQ(box.beeps, 1);
    EXPECT_EQ(names->log.last(), "GetList blz|");
    EXPECT_EQ(list.lines, QStringList({"Blackberry", "Blueberry"}));
}

TEST_F(MasterList, DownOnTheLastMasterDoesNotAskAgain)
{
    box.focusIn();
    box.pressKeys("z{DOWN}{DOWN}");
    EXPECT_EQ(entry.LastMasterName(), "Zucchini");
    EXPECT_FALSE(names->log.join(",").contains("GetNext"));
    // Down on another last line asks for one more line, which a typed prefix may not have.
    names->log.clear();
    box.pressKeys("{BS}b{DOWN}{DOWN}{DOWN}");
    EXPECT_EQ(list.lines, QStringList({"Banana", "Blackberry", "Blueberry"}));
    EXPECT_EQ(names->log.filter("GetNext"), QStringList({"GetNext Blueberry|b"}));
}

TEST_F(MasterList, PagingAtTheEndsKeepsTheLinesListed)
{
    entry.setShowListAtStartup(true);
    box.focusIn();
    EXPECT_EQ(list.lines, QStringList({"Apple", "Apricot", "Banana", "Blackberry"}));
    box.pressKeys("{PGDN}");
    EXPECT_EQ(list.index, 3);
    box.pressKeys("{PGDN}");
    EXPECT_EQ(list.lines.size(), 8);
    EXPECT_EQ(list.index, 7);
    box.pressKeys("{PGUP}");
    EXPECT_EQ(list.index, 4);
    EXPECT_EQ(names->log.filter("GetNextList"), QStringList({"GetNextList Blackberry|"}));
}

TEST_F(MasterList, PagingBackFromAnExactNameButNotFromATypedPrefix)
{
    box.focusIn();
    box.pressKeys("b{PGUP}");
    EXPECT_EQ(list.lines, QStringList({"Banana", "Blackberry", "Blueberry"}));
    entry.ForceText("Cherry");
    box.pressKeys("{BS}y{PGUP}");
    EXPECT_EQ(list.lines, QStringList({"Apricot", "Banana", "Blackberry", "Blueberry", "Cherry", "Date", "Zucchini"}));
    EXPECT_EQ(list.index, 0);
    box.pressKeys("{UP}");
    EXPECT_EQ(list.lines.first(), "Apple");
}

TEST_F(MasterList, AnEmptyCellOpensAtTheValueChosenLastInTheColumn)
{
    GridDouble grid(4, 2);
    entry.UpdateTavoGrid(&grid);
    entry.setUseInGrid(1);
    entry.setShowListAtStartup(true);
    grid.onMoved = [&] {
        entry.ForceText(QString());
        box.focusIn();
    };
    box.focusIn();
    box.pressKeys("ch~");
    EXPECT_EQ(grid.cells[std::make_pair(1, 1)], "Cherry");
    EXPECT_EQ(entry.LastChosenValue(), "Cherry");
    EXPECT_EQ(grid.row, 2);
    EXPECT_EQ(names->log.last(), "GetList Cherry|");
    EXPECT_EQ(list.lines.first(), "Cherry");
    // On the first data row a new entry starts: the list opens at the top.
    grid.row = 1;
    box.focusIn();
    EXPECT_EQ(names->log.last(), "GetList |");
}

TEST_F(MasterList, NamesAndAliasKeysActOnlyOnAnOpenList)
{
    box.focusIn();
    box.pressKeys("b^n");
    EXPECT_EQ(names->naType, 1);
    EXPECT_EQ(entry.Text(), "");
    EXPECT_TRUE(list.visible);
    box.pressKeys("%a");
    EXPECT_EQ(names->naType, 2);
    box.pressKeys("^b{ESC}");
    EXPECT_EQ(names->naType, 0);
    EXPECT_FALSE(list.visible);
    names->log.clear();
    // With the list closed Alt+N adds a master instead.
    hostApp->newMaster = "Cashew";
    box.log.clear();
    box.pressKeys("%n");
    EXPECT_FALSE(names->log.join(",").contains("SetNAType"));
    EXPECT_EQ(hostApp->calls, QStringList({"AddMaster(6,Alt+N)"}));
    EXPECT_EQ(entry.Text(), "Cashew");
    EXPECT_EQ(box.log, QStringList({"keys {TAB}"}));
}

TEST_F(MasterList, MasterKeys)
{
    box.focusIn();
    qint16 code = keys::F3;
    entry.ForceText("Apple");
    box.pressKeys("%m");
    EXPECT_EQ(hostApp->calls, QStringList({"ModifyMaster(6,Apple)"}));
    // A master dialog that gives no name leaves the text as it was.
    hostApp->calls.clear();
    entry.keyDown(code, 0);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(hostApp->calls, QStringList({"AddMaster(6,F3)"}));
    EXPECT_EQ(entry.Text(), "Apple");
    // Master type 18 is never added, and its F3 goes on to the screen.
    hostApp->calls.clear();
    entry.setMastertype(18);
    code = keys::F3;
    entry.keyDown(code, 0);
    EXPECT_EQ(code, keys::F3);
    box.pressKeys("%n");
    EXPECT_TRUE(hostApp->calls.isEmpty());
    // F3 on a box with no master type asks the host which master to add.
    entry.setMastertype(0);
    entry.keyDown(code, 0);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(hostApp->calls, QStringList({"AddMaster(0,F3)"}));
}

TEST_F(MasterList, AFailedQueryLeavesTheListAsItWas)
{
    box.focusIn();
    box.pressKeys("b");
    names->fail = true;
    int key = 'l';
    EXPECT_THROW(entry.keyPress(key), RuntimeError);
    EXPECT_EQ(list.lines, QStringList({"Banana", "Blackberry", "Blueberry"}));
    EXPECT_EQ(entry.Text(), "b");
}

TEST_F(MasterList, EntriesMustBeKnownNames)
{
    box.focusIn();
    entry.ForceText("Date");
    box.log.clear();
    box.enter();
    EXPECT_TRUE(entry.ValidEntry());
    EXPECT_EQ(names->log, QStringList({"SeekEntry Date"}));
    EXPECT_EQ(box.log, QStringList({"EntryDone", "keys {TAB}"}));
    entry.ForceText("Dates");
    box.log.clear();
    box.enter();
    EXPECT_FALSE(entry.ValidEntry());
    EXPECT_TRUE(list.visible);
    EXPECT_TRUE(box.log.isEmpty());
    // A blank text never passes.
    entry.ForceText("");
    box.enter();
    EXPECT_FALSE(entry.ValidEntry());
}

TEST_F(MasterList, TheChosenLineBecomesTheMastersName)
{
    names->aliases["Apricot"] = "Prunus Armeniaca";
    box.focusIn();
    box.pressKeys("apr");
    box.focusOut(5);
    EXPECT_EQ(entry.Text(), "Prunus Armeniaca");
    EXPECT_EQ(entry.LastChosenValue(), "Prunus Armeniaca");
    EXPECT_FALSE(list.visible);
}

TEST_F(MasterList, TheFilterKeyAsksTheHostAndMarksTheList)
{
    InfoBoxDouble info;
    entry.setShowAddnInfo(true);
    entry.UpdateTextBoxBt(&info);
    EXPECT_TRUE(info.prepared);
    hostApp->filter = "red";
    box.focusIn();
    box.pressKeys("b^f");
    EXPECT_EQ(hostApp->calls, QStringList({"GetDropDownFilterText()"}));
    EXPECT_EQ(names->filter, "red");
    EXPECT_EQ(entry.Text(), "");
    EXPECT_TRUE(list.visible);
    EXPECT_EQ(list.foreColor, 4210816);
    EXPECT_EQ(list.toolTip, "List being filtered on 'red'");
    EXPECT_EQ(list.tag, "");
}

TEST_F(MasterList, ButtonLinesShowTheSelectedLinesButtons)
{
    InfoBoxDouble info;
    entry.setShowAddnInfoBt(true);
    entry.UpdateTextBoxBt(&info);
    const QString buttons = QString("Blue") + QChar(255) + "XL" + QChar(255) + QChar(255);
    names->names = {QString("Apple").leftJustified(40) + QString(10, ' ') + QChar(254) + buttons};
    box.focusIn();
    box.pressKeys("a");
    QString show, bt;
    int size = 0;
    entry.SplitListItem(list.lines.first(), show, bt, size);
    EXPECT_EQ(show, QString("Apple").leftJustified(40));
    EXPECT_EQ(bt, buttons);
    EXPECT_EQ(size, 4);
    EXPECT_EQ(info.width, 4 * 107);
    EXPECT_TRUE(info.visible);
    EXPECT_EQ(info.text, "Blue\nXL\n\n");
    EXPECT_EQ(entry.AddnInfoBtVal(-1), "");
}

} // namespace
