#pragma once

// The entry box's rules over doubles of its inner box, list box, grid and list source, with the stand-in
// host's library and scripted message object, and a company whose settings a test sets.

#include "controls_fixture.h"

#include "support/entry_box_doubles.h"

#include "controls/tavo_text_core.h"

namespace vendora::test {

// The stand-in's application object, whose master dialog gives the queued name without a database.
class MasterAddingApp : public KeyTakingHostApp
{
public:
    using KeyTakingHostApp::KeyTakingHostApp;
    using KeyTakingHostApp::AddMaster;
    QString AddMaster(qint16 masterType, qint16 mode, bool &added, bool fromF3) override
    {
        (void)mode;
        calls << QStringLiteral("AddMaster(%1,%2)").arg(masterType).arg(fromF3 ? "F3" : "Alt+N");
        added = !newMaster.isEmpty();
        return newMaster;
    }
    void ShowCantChangeMsg(const QString &text) override { calls << QStringLiteral("ShowCantChangeMsg(%1)").arg(text); }
    void ModifyMasterByNameDuringDataEntry(qint16 masterType, const QString &name, bool &, QString &newName) override
    {
        calls << QStringLiteral("ModifyMaster(%1,%2)").arg(masterType).arg(name);
        newName = name;
    }
    QString GetDropDownFilterText(const QString &current, bool &ok) override
    {
        calls << QStringLiteral("GetDropDownFilterText(%1)").arg(current);
        ok = !filter.isEmpty();
        return ok ? filter : current;
    }

    QStringList calls;
    QString newMaster;
    QString filter;
};

class EntryBoxTest : public ControlsTest
{
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        lib = std::make_shared<standin::StandinCommonLibrary>(nullptr);
        company = std::make_shared<CompanySettings>();
        hostApp = std::make_shared<MasterAddingApp>(core);
        ws().gCommonLibrary = lib;
        ws().gCompany = company;
        ws().gHostApp = hostApp;
    }

    std::shared_ptr<standin::StandinCommonLibrary> lib;
    std::shared_ptr<CompanySettings> company;
    std::shared_ptr<MasterAddingApp> hostApp;
    TavoTextCore entry;
    PlainTextBox box{entry};
};

// The fixture of a table of cases of the rows' type.
template<typename Row>
class EntryBoxTable : public EntryBoxTest, public ::testing::WithParamInterface<Row>
{
};

} // namespace vendora::test
