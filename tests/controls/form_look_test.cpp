// The form look on the sample screen's widgets, the F2 validation of the active box (with a double of the
// box), the command button, the key strings, and the opening of a screen.

#include "controls_fixture.h"
#include "sample_form.h"

#include "controls/look_units.h"
#include "controls/script_host.h"
#include "support/screen_driver.h"

#include <QPushButton>
#include <QTest>

using namespace vendora;
using namespace vendora::test;

namespace {

QColor fore(QWidget *w)
{
    return w->palette().color(QPalette::WindowText);
}

QColor back(QWidget *w)
{
    return w->palette().color(QPalette::Window);
}

class FormLook : public ControlsTest
{
protected:
    const udtColorComponents &scheme() const { return *ws().gColorComponents; }
};

TEST_F(FormLook, StylesEveryKindOfControl)
{
    SampleForm form;
    auto *plain = new QPushButton(QStringLiteral("Plain"), &form);
    auto *shape = new QFrame(&form);
    ASSERT_TRUE(form.load());
    const udtColorComponents &c = scheme();
    using controls::hostColor;

    // The palette of scheme type 0 went into the record first.
    EXPECT_EQ(c.BackColor, RGB(235, 235, 250));
    EXPECT_EQ(back(&form), hostColor(c.BackColor));
    EXPECT_EQ(fore(&form), hostColor(c.Label_FG));
    EXPECT_TRUE(form.KeyPreview());

    EXPECT_EQ(fore(form.heading), hostColor(c.ReverseCaption_FG));
    EXPECT_EQ(back(form.heading), hostColor(c.ReverseCaption_BG));
    EXPECT_EQ(form.heading->font().family(), "Arial");
    EXPECT_TRUE(form.heading->font().bold());
    auto *rtsf1 = form.findChild<QLabel *>(QStringLiteral("lblTagRTSF1"));
    EXPECT_EQ(fore(rtsf1), QColor(128, 0, 0));
    EXPECT_EQ(rtsf1->font().pointSizeF(), 8);
    auto *dt = form.findChild<QLabel *>(QStringLiteral("lblTagDT"));
    EXPECT_EQ(back(dt), hostColor(c.BackColor));

    EXPECT_EQ(fore(form.fraOptions), hostColor(c.Frame_FG));
    EXPECT_EQ(form.fraOptions->font().family(), "Tahoma");
    // A check box looks like a label and keeps its access key.
    EXPECT_EQ(fore(form.chkOption), hostColor(c.Label_FG));
    EXPECT_EQ(form.chkOption->text(), "Show &details");

    EXPECT_EQ(form.lstItems->palette().color(QPalette::Text), hostColor(c.ListBox_FG));
    EXPECT_EQ(form.lstItems->font().family(), "Calibri");
    EXPECT_EQ(form.lstItems->font().pointSizeF(), 13);
    EXPECT_TRUE(form.lstItems->font().bold());

    EXPECT_EQ(form.cmdSave->BackColor(), c.BackColorDisabledArea);
    EXPECT_EQ(form.cmdSave->font().family(), "Tahoma");
    EXPECT_EQ(plain->palette().color(QPalette::Button), hostColor(c.BackColorDisabledArea));
    EXPECT_FALSE(plain->autoDefault());
    EXPECT_EQ(back(shape), hostColor(c.BackColor));

    EXPECT_EQ(form.frame->BackColor(), c.TavoFHF_Title_BG);
    EXPECT_EQ(form.frame->StatusBackColor(), c.TavoFHF_Status_BG);
    EXPECT_EQ(form.frame->ProgressBarColor(), c.TavoFHF_Progress_FG);
    EXPECT_TRUE(form.frame->AllowDrag);

    EXPECT_EQ(form.txtName->initCalls, 1);
    EXPECT_EQ(form.txtName->look.BackColor, c.TxtBox_UnSelected_BG);
    EXPECT_EQ(form.txtName->look.BackColorWhenSelected, c.TxtBox_Selected_BG);
    EXPECT_EQ(form.txtName->look.FontWhenCantChange.Name, "MS Sans Serif");
    EXPECT_EQ(form.txtName->look.Height, 245);
    EXPECT_EQ(form.txtName->tabOrder, 0);
    EXPECT_EQ(controls::TabIndex(form.txtDate), 1);
}

TEST_F(FormLook, ALabelLosesItsBuddyUnlessItsTagKeepsTheAccessKey)
{
    SampleForm form;
    auto *kept = new QLabel(QStringLiteral("&Kept"), &form);
    auto *lost = new QLabel(QStringLiteral("&Lost"), &form);
    kept->setBuddy(form.txtName);
    lost->setBuddy(form.txtName);
    controls::setTag(kept, QStringLiteral("AM"));
    ASSERT_TRUE(form.load());
    EXPECT_EQ(kept->buddy(), form.txtName);
    EXPECT_EQ(lost->buddy(), nullptr);
}

TEST_F(FormLook, AProportionalBoxGetsTheFixedPitchFont)
{
    SampleForm form;
    form.txtDate->proportional = true;
    ASSERT_TRUE(form.load());
    EXPECT_EQ(form.txtDate->look.Font.Name, "Consolas");
    EXPECT_EQ(form.txtDate->look.Font.Size, 8);
    EXPECT_EQ(form.txtName->look.Font.Name, "MS Sans Serif");
}

TEST_F(FormLook, TheControlTypeNamesOnlyOwnControls)
{
    SampleForm form;
    EXPECT_EQ(MainModule::GetTavoControlType(form.frame), "TavoFHF");
    EXPECT_EQ(MainModule::GetTavoControlType(form.cmdSave), "TavoCommand");
    EXPECT_EQ(MainModule::GetTavoControlType(form.txtName), "TavoText");
    EXPECT_EQ(MainModule::GetTavoControlType(form.lstItems), "");
    EXPECT_TRUE(MainModule::IsTavoText(form.txtName));
    EXPECT_FALSE(MainModule::IsTavoText(form.cmdSave));
}

// ---------------------------------------------------------------------------------------------------
// F2 on the active box, with a double of the box.

struct ValidateRow
{
    const char *name;
    const char *active;
    std::function<void(SampleForm &)> setup;
    qint16 codeAfter;
};

TEST_F(FormLook, ValidateActiveTavoTextZeroesF2OnlyForABadEntry)
{
    const ValidateRow rows[] = {
        {"ValidBox", "txtName", {}, 113},
        {"InvalidBox", "txtName", [](SampleForm &f) { f.txtName->rejects = true; }, 0},
        {"CommitFailed", "txtName", [](SampleForm &f) { f.txtName->commitFails = true; }, 0},
        // The screen's handler refused the entry and moved on: the key is the screen's again.
        {"ValidatorMovesTheFocusAway", "txtName",
         [](SampleForm &f) {
             f.txtName->rejects = true;
             f.txtName->onValidate = [&f] { f.txtDate->setFocus(); };
         },
         113},
        {"ErrorLeavesTheKey", "txtName", [](SampleForm &f) { f.txtName->throws = true; }, 113},
        {"NotABox", "lstItems", {}, 113},
    };
    for (const ValidateRow &r : rows) {
        SCOPED_TRACE(r.name);
        SampleForm form;
        ASSERT_TRUE(form.load());
        ScreenDriver driver(&form);
        ASSERT_TRUE(driver.show());
        driver.find(r.active)->setFocus();
        ASSERT_TRUE(driver.waitForFocus(QString::fromLatin1(r.active)));
        if (r.setup)
            r.setup(form);
        qint16 code = 113;
        MainModule::ValidateActiveTavoText(code, 0, &form);
        EXPECT_EQ(code, r.codeAfter);
    }
}

// ---------------------------------------------------------------------------------------------------
// The command button.

class RecordingScript : public IScriptHost
{
public:
    QVariant Run(const QString &procedure, QVariantList &args) override
    {
        (void)args;
        calls << procedure;
        if (fails)
            throw RuntimeError(5, QStringLiteral("script"), QStringLiteral("script failed"));
        return QVariant();
    }
    QStringList calls;
    bool fails = false;
};

TEST_F(FormLook, ACommandButtonWithoutCaptionSaysCommandAndIsNeverDefault)
{
    TavoCommand cmd;
    EXPECT_EQ(cmd.Caption(), "Command");
    EXPECT_EQ(cmd.TavoControlType(), "TavoCommand");
    EXPECT_FALSE(cmd.button()->autoDefault());
    EXPECT_FALSE(cmd.button()->isDefault());
    EXPECT_EQ(cmd.font().family(), "Tahoma");
    EXPECT_TRUE(cmd.font().bold());
    cmd.setToolTip(QStringLiteral("Saves the configuration"));
    EXPECT_EQ(cmd.button()->toolTip(), "Saves the configuration");
}

TEST_F(FormLook, ADisabledCommandButtonRaisesNoClick)
{
    SampleForm form;
    ASSERT_TRUE(form.load());
    ScreenDriver driver(&form);
    ASSERT_TRUE(driver.show());
    form.cmdSave->setEnabled(false);
    form.log.clear();
    driver.click(QStringLiteral("cmdSave"));
    EXPECT_TRUE(form.log.isEmpty());
    form.cmdSave->setEnabled(true);
    driver.click(QStringLiteral("cmdSave"));
    EXPECT_EQ(form.log, QStringList({"cmdSave.Click"}));
}

TEST_F(FormLook, TheClickScriptRunsFirstAndItsErrorsAreIgnored)
{
    SampleForm form;
    ASSERT_TRUE(form.load());
    RecordingScript script;
    form.cmdSave->SetScriptControlObject(&script);
    form.cmdSave->setControlName(QStringLiteral("cmdSave"));
    ScreenDriver driver(&form);
    ASSERT_TRUE(driver.show());

    driver.click(QStringLiteral("cmdSave"));
    EXPECT_TRUE(script.calls.isEmpty()) << "no script without CustomClick";
    form.cmdSave->setCustomClick(true);
    script.fails = true;
    form.log.clear();
    driver.click(QStringLiteral("cmdSave"));
    EXPECT_EQ(script.calls, QStringList({"cmdSave_Click"}));
    EXPECT_EQ(form.log, QStringList({"cmdSave.Click"}));
    EXPECT_TRUE(ui->shown().isEmpty());
}

// ---------------------------------------------------------------------------------------------------
// Key strings go through the key model; Tab moves the focus without a key event.

TEST_F(FormLook, SendKeyStrokesMovesTheFocusAndTypesThroughTheModel)
{
    SampleForm form;
    ASSERT_TRUE(form.load());
    ScreenDriver driver(&form);
    ASSERT_TRUE(driver.show());
    form.log.clear();

    bool wait = true;
    MainModule::SendKeyStrokes(QStringLiteral("{TAB}"), wait);
    EXPECT_EQ(driver.focusedName(), "txtDate");
    MainModule::SendKeyStrokes(QStringLiteral("+{TAB}"), wait);
    EXPECT_EQ(driver.focusedName(), "txtName");
    EXPECT_TRUE(form.log.isEmpty()) << "no key event for a focus move";

    form.txtName->capitals = true;
    MainModule::SendKeyStrokes(QStringLiteral("ab"), wait);
    EXPECT_EQ(form.txtName->edit->text(), "AB");
    EXPECT_EQ(form.log.first(), "form.KeyDown 65 0");

    bool later = false;
    MainModule::SendKeyStrokes(QStringLiteral("{TAB}"), later);
    EXPECT_EQ(driver.focusedName(), "txtName") << "queued until the present event is handled";
    EXPECT_TRUE(driver.waitForFocus(QStringLiteral("txtDate"))) << driver.focusedName().toStdString();
    EXPECT_THROW(MainModule::SendKeyStrokes(QStringLiteral("{NOPE}"), wait), RuntimeError);
}

// ---------------------------------------------------------------------------------------------------
// Opening a screen.

TEST_F(FormLook, AFailingLoadIsShownAndTheScreenDoesNotOpen)
{
    SampleForm form;
    form.onLoad = [] { throw RuntimeError(5, QStringLiteral("frmSample"), QStringLiteral("No configuration found.")); };
    EXPECT_FALSE(form.runModal());
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(shown(), QStringList({"ShowSorryMsg: No configuration found."}));
}

TEST_F(FormLook, LoadingSetsTheMousePointerBack)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    SampleForm form;
    ASSERT_TRUE(form.load());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    SampleForm kept;
    kept.frame->DontChangeMousePointer = true;
    ASSERT_TRUE(kept.load());
    EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);
    QGuiApplication::restoreOverrideCursor();
}

} // namespace
