#pragma once

#include "controls/browse.h"
#include "controls/color_schemes.h"
#include "controls/tavo_text_ports.h"

#include <QDateTime>
#include <QString>

#include <memory>

namespace vendora {

class IScriptHost;

// The rules of the add-on's entry box, without widgets: the ten kinds of entry (BoxType) with their key
// filters, commit rules and typed values; the unit letters of number boxes; dates, month-years and times
// through the host's library; the moves on Enter, Backspace, Up and Down; the validation that runs on
// forward moves only; the grid moves of a column editor; the script hooks; and the lists of kinds 4 and 5
// (a static list, and a master list paged from a CBrowse). TavoText is the widget over it; tests drive it
// through doubles of its ports (tavo_text_ports.h).
//
// The key rules run inside the one key model: keyDown is the box's part of a key's KeyDown, keyPress its
// part of the KeyPress (setting the key to 0 drops it; a changed character is typed instead). The screen's
// handlers of the box's keys (ScreenForm::ControlKeyDown, ControlKeyPress, ControlKeyUp) are the box's
// KeyDown, KeyPress and KeyUp events: they run after these rules.
class TavoTextCore
{
public:
    // Kinds of entry.
    enum Kind : qint16 {
        FreeText = 0,
        Number = 1,
        Date = 2,
        OneOfChoice = 3,
        StaticList = 4,
        MasterList = 5,
        YesNo = 6,
        DebitCredit = 7,
        MonthYear = 8,
        TimeOfDay = 9,
    };

    explicit TavoTextCore(TavoTextSite *site = nullptr);
    virtual ~TavoTextCore();
    TavoTextCore(const TavoTextCore &) = delete;
    TavoTextCore &operator=(const TavoTextCore &) = delete;

    void attachSite(TavoTextSite *site) { m_site = site; }

    // ---- Kind and limits
    qint16 BoxType() const { return m_boxType; }
    // Also sets MaxChar and MaxDecimal for the kind and resets the value (dates and times to now).
    void setBoxType(qint16 kind);
    qint16 CustomBoxType() const { return m_boxType; }
    // The same kind without touching the value.
    void setCustomBoxType(qint16 kind);
    qint16 MaxChar() const { return m_maxChar; }
    // Ignored for dates, yes/no and debit/credit boxes.
    void setMaxChar(qint16 n);
    qint16 MaxDecimal() const { return m_maxDecimal; }
    void setMaxDecimal(qint16 n) { m_maxDecimal = n; }

    // ---- Text and values
    QString Text() const;
    // Refused while the box cannot be changed; otherwise the typed value follows the text unchecked.
    void setText(const QString &text);
    // Sets the text even while the box cannot be changed.
    void ForceText(const QString &text);
    double DoubleVal();
    void setDoubleVal(double value);
    void ForceDoubleVal(double value);
    qint16 IntVal();
    void setIntVal(qint16 value) { setDoubleVal(value); }
    qint32 LongVal();
    void setLongVal(qint32 value) { setDoubleVal(value); }
    QDateTime DateVal() const { return m_dateVal; }
    void setDateVal(const QDateTime &date);
    void ForceDateVal(const QDateTime &date);
    QDateTime TimeVal() const { return m_timeVal; }
    void setTimeVal(const QDateTime &time);
    void ForceTimeVal(const QDateTime &time);
    bool BoolVal() const;
    void setBoolVal(bool value);
    void ForceBoolVal(bool value);
    qint16 DCVal() const;
    void setDCVal(qint16 value);
    void ForceDCVal(qint16 value);
    QString MonYrVal() const { return m_monYrVal; }
    void setMonYrVal(const QString &value);
    QString OldVal() const { return m_oldVal; }
    bool Changed() const;
    void RefreshOldVal();

    // ---- Settings
    bool CanBeChanged() const { return m_canBeChanged; }
    void setCanBeChanged(bool on);
    QString CantChangeMsg() const { return m_cantChangeMsg; }
    void setCantChangeMsg(const QString &text) { m_cantChangeMsg = text; }
    void setDontShowCantChangeMsg(bool on) { m_dontShowCantChangeMsg = on; }
    bool ExitFromEnter() const { return m_exitFromEnter; }
    void setExitFromEnter(bool on) { m_exitFromEnter = on; }
    bool ExitFromBS() const { return m_exitFromBS; }
    void setExitFromBS(bool on) { m_exitFromBS = on; }
    bool ExitFromUpArrowKey() const { return m_exitFromUp; }
    void setExitFromUpArrowKey(bool on) { m_exitFromUp = on; }
    bool ExitFromDownArrowKey() const { return m_exitFromDown; }
    void setExitFromDownArrowKey(bool on) { m_exitFromDown = on; }
    qint16 TextTypeAfterExit() const { return m_textTypeAfterExit; }
    void setTextTypeAfterExit(qint16 type) { m_textTypeAfterExit = type; }
    bool MakeTextAllCaps() const { return m_allCaps; }
    void setMakeTextAllCaps(bool on) { m_allCaps = on; }
    bool MakeTextAllSmall() const { return m_allSmall; }
    void setMakeTextAllSmall(bool on) { m_allSmall = on; }
    void setAllowNegative(bool on) { m_allowNegative = on; }
    void setFormatWithoutZero(bool on) { m_formatWithoutZero = on; }
    QString Choice() const { return m_choice; }
    void setChoice(const QString &choice) { m_choice = choice; }
    qint16 DateType() const { return m_dateType; }
    // Ignored while the box cannot be changed.
    void setDateType(qint16 type);
    void setMonthDateType(qint16 type) { m_monthDateType = type; }
    // Overrides of the company's Country and DateType in date checks; 0 is ignored.
    void setDefaultCountry(qint16 country);
    void setDefaultDate(qint16 dateType);
    qint16 TabOrder() const { return m_tabOrder; }
    void setTabOrder(qint16 n) { m_tabOrder = n; }
    qint16 UseInGrid() const { return m_useInGrid; }
    void setUseInGrid(qint16 n) { m_useInGrid = n; }
    bool UsedForBarCode() const { return m_usedForBarCode; }
    void setUsedForBarCode(bool on) { m_usedForBarCode = on; }
    qint16 ControlArrIndex() const { return m_controlArrIndex; }
    void setControlArrIndex(qint16 i) { m_controlArrIndex = i; }
    void setControlName(const QString &name) { m_controlName = name; }
    void setCustomGotFocus(bool on) { m_customGotFocus = on; }
    void setCustomLostFocus(bool on) { m_customLostFocus = on; }
    void setCustomValidate(bool on) { m_customValidate = on; }
    void setCustomKeyDown(bool on) { m_customKeyDown = on; }
    void setCustomKeyPress(bool on) { m_customKeyPress = on; }
    qint16 GetAttribute() const { return m_attribute; }
    void SetAttribute(qint16 value) { m_attribute = value; }
    bool ValidEntry() const { return m_validEntry; }
    // False while the inner box is shown puts the focus back into the box.
    void setValidEntry(bool valid);
    bool InHouseValidated() const { return m_inHouseValidated; }
    qint16 CurrentRow() const { return m_currentRow; }
    qint16 ColNo() const { return m_colNo; }
    void UpdateColNo(qint16 col) { m_colNo = col; }
    bool ReplaceOnType() const { return m_replaceOnType; }
    bool WasBlankAtEntry() const { return m_wasBlankAtEntry; }
    bool StoredInGrid() const { return m_storedInGrid; }
    void DontChangeFont(bool on) { m_dontChangeFont = on; }
    void InitControl();

    // Colours (0x00BBGGRR) and fonts by state.
    struct StateLook
    {
        qint32 BackColorWhenSelected = 16777215;
        qint32 ForeColorWhenSelected = 0;
        qint32 BackColorWhenNotSelected = 16777215;
        qint32 ForeColorWhenNotSelected = 0;
        qint32 BackColorWhenCantChange = 16777215;
        qint32 ForeColorWhenCantChange = 255;
        udtFont FontWhenSelected;
        udtFont FontWhenNotSelected;
        udtFont FontWhenCantChange;
    };
    StateLook &look() { return m_look; }
    const StateLook &look() const { return m_look; }
    // Shows the colours of the state the box is in now (with the focus when hasFocus).
    void showState(bool hasFocus);

    // ---- The list (kinds 4 and 5)
    qint16 Mastertype() const { return m_mastertype; }
    void setMastertype(qint16 type) { m_mastertype = type; }
    bool ProportionalFont() const { return m_proportionalFont; }
    void setProportionalFont(bool on) { m_proportionalFont = on; }
    void setShowListAtStartup(bool on) { m_showListAtStartup = on; }
    void setAutoResizeList(bool on) { m_autoResizeList = on; }
    void setMaxElementInStaticList(qint16 n) { m_maxElementInStaticList = n; }
    void setStartingCharToUpdateTextBox(qint16 n) { m_startingCharToUpdateTextBox = n; }
    bool ShowAddnInfo() const { return m_showAddnInfo; }
    void setShowAddnInfo(bool on) { m_showAddnInfo = on; }
    bool ShowAddnInfoBt() const { return m_showAddnInfoBt; }
    void setShowAddnInfoBt(bool on) { m_showAddnInfoBt = on; }
    void setIntellisenseBoxType4(bool on) { m_intellisenseBoxType4 = on; }
    bool EnableEndOfList() const { return m_enableEndOfList; }
    void setEnableEndOfList(bool on) { m_enableEndOfList = on; }
    // Binds the form's list box and closes it; with ShowAddnInfo its Tag becomes "PB".
    void UpdateListBox(TavoTextListBox *listBox);
    TavoTextListBox *GetListBox() const { return m_list; }
    // Binds the list source; clearList empties the list box. The last chosen value is forgotten.
    void UpdateBrowse(std::shared_ptr<CBrowse> source, bool clearList = false);
    CBrowse *browse() const { return m_browse.get(); }
    // Binds the additional-information box and prepares it.
    void UpdateTextBoxBt(TavoTextInfoBox *infoBox);
    // The parts of a list line: what the list shows, the button texts after Chr(254), and the length of the
    // first button text.
    void SplitListItem(const QString &item, QString &showInList, QString &addnInfoBt, int &addnInfoBtLineSize) const;
    QString AddnInfoBtVal(int index) const;
    void SetListWidthFromChars(int n);
    QString LastChosenValue() const { return m_lastChosenValue; }
    QString LastMasterName() const { return m_lastMasterName; }
    bool listOpen() const;

    // ---- The grid (a column editor)
    void UpdateTavoGrid(TavoTextGrid *grid) { m_grid = grid; }
    TavoTextGrid *grid() const { return m_grid; }
    bool inGrid() const { return m_grid && m_useInGrid != 0; }

    // ---- Script hooks
    void SetScriptControlObject(IScriptHost *script) { m_script = script; }
    bool CheckCustomValidate(bool ifValidateAtSaving);
    void CheckCustomKeyDown(IScriptHost *script, qint16 &keyCode, qint16 &shift);
    void CheckCustomKeyPress(IScriptHost *script, int &keyAscii);

    // ---- Commit and validation
    // The commit of the entry by kind; InHouseValidated says whether it read the entry.
    void UpdateTextBoxVals();
    void RaiseValidatEentry();

    // ---- What the widget hands on
    void gotFocus();
    void lostFocus();
    void keyDown(qint16 &keyCode, qint16 shift);
    void keyPress(int &keyAscii);
    void textChanged();
    // A click or double click in the inner box: the next character edits in place.
    void clicked() { m_replaceOnType = false; }
    // The mouse released over the inner box.
    void mouseUp();

protected:
    TavoTextSite &site() const;

private:
    // Key and focus steps.
    void refuseEdit();
    bool keyFilter(int &keyAscii);
    void enterKey(int &keyAscii);
    void backspaceAtStart();
    void leaveForward();
    void leaveBackward();
    bool forwardMove(const FocusTarget &to) const;
    void returnFocus();
    void showCalculator();
    void runScript(const char *suffix, QVariantList args);
    bool validateScript();
    void setInnerText(const QString &text);
    void applyTextValue(const QString &text);
    void formatDouble(double value, bool withoutZero);

    // Commit by kind.
    bool commitNumber();
    bool commitDate();
    bool commitMonthYear();
    bool commitTime();
    void takeChosenLine();

    // Grid moves.
    void nextCell();
    void previousCell();

    // Lists (tavo_text_lists.cpp).
    bool hasList() const { return (m_boxType == StaticList || m_boxType == MasterList) && m_list; }
    int findLine(const QString &text, bool wholeField, int startLine, bool forward) const;
    void showList(bool pageFromSelected);
    void setListVisible(bool show);
    void fillDropDownList(const QString &text, bool pageFromSelected, const Collection<QString> *lines = nullptr);
    void sizeList();
    bool listKeyPress(QChar key);
    bool staticListKey(QChar key);
    bool masterListKey(QChar key);
    bool openListKeyDown(qint16 code, qint16 shift);
    bool openListKeyPress(int keyAscii);
    void listUp();
    void listDown();
    void listPageUp();
    void listPageDown();
    QString boundaryOf(const QString &line) const;
    bool filterKeys(qint16 code, qint16 shift);
    bool masterKeys(qint16 &code, qint16 shift);
    void addNewMaster(bool fromF3);
    bool validateListEntry();
    void refillFromTop();
    void showSelectedButtons();

    TavoTextSite *m_site = nullptr;

    qint16 m_boxType = FreeText;
    qint16 m_maxChar = 40;
    qint16 m_maxDecimal = 3;
    bool m_canBeChanged = true;
    QString m_cantChangeMsg;
    bool m_dontShowCantChangeMsg = false;
    bool m_exitFromEnter = true;
    bool m_exitFromBS = true;
    bool m_exitFromUp = true;
    bool m_exitFromDown = true;
    qint16 m_textTypeAfterExit = 4;
    bool m_allCaps = false;
    bool m_allSmall = false;
    bool m_allowNegative = false;
    bool m_formatWithoutZero = false;
    QString m_choice;
    qint16 m_dateType = 0;
    qint16 m_monthDateType = 2;
    qint16 m_defaultCountry = 0;
    qint16 m_defaultDate = 0;
    qint16 m_tabOrder = 0;
    qint16 m_useInGrid = 0;
    bool m_usedForBarCode = false;
    qint16 m_controlArrIndex = -1;
    QString m_controlName;
    bool m_customGotFocus = false;
    bool m_customLostFocus = false;
    bool m_customValidate = false;
    bool m_customKeyDown = false;
    bool m_customKeyPress = false;
    StateLook m_look;
    bool m_dontChangeFont = false;
    bool m_proportionalFont = false;
    qint16 m_mastertype = 0;
    bool m_showListAtStartup = false;
    bool m_autoResizeList = true;
    qint16 m_maxElementInStaticList = 0;
    qint16 m_startingCharToUpdateTextBox = 0;
    bool m_showAddnInfo = false;
    bool m_showAddnInfoBt = false;
    bool m_intellisenseBoxType4 = false;
    bool m_enableEndOfList = false;
    qint16 m_attribute = 0;
    bool m_validEntry = true;
    bool m_inHouseValidated = true;
    QString m_oldVal;
    qint16 m_currentRow = 0;
    qint16 m_colNo = 0;

    double m_doubleVal = 0;
    QDateTime m_dateVal;
    QDateTime m_timeVal;
    bool m_boolVal = false;
    qint16 m_dcVal = 1;
    QString m_monYrVal;

    bool m_replaceOnType = false;
    bool m_wasBlankAtEntry = false;
    bool m_keepOldValOnce = false;
    bool m_storedInGrid = false;
    // Set while the box itself changes its text (the change rule must not refuse that).
    bool m_settingText = false;

    TavoTextListBox *m_list = nullptr;
    TavoTextInfoBox *m_infoBox = nullptr;
    std::shared_ptr<CBrowse> m_browse;
    QString m_lastChosenValue;
    QString m_lastMasterName;
    bool m_lastMasterNameFetched = false;
    bool m_filterDialogOpen = false;

    TavoTextGrid *m_grid = nullptr;
    IScriptHost *m_script = nullptr;
};

} // namespace vendora
