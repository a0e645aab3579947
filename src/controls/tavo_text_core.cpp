/*
 * Decides what an entry box accepts, how its text becomes a value and when the focus may leave it.
 * gotFocus records the old text and arms replacement by the first key; keyDown and keyPress then
 * filter keys, setting a key to 0 when it is used up. On leaving, UpdateTextBoxVals rewrites the
 * text in its final form, and the screen's handler and a script may refuse the entry through
 * m_validEntry. In a grid the entry is also written to its cell, and m_storedInGrid keeps that
 * from happening twice. Screen access goes through the site, which has to be attached first.
 */
#include "controls/tavo_text_core.h"

#include "controls/key_codes.h"
#include "controls/script_host.h"
#include "controls/tavo_text_rules.h"
#include "state/working_state.h"

#include <cmath>
#include <limits>

namespace vendora {

namespace {

host::CCommonLibrary &lib()
{
    return ws().commonLibrary();
}

host::CCompany &company()
{
    return ws().company();
}

bool blank(const QString &s)
{
    return lib().blankstr(s);
}

// Fallback for an unreadable date when the box held nothing to go back to.
const QDateTime kJanuary1980(QDate(1980, 1, 1), QTime(0, 0));

} // namespace

TavoTextCore::TavoTextCore(TavoTextSite *site) : m_site(site), m_dateVal(zeroDate()), m_timeVal(noTime()) {}

TavoTextCore::~TavoTextCore() = default;

TavoTextSite &TavoTextCore::site() const
{
    // The next line dereferences m_site, so this call must not return. Code that may run without a
    // site, such as setValidEntry, tests m_site itself.
    if (!m_site)
        raiseObjectNotSet("Text1", "TavoText");
    return *m_site;
}

// ---- Kind and limits

void TavoTextCore::setBoxType(qint16 kind)
{
    // Goes first because the setters below do nothing unless m_boxType already matches, and the
    // number is formatted with the new limits.
    setCustomBoxType(kind);
    if (kind == TimeOfDay)
        m_maxChar = 11;
    // These kinds keep their text and decimals; the others start again from a default value. The
    // setters leave the text as it is while the box cannot be changed.
    if (kind == StaticList || kind == MasterList || kind == FreeText)
        return;
    m_maxDecimal = 0;
    switch (kind) {
    case Number: setDoubleVal(0); break;
    case Date: setDateVal(QDateTime::currentDateTime()); break;
    // Setting the kind empties the choices, so they have to be supplied afterwards.
    case OneOfChoice: m_choice.clear(); break;
    case YesNo: setBoolVal(false); break;
    case DebitCredit: setDCVal(1); break;
    case TimeOfDay: setTimeVal(QDateTime::currentDateTime()); break;
    default: break;
    }
}

// Changes the kind and its limits but not the text. Kinds without a case here keep both their
// length and their decimals.
void TavoTextCore::setCustomBoxType(qint16 kind)
{
    m_boxType = kind;
    switch (kind) {
    case Number: m_maxChar = 16; break;
    case Date:
    case MonthYear: m_maxChar = 10; break;
    case OneOfChoice:
    case YesNo:
    case DebitCredit: m_maxChar = 1; break;
    default: return;
    }
    m_maxDecimal = 0;
}

void TavoTextCore::setMaxChar(qint16 n)
{
    // The length of these kinds is fixed by setCustomBoxType, so a request for another one is
    // ignored.
    if (m_boxType == Date || m_boxType == YesNo || m_boxType == DebitCredit)
        return;
    m_maxChar = n;
}

// ---- Text and values

QString TavoTextCore::Text() const
{
    return site().text();
}

void TavoTextCore::setInnerText(const QString &text)
{
    // Restores the earlier flag instead of clearing it: setting the text can raise Change, whose
    // handler may set text again, and that inner call must not end the protection of the outer
    // one.
    const bool was = m_settingText;
    m_settingText = true;
    site().setText(text);
    m_settingText = was;
}

// Brings the stored value in line with text set by code, without rounding or reformatting it.
void TavoTextCore::applyTextValue(const QString &text)
{
    switch (m_boxType) {
    case Number: m_doubleVal = lib().Text2Dbl(text); break;
    case Date: m_dateVal = lib().Text2Date(text); break;
    case MonthYear: m_monYrVal = text.trimmed(); break;
    case TimeOfDay: m_timeVal = lib().Text2Time(text); break;
    default: break; // yes/no and debit/credit are read from the text itself
    }
}

void TavoTextCore::setText(const QString &text)
{
    // Setting text in a locked box tells the user, whereas the typed setters such as setDoubleVal
    // just return.
    if (!m_canBeChanged) {
        refuseEdit();
        return;
    }
    setInnerText(text);
    applyTextValue(text);
}

// Lifts the lock for this one call, so the text and its stored value change together.
void TavoTextCore::ForceText(const QString &text)
{
    const bool was = m_canBeChanged;
    m_canBeChanged = true;
    setText(text);
    m_canBeChanged = was;
}

// Reads the text afresh, so the result is right in the middle of typing too. It is rounded to
// m_maxDecimal, and a result that is not finite becomes 0.
double TavoTextCore::DoubleVal()
{
    const double v = lib().RoundNumwithdecimal(lib().Text2Dbl(Text()), m_maxDecimal);
    m_doubleVal = std::isfinite(v) ? v : 0;
    return m_doubleVal;
}

void TavoTextCore::formatDouble(double value, bool withoutZero)
{
    double v = lib().RoundNumwithdecimal(std::isfinite(value) ? value : 0, m_maxDecimal);
    // What counts as zero after rounding becomes plain 0, which also drops the sign of a negative
    // zero.
    if (!std::isfinite(v) || lib().IfZero(v))
        v = 0;
    m_doubleVal = v;
    setInnerText(withoutZero ? lib().FormatNumWithoutZeros(v, m_maxChar, m_maxDecimal, true)
                             : lib().FormatNum(v, m_maxChar, m_maxDecimal, true));
}

void TavoTextCore::setDoubleVal(double value)
{
    if (m_boxType == Number && m_canBeChanged)
        formatDouble(value, m_formatWithoutZero);
}

// Ignores the lock, and always uses FormatNum, whatever m_formatWithoutZero says.
void TavoTextCore::ForceDoubleVal(double value)
{
    if (m_boxType == Number)
        formatDouble(value, false);
}

qint16 TavoTextCore::IntVal()
{
    const double v = DoubleVal();
    return v >= -32768 && v < 32767 ? qint16(std::nearbyint(v)) : qint16(0);
}

qint32 TavoTextCore::LongVal()
{
    const double v = std::nearbyint(DoubleVal());
    // The range is tested before the cast, since converting a double that does not fit is
    // undefined. Such values give 0 and are not clamped: 3000000000 returns 0.
    return v >= double(std::numeric_limits<qint32>::min()) && v <= double(std::numeric_limits<qint32>::max()) ? qint32(v) : 0;
}

void TavoTextCore::setDateVal(const QDateTime &date)
{
    if (m_boxType != Date || !m_canBeChanged)
        return;
    m_dateVal = date;
    setInnerText(lib().formatDate(date, true, m_dateType));
}

void TavoTextCore::ForceDateVal(const QDateTime &date)
{
    if (m_boxType != Date)
        return;
    m_dateVal = date;
    setInnerText(lib().formatDate(date, true));
}

void TavoTextCore::setTimeVal(const QDateTime &time)
{
    if (m_boxType == TimeOfDay && m_canBeChanged)
        ForceTimeVal(time);
}

void TavoTextCore::ForceTimeVal(const QDateTime &time)
{
    if (m_boxType != TimeOfDay)
        return;
    m_timeVal = time;
    setInnerText(lib().formatTime(time, false, true, company().TimeFormat()));
}

bool TavoTextCore::BoolVal() const
{
    // Text other than Y, blank included, reads as false.
    return lib().comparestr(Text(), QStringLiteral("Y")) == 0;
}

void TavoTextCore::setBoolVal(bool value)
{
    if (m_canBeChanged)
        ForceBoolVal(value);
}

void TavoTextCore::ForceBoolVal(bool value)
{
    if (m_boxType == YesNo)
        setInnerText(value ? QStringLiteral("Y") : QStringLiteral("N"));
}

qint16 TavoTextCore::DCVal() const
{
    // Text other than D, blank included, reads as 2, just as ForceDCVal writes C for values other
    // than 1.
    return lib().comparestr(Text(), QStringLiteral("D")) == 0 ? 1 : 2;
}

void TavoTextCore::setDCVal(qint16 value)
{
    if (m_canBeChanged)
        ForceDCVal(value);
}

void TavoTextCore::ForceDCVal(qint16 value)
{
    if (m_boxType == DebitCredit)
        setInnerText(value == 1 ? QStringLiteral("D") : QStringLiteral("C"));
}

void TavoTextCore::setMonYrVal(const QString &value)
{
    if (blank(value))
        return;
    m_monYrVal = value;
    setInnerText(value);
    // Keeps m_dateVal on the same month as the text; commitMonthYear passes it on when it reads
    // the next entry.
    m_dateVal = lib().ConvertMonthYear2Date(value, m_monthDateType);
}

bool TavoTextCore::Changed() const
{
    // m_oldVal is the text at focus time or at the last RefreshOldVal.
    return Text() != m_oldVal;
}

void TavoTextCore::RefreshOldVal()
{
    m_oldVal = Text();
}

// ---- Settings

void TavoTextCore::setCanBeChanged(bool on)
{
    m_canBeChanged = on;
}

void TavoTextCore::setDateType(qint16 type)
{
    if (m_canBeChanged)
        m_dateType = type;
}

void TavoTextCore::setDefaultCountry(qint16 country)
{
    // 0 is ignored, so it cannot clear a default. While the field is still 0, commitDate uses the
    // company's country.
    if (country != 0)
        m_defaultCountry = country;
}

void TavoTextCore::setDefaultDate(qint16 dateType)
{
    if (dateType != 0)
        m_defaultDate = dateType;
}

void TavoTextCore::setValidEntry(bool valid)
{
    m_validEntry = valid;
    // Refusing an entry pulls the focus back at once, but only where the inner box can be seen.
    if (!valid && m_site && m_site->innerVisible())
        m_site->keepFocus();
}

void TavoTextCore::InitControl()
{
    m_cantChangeMsg.clear();
    m_exitFromEnter = m_exitFromBS = m_exitFromUp = m_exitFromDown = true;
    m_useInGrid = 0;
    m_usedForBarCode = false;
    // Depends on the kind, so the kind has to be set before InitControl for a list box to get
    // this.
    if (m_boxType == StaticList || m_boxType == MasterList)
        m_autoResizeList = true;
}

// Without the focus a locked box looks like an unlocked one; the colours for a locked box appear
// only while it has the focus.
void TavoTextCore::showState(bool hasFocus)
{
    const udtFont *font = nullptr;
    qint32 back = m_look.BackColorWhenNotSelected;
    qint32 fore = m_look.ForeColorWhenNotSelected;
    font = &m_look.FontWhenNotSelected;
    if (hasFocus && m_canBeChanged) {
        back = m_look.BackColorWhenSelected;
        fore = m_look.ForeColorWhenSelected;
        font = &m_look.FontWhenSelected;
    } else if (hasFocus) {
        back = m_look.BackColorWhenCantChange;
        fore = m_look.ForeColorWhenCantChange;
        font = &m_look.FontWhenCantChange;
    }
    site().applyState(back, fore, m_dontChangeFont ? nullptr : font);
}

// ---- Script hooks

void TavoTextCore::runScript(const char *suffix, QVariantList args)
{
    if (!m_script)
        return;
    // -1 means the control is not part of an array. Otherwise the script gets the index first:
    // element 3 calls _LostFocus with 3 as its first argument.
    if (m_controlArrIndex != -1)
        args.prepend(QVariant::fromValue<qint16>(m_controlArrIndex));
    try {
        m_script->Run(m_controlName + QLatin1String(suffix), args);
    } catch (...) {
        // A script's errors do not stop the box.
    }
}

bool TavoTextCore::CheckCustomValidate(bool ifValidateAtSaving)
{
    // Without a script to ask, the entry stands. Inside a grid the check at saving is skipped as
    // well.
    if (!m_customValidate || (inGrid() && ifValidateAtSaving) || !m_script)
        return true;
    QVariantList args{QVariant()};
    if (m_controlArrIndex != -1)
        args.prepend(QVariant::fromValue<qint16>(m_controlArrIndex));
    QVariant result;
    try {
        result = m_script->Run(m_controlName + QStringLiteral("_Validate"), args);
    } catch (...) {
        // A script that fails does not block the entry.
        return true;
    }
    // Only a result that is False refuses; no result, or any other, lets the entry stand.
    if (result.isValid() && !result.isNull() && result.canConvert<bool>() && !result.toBool()) {
        m_validEntry = false;
        return false;
    }
    return true;
}

bool TavoTextCore::validateScript()
{
    return CheckCustomValidate(false);
}

// Lets a script change the key by changing its arguments. A key code of 0 makes keyDown stop.
void TavoTextCore::CheckCustomKeyDown(IScriptHost *script, qint16 &keyCode, qint16 &shift)
{
    if (!m_customKeyDown || !script)
        return;
    QVariantList args{QVariant::fromValue(keyCode), QVariant::fromValue(shift)};
    // An array index in front shifts the key and the shift state by one place, so they are read
    // back from 1 and 2 instead of 0 and 1.
    const int at = m_controlArrIndex != -1 ? 1 : 0;
    if (at)
        args.prepend(QVariant::fromValue<qint16>(m_controlArrIndex));
    try {
        script->Run(m_controlName + QStringLiteral("_KeyDown"), args);
        if (args.size() > at + 1) {
            // Read only after Run has returned, so a failing script leaves both values as they
            // were.
            keyCode = qint16(args[at].toInt());
            shift = qint16(args[at + 1].toInt());
        }
    } catch (...) {
    }
}

void TavoTextCore::CheckCustomKeyPress(IScriptHost *script, int &keyAscii)
{
    if (!m_customKeyPress || !script)
        return;
    QVariantList args{QVariant(keyAscii)};
    const int at = m_controlArrIndex != -1 ? 1 : 0;
    if (at)
        args.prepend(QVariant::fromValue<qint16>(m_controlArrIndex));
    try {
        script->Run(m_controlName + QStringLiteral("_KeyPress"), args);
        // A script that sets this to 0 makes keyPress drop the character.
        if (args.size() > at)
            keyAscii = args[at].toInt();
    } catch (...) {
    }
}

// ---- Commit

void TavoTextCore::UpdateTextBoxVals()
{
    QString text = Text();
    // Catches text that did not come through keyPress, such as a paste. The trimmed length is
    // tested, so trailing blanks alone do not cause a cut.
    if (text.trimmed().size() > m_maxChar) {
        text = text.left(m_maxChar);
        setInnerText(text);
    }
    bool ok = true;
    switch (m_boxType) {
    case FreeText:
        // The case rule applies only to a new entry: the box was blank, or the first key replaced
        // its text. An existing entry that was only edited keeps its case.
        if (m_wasBlankAtEntry && !text.trimmed().isEmpty()) {
            const QString typed = TavoTextRules::applyTextType(text, m_textTypeAfterExit);
            if (typed != text)
                setInnerText(typed);
        }
        break;
    case Number: ok = commitNumber(); break;
    case Date: ok = commitDate(); break;
    case OneOfChoice:
        // Text that is not part of m_choice goes back to the old value. Empty text is contained in
        // every string, so it stays.
        if (!blank(m_choice) && !m_choice.contains(text))
            setInnerText(m_oldVal);
        if (m_textTypeAfterExit >= 2)
            setInnerText(Text().toUpper());
        break;
    case StaticList:
    case MasterList: takeChosenLine(); break;
    // Rewrites the text as exactly Y or N; a blank becomes N.
    case YesNo: setBoolVal(lib().comparestr(text, QStringLiteral("Y")) == 0); break;
    case DebitCredit: setDCVal(lib().comparestr(text, QStringLiteral("D")) == 0 ? 1 : 2); break;
    case MonthYear: ok = commitMonthYear(); break;
    case TimeOfDay: ok = commitTime(); break;
    default: break;
    }
    if (!ok)
        site().beep();
    // The callers' only sign of failure, since this method returns nothing; lostFocus reads it
    // right after the call.
    m_inHouseValidated = ok;
}

bool TavoTextCore::commitNumber()
{
    const bool millions = company().MillionsFormat();
    QString text = Text();
    // Returning here leaves the typed text in place, so the user can correct it.
    if (!TavoTextRules::unitLettersInOrder(text, millions))
        return false;
    if (TavoTextRules::hasUnitLetter(text, millions)) {
        // The amount is written out without its unit letters before Text2Dbl reads it below.
        text = TavoTextRules::amountText(TavoTextRules::amountWithUnitLetters(text, millions, lib()));
        setInnerText(text);
    }
    setDoubleVal(lib().Text2Dbl(text));
    return true;
}

// Turns the text into a date by one of three routes, chosen by country and date form. The two
// routes for country 3 return true even for an unreadable date, so they do not hold the focus; the
// last one restores the old value and returns false.
bool TavoTextCore::commitDate()
{
    const QString text = Text();
    QDateTime d = lib().CheckDate(text, m_dateVal, m_dateType);
    // The box's own default goes before the company's setting, with 0 meaning that none is set.
    const qint16 country = m_defaultCountry != 0 ? m_defaultCountry : company().Country();
    const qint16 form = m_defaultDate != 0 ? m_defaultDate : company().DateType();
    if (country == 3 && form == 1) {
        const QString shown = lib().formatDate(d, true, company().DateType());
        const QDateTime d2 = lib().CheckDate(shown, m_dateVal, 2);
        // The date was written out in the company's form and read back as type 2. If that gives no
        // date, the typed text is read again as type 1.
        setDateVal(lib().IfZeroDate(d2) ? lib().CheckDate(text, m_dateVal, 1) : d2);
        return true;
    }
    if (country == 3) {
        if (lib().IfZeroDate(d)) {
            if (company().DateType() == 2 && company().Country() == 3)
                d = lib().CheckDate(text, m_dateVal, 1);
            // Beeps here because the method returns true, and UpdateTextBoxVals beeps only on
            // false.
            site().beep();
            setDateVal(d);
            m_replaceOnType = true;
            return true;
        }
        setDateVal(d);
        return true;
    }
    if (lib().IfZeroDate(d)) {
        // The date goes back to what the box held when it got the focus.
        if (!blank(m_oldVal)) {
            setInnerText(m_oldVal);
            // Reads the value back from the restored text so that the two agree.
            m_dateVal = lib().Text2Date(m_oldVal);
        } else {
            setDateVal(m_dateType == 2 ? lib().GetDefaultNepaliDate() : kJanuary1980);
        }
        // The next key then starts a new entry instead of adding to the restored one.
        m_replaceOnType = true;
        return false;
    }
    setDateVal(d);
    return true;
}

bool TavoTextCore::commitMonthYear()
{
    const QDateTime d = lib().CheckDateInMonthYear(Text(), m_dateVal, m_monthDateType);
    bool ok = true;
    if (lib().IfZeroDate(d)) {
        ok = false;
        m_dateVal = blank(m_oldVal) ? kJanuary1980 : lib().CheckDateInMonthYear(m_oldVal, m_dateVal, m_monthDateType);
        m_replaceOnType = true;
    } else {
        m_dateVal = d;
    }
    // Runs on failure too: the text is rebuilt from m_dateVal, which by now holds the new month,
    // the old one or the fallback.
    setMonYrVal(lib().ConvertDate2MonthYear(m_dateVal));
    return ok;
}

bool TavoTextCore::commitTime()
{
    const QString text = Text();
    // A blank is a valid entry here and stands for no time.
    if (blank(text)) {
        setTimeVal(noTime());
        return true;
    }
    const QDateTime t = lib().CheckTime(text, m_timeVal);
    if (isNoTime(t) || !t.isValid()) {
        setInnerText(lib().formatTime(QDateTime::currentDateTime(), false, true, company().TimeFormat()));
        m_replaceOnType = true;
        return false;
    }
    setTimeVal(t);
    return true;
}

void TavoTextCore::RaiseValidatEentry()
{
    site().raiseValidateEntry();
}

// ---- Focus

void TavoTextCore::gotFocus()
{
    const QString text = Text();
    m_wasBlankAtEntry = text.trimmed().isEmpty();
    if (inGrid()) {
        // The grid's current row may have moved by the time the entry is stored, so the row it
        // belongs to is remembered.
        m_currentRow = qint16(m_grid->Row());
        // A new entry starts on the first data row: its master list opens at the top.
        if (m_grid->Row() == m_grid->FixedRows())
            m_lastChosenValue.clear();
    }
    // Skips one refresh of m_oldVal and then resets itself, so the following focus records the
    // text again.
    if (m_keepOldValOnce)
        m_keepOldValOnce = false;
    else
        m_oldVal = text;
    showState(true);
    m_replaceOnType = true;
    if (m_boxType == Number && m_canBeChanged) {
        const double v = DoubleVal();
        // The last argument of FormatNum is false here and true in formatDouble, so a number has
        // one form while it is edited and another once committed.
        setInnerText(m_formatWithoutZero ? lib().FormatNumWithoutZeros(v, m_maxChar, m_maxDecimal, true)
                                         : lib().FormatNum(v, m_maxChar, m_maxDecimal, false));
    }
    if (m_boxType == StaticList || m_boxType == MasterList)
        sizeList();
    site().raiseGotFocus();
    if (m_customGotFocus)
        runScript("_GotFocus", {});
    // Opened after the GotFocus handlers, so what they change is in place before the list is
    // filled.
    if ((m_boxType == StaticList || m_boxType == MasterList) && m_showListAtStartup && m_list)
        showList(false);
}

// Only forward moves are validated. From tab order 5, a move to 6 counts and one to 4 does not; a
// target tagged NV can be reached without validation.
bool TavoTextCore::forwardMove(const FocusTarget &to) const
{
    return to.tabIndex > m_tabOrder && to.formActive && to.tag != u"NV";
}

void TavoTextCore::returnFocus()
{
    if (!inGrid() || m_usedForBarCode) {
        site().keepFocus();
    } else {
        m_grid->setRow(m_currentRow);
        m_grid->SetFocus();
    }
}

// Commits the entry, stores it in the grid and validates it if the focus moves forward. Moving
// back commits and stores too, but raises neither ValidateEntry nor LostFocus.
void TavoTextCore::lostFocus()
{
    try {
        // Read first, because the commit and the handlers below may move the focus themselves.
        const FocusTarget to = site().focusTarget();
        site().setCursorPosition(0);
        m_inHouseValidated = true;
        UpdateTextBoxVals();
        if (!m_inHouseValidated) {
            // An entry the box could not read keeps the focus on a forward move; moving back leaves it
            // without a word (it now holds its old value).
            if (!inGrid() || m_usedForBarCode) {
                if (forwardMove(to))
                    site().keepFocus();
            } else {
                m_grid->setRow(m_currentRow);
                m_grid->SetFocus();
            }
            m_replaceOnType = true;
            showState(false);
            return;
        }
        // nextCell has already written the cell when m_storedInGrid is set.
        if (inGrid() && !m_storedInGrid)
            m_grid->SetGridText(m_currentRow, m_grid->FixedCols() + m_colNo, Text());
        bool forward = site().innerVisible() && forwardMove(to);
        // In a grid the cell position must not have gone back either. With one fixed column and
        // m_colNo 2, a move within the row to grid column 2 gives 2 - 1 = 1 and is backward;
        // column 4 gives 3 and is forward. An entry stored by nextCell was validated before it, so
        // it is not checked again.
        if (forward && inGrid())
            forward = m_grid->Row() >= m_currentRow
                      && (m_grid->Row() != m_currentRow || m_grid->Col() - m_grid->FixedCols() >= m_colNo) && !m_storedInGrid;
        // Cleared only after both tests above have used it, and before the early return, so that
        // the next leave starts afresh.
        m_storedInGrid = false;
        showState(false);
        if (!forward) {
            if (inGrid())
                m_grid->FocusShiftingToNewControl(to.control);
            return;
        }
        // Handlers only report a refusal, so the flag starts as true; a refusal from an earlier
        // attempt would otherwise last.
        m_validEntry = true;
        site().raiseValidateEntry();
        if (m_validEntry)
            validateScript();
        if (m_validEntry) {
            site().raiseLostFocus();
            if (m_customLostFocus)
                runScript("_LostFocus", {});
            if (inGrid())
                m_grid->FocusShiftingToNewControl(to.control);
        } else {
            returnFocus();
            m_replaceOnType = true;
        }
    } catch (...) {
        // Nothing that fails while the focus leaves may keep it from leaving.
    }
}

// ---- Keys

void TavoTextCore::refuseEdit()
{
    if (m_dontShowCantChangeMsg)
        site().beep();
    else
        requireHost(ws().gHostApp, "gHostApp", "TavoText").ShowCantChangeMsg(m_cantChangeMsg);
}

namespace {

// The caret as the box counts it: the start of the selection when there is one.
int caretOf(const TavoTextSite &s)
{
    return s.selectionLength() > 0 ? s.selectionStart() : s.cursorPosition();
}

bool isYesNoKind(qint16 kind)
{
    return kind == TavoTextCore::YesNo || kind == TavoTextCore::DebitCredit;
}

} // namespace

// Handles one character; keyAscii set to 0 keeps it from the line edit. Case, yes/no letters and
// replacement come before the script, so the script sees the converted character and the emptied
// text.
void TavoTextCore::keyPress(int &keyAscii)
{
    TavoTextSite &s = site();
    if (keyAscii == 10) {
        keyAscii = 0;
        return;
    }
    const bool yesNo = isYesNoKind(m_boxType);
    const auto caretBack = [&] {
        if (yesNo)
            s.setCursorPosition(0);
    };
    // In a locked box, Return and Backspace at the start still work, since they move the focus and
    // do not edit.
    if (!m_canBeChanged && !(keyAscii == keys::Return || (keyAscii == keys::Back && caretOf(s) == 0))) {
        keyAscii = 0;
        refuseEdit();
        caretBack();
        return;
    }
    if (m_boxType == FreeText && (m_allCaps || m_allSmall)) {
        const QChar c = QChar(char16_t(keyAscii));
        keyAscii = (m_allCaps ? c.toUpper() : c.toLower()).unicode();
        // The case was settled while typing, so the commit must not convert it again.
        m_textTypeAfterExit = 0;
    }
    if (yesNo) {
        const QChar c = QChar(char16_t(keyAscii)).toUpper();
        const QString on = m_boxType == YesNo ? QStringLiteral("Y") : QStringLiteral("D");
        const QString off = m_boxType == YesNo ? QStringLiteral("N") : QStringLiteral("C");
        if (c == on[0])
            setInnerText(on);
        else if (c == off[0])
            setInnerText(off);
        else if (keyAscii == keys::Space)
            setInnerText(m_boxType == YesNo ? (Text() == on ? off : on) : (Text() == off ? on : off));
        else
            s.setCursorPosition(0);
    }
    // Empties the box before the length test below, so a full box still takes its first new
    // character. Return and Backspace do not replace, and keyDown has already disarmed this for
    // Ctrl keys.
    if (m_replaceOnType && keyAscii != keys::Return && keyAscii != keys::Back && !yesNo) {
        setInnerText(QString());
        m_wasBlankAtEntry = true;
        m_replaceOnType = false;
    }
    if (m_customKeyPress)
        CheckCustomKeyPress(m_script, keyAscii);
    if (keyAscii == 0) {
        caretBack();
        return;
    }

    if (keyAscii == keys::Escape) {
        if (hasList() && listOpen()) {
            setListVisible(false);
            keyAscii = 0;
        }
    } else if (keyAscii == keys::Return) {
        if (m_exitFromEnter)
            enterKey(keyAscii);
    } else if (keyAscii == keys::Back && caretOf(s) > 0) {
        if (hasList()) {
            // The text loses the character before the caret (an open static list also the rest after it)
            // and the list is opened for what is left.
            QString text = Text();
            // With Smith and the caret at 3, an open static list leaves Sm, while otherwise only
            // the i goes and Smth is left. The caret ends at 2 in both cases.
            const int caret = s.cursorPosition();
            int at = caret - 1;
            if (s.selectionLength() > 0) {
                at = s.selectionStart();
                text.remove(at, s.selectionLength());
            } else if (m_boxType == StaticList && listOpen()) {
                text = text.left(at);
                at = int(text.size());
            } else {
                text.remove(at, 1);
            }
            // The removal is done here, so the line edit must not delete a second character.
            keyAscii = 0;
            setInnerText(text);
            s.setCursorPosition(at);
            showList(false);
        } else if (yesNo) {
            keyAscii = 0;
        }
    } else if (keyAscii == keys::Back) {
        backspaceAtStart();
        keyAscii = 0;
    } else if (keyAscii == 1 || keyAscii == 3) {
        // Select all and copy change nothing: never refused.
    } else if (!yesNo && Text().size() >= m_maxChar) {
        keyAscii = 0;
        s.beep();
    } else if (!keyFilter(keyAscii)) {
        if (!yesNo)
            s.beep();
        keyAscii = 0;
    }
    caretBack();
}

// Says whether the kind takes the character, and for numbers may replace it with another. It
// relies on the length having been checked by keyPress.
bool TavoTextCore::keyFilter(int &keyAscii)
{
    const QChar key = QChar(char16_t(keyAscii));
    switch (m_boxType) {
    case Number: {
        QChar entered;
        if (!TavoTextRules::acceptNumberKey(Text(), caretOf(site()), key, company().MillionsFormat(), m_maxDecimal,
                                            m_allowNegative, entered))
            return false;
        keyAscii = entered.unicode();
        return true;
    }
    // The range holds the digits and the characters minus, point and slash.
    case Date: return keyAscii >= 45 && keyAscii <= 57;
    case OneOfChoice: return blank(m_choice) || m_choice.contains(key);
    case StaticList:
    // Without a list attached, typing is free.
    case MasterList: return !hasList() || listKeyPress(key);
    case YesNo:
    // keyPress has already set the letter itself, so the key is dropped.
    case DebitCredit: return false;
    case TimeOfDay: return TavoTextRules::acceptTimeKey(Text(), key);
    default: return true;
    }
}

void TavoTextCore::enterKey(int &keyAscii)
{
    // Cleared first, so Return does not reach the line edit even when the entry is refused.
    keyAscii = 0;
    // A highlighted line wins over the typed text and is cut to the length limit before it is
    // validated.
    if (hasList() && listOpen() && m_list->ListIndex() >= 0)
        setInnerText(m_list->List(m_list->ListIndex()).left(m_maxChar));
    if (!validateListEntry())
        return;
    leaveForward();
}

// What Enter, Down and a new master do once the entry is valid: in a grid commit, validate and go to the
// next cell; elsewhere tell the screen the entry is done and go to the next control.
void TavoTextCore::leaveForward()
{
    if (inGrid()) {
        // Commits and validates here because nextCell marks the entry as stored, and lostFocus
        // then skips validation. Outside a grid the Tab key sent below makes lostFocus do this
        // work.
        UpdateTextBoxVals();
        site().raiseValidateEntry();
        if (m_validEntry)
            validateScript();
        if (m_validEntry)
            nextCell();
        return;
    }
    site().raiseEntryDone();
    site().sendKeys(QStringLiteral("{TAB}"), true);
}

void TavoTextCore::leaveBackward()
{
    if (inGrid())
        previousCell();
    else
        site().sendKeys(QStringLiteral("+{TAB}"), true);
}

void TavoTextCore::backspaceAtStart()
{
    // Drops the highlight from an emptied box; otherwise the next Enter would put that line back.
    if (hasList() && listOpen() && blank(Text()))
        m_list->setListIndex(-1);
    if (inGrid())
        previousCell();
    else if (m_exitFromBS)
        site().sendKeys(QStringLiteral("+{TAB}"), true);
    else
        site().beep();
}

void TavoTextCore::showCalculator()
{
    const double v = site().showCalculator();
    // A result of 0 leaves the number as it was.
    if (v != 0 && m_boxType == Number && m_canBeChanged)
        setDoubleVal(v);
}

// Handles a key before its character; keyCode set to 0 marks it as used up. Fixed shortcuts and
// filterKeys come before the script, so a script cannot take over those keys, and the moves
// between fields and list lines come last.
void TavoTextCore::keyDown(qint16 &keyCode, qint16 shift)
{
    TavoTextSite &s = site();
    const bool ctrl = shift & keys::CtrlMask;
    // These keys show that the user means to edit the existing text, so the next character must
    // not replace it.
    if (keyCode == keys::Right || keyCode == keys::End || keyCode == keys::Home || keyCode == keys::Left
        || keyCode == keys::Delete || ctrl)
        m_replaceOnType = false;

    if (m_boxType == FreeText && m_canBeChanged && shift == keys::CtrlMask
        && (keyCode == 'U' || keyCode == 'L' || keyCode == 'F')) {
        // Works on the selection, or on the whole text without one. In "new york" with the last
        // four letters selected, Ctrl+U gives "new YORK".
        const int start = s.selectionLength() > 0 ? s.selectionStart() : 0;
        const QString text = Text();
        const int length = s.selectionLength() > 0 ? s.selectionLength() : int(text.size());
        const QString part = text.mid(start, length);
        const QString changed = keyCode == 'U' ? part.toUpper() : keyCode == 'L' ? part.toLower() : TavoTextRules::titleCase(part);
        setInnerText(text.left(start) + changed + text.mid(start + length));
        if (s.selectionLength() == 0 && length > 0 && start == 0 && length == text.size())
            s.setCursorPosition(int(text.size()));
        keyCode = 0;
        return;
    }
    if (keyCode == keys::Return && ctrl) {
        keyCode = 0;
        return;
    }
    if (keyCode == keys::F10 && shift == 0) {
        keyCode = 0;
        if (inGrid()) {
            // The entry is stored before the grid takes the focus, and F10 is then sent again for
            // the grid to handle.
            UpdateTextBoxVals();
            m_grid->SetGridText(m_currentRow, m_grid->FixedCols() + m_colNo, Text());
            m_grid->SetFocus();
            s.sendKeys(QStringLiteral("{F10}"), false);
        } else {
            showCalculator();
        }
        return;
    }
    if (filterKeys(keyCode, shift)) {
        keyCode = 0;
        return;
    }
    if (m_customKeyDown) {
        qint16 sh = shift;
        CheckCustomKeyDown(m_script, keyCode, sh);
        shift = sh;
        if (keyCode == 0)
            return;
    }

    const bool yesNo = isYesNoKind(m_boxType);
    const bool listIsOpen = hasList() && listOpen();
    switch (keyCode) {
    case keys::PageUp:
    case keys::PageDown:
        if (listIsOpen && shift == 0) {
            if (keyCode == keys::PageUp)
                listPageUp();
            else
                listPageDown();
            keyCode = 0;
        }
        break;
    case keys::End:
    case keys::Right:
        // A yes/no box keeps its caret at 0.
        if (yesNo)
            keyCode = 0;
        break;
    case keys::Up:
        // An open list takes the arrow keys; they leave the box only when it is closed.
        if (listIsOpen) {
            listUp();
            keyCode = 0;
        } else if (m_exitFromUp) {
            keyCode = 0;
            leaveBackward();
        }
        break;
    case keys::Down:
        if (listIsOpen) {
            listDown();
            keyCode = 0;
        } else if (m_exitFromDown && !m_usedForBarCode) {
            if (validateListEntry()) {
                keyCode = 0;
                if (inGrid()) {
                    UpdateTextBoxVals();
                    s.raiseValidateEntry();
                    if (m_validEntry)
                        validateScript();
                    // A handler may have moved the focus, so the box takes it back before the cell
                    // changes or the entry is corrected.
                    s.takeFocus();
                    if (m_validEntry)
                        nextCell();
                } else {
                    s.raiseEntryDone();
                    s.sendKeys(QStringLiteral("{TAB}"), true);
                }
            }
        }
        break;
    case keys::Delete:
        if (!m_canBeChanged) {
            keyCode = 0;
            refuseEdit();
        } else if (yesNo) {
            keyCode = 0;
        } else if (m_boxType == MasterList && listIsOpen && m_browse) {
            // Works out the text as it will be after the deletion and fills the list for that:
            // Bolt with the caret at 1 gives Blt. keyCode is kept, so the deletion itself is left
            // to the line edit.
            QString text = Text();
            const int caret = s.cursorPosition();
            if (s.selectionLength() > 0)
                text.remove(s.selectionStart(), s.selectionLength());
            else if (caret < text.size())
                text.remove(caret, 1);
            else
                break;
            fillDropDownList(text, false);
        }
        break;
    default:
        masterKeys(keyCode, shift);
        break;
    }
    if (yesNo)
        s.setCursorPosition(0);
}

// ---- Grid moves

void TavoTextCore::nextCell()
{
    TavoTextGrid &g = *m_grid;
    // Set before the grid takes the focus, because that makes lostFocus run, and it would
    // otherwise store and validate the entry again.
    m_storedInGrid = true;
    UpdateTextBoxVals();
    g.SetGridText(m_currentRow, g.FixedCols() + m_colNo, Text());
    g.SetFocus();
    // Reported before the position moves, so it names the cell just finished.
    g.ColEntryDone(g.Row(), g.Col());
    // Goes right and then to the start of the next row. With last visible column 5 and one fixed
    // column, row 2 column 5 is followed by row 3 column 1.
    if (g.Col() < g.GetLastVisibleCol()) {
        g.setCol(g.Col() + 1);
    } else if (g.Row() < g.Rows() - 1) {
        g.setRow(g.Row() + 1);
        g.setCol(g.FixedCols());
    } else {
        // The last cell of the last row: the entry leaves the grid.
        if (g.Col() == g.GetLastVisibleCol())
            site().sendKeys(QStringLiteral("{TAB}"), false);
        return;
    }
    g.RowColChangedByCode();
}

void TavoTextCore::previousCell()
{
    TavoTextGrid &g = *m_grid;
    UpdateTextBoxVals();
    g.SetGridText(m_currentRow, g.FixedCols() + m_colNo, Text());
    // From the first data column the move goes up one row, and from the first data cell it leaves
    // the grid with Shift+Tab.
    if (g.Col() <= g.FixedCols()) {
        if (g.Row() <= g.FixedRows()) {
            site().sendKeys(QStringLiteral("+{TAB}"), true);
            return;
        }
        g.setRow(g.Row() - 1);
    } else {
        g.setCol(g.Col() - 1);
    }
    g.SetFocus();
    g.RowColChangedByCode();
}

// ---- Change and mouse

void TavoTextCore::textChanged()
{
    // Typing is already stopped by keyPress, so this catches edits such as a paste. Restoring the
    // old text calls this method again with m_settingText set, which passes the test and raises
    // Change.
    if (!m_canBeChanged && !m_settingText) {
        refuseEdit();
        setInnerText(m_oldVal);
        return;
    }
    const QString text = Text();
    // Only a user who empties the box refills the list; blanking by code leaves it alone.
    if (m_boxType == MasterList && !m_settingText && m_list && m_browse && blank(text))
        refillFromTop();
    // The tool tip shows the text in full, so it is left unset for a password box.
    if (!site().hasPasswordChar())
        site().setToolTip(text);
    // Raised for text set by code as well as for typing, so a handler that sets text runs this
    // method again.
    site().raiseChange();
}

void TavoTextCore::mouseUp()
{
    if (!site().hasPasswordChar())
        site().setToolTip(Text());
}

} // namespace vendora
