#pragma once

// Doubles of what surrounds the entry box's rules (TavoTextCore): its inner box as a plain text with a
// caret and a selection that edits as a line edit does, the form's list box and additional-information
// box, the grid of a column editor, a master-list source over names in memory, and a company whose
// settings a test sets. With them the rules run without widgets (table tests and the fuzz target), and
// `press` hands a key to the rules in the key model's order and then edits as the widget would.

#include "controls/browse.h"
#include "controls/key_codes.h"
#include "controls/tavo_text_core.h"
#include "host/company.h"

#include <QMap>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <map>

namespace vendora::test {

// The company settings the box reads; everything else is fixed.
class CompanySettings : public host::CCompany
{
public:
    void Load(const QString &) override {}
    bool ApplicableGSTIndia() const override { return true; }
    QDateTime CurFY() const override { return QDateTime(QDate(2024, 4, 1), QTime(0, 0)); }
    QDateTime BegDate() const override { return CurFY(); }
    qint16 CurDecimal() const override { return 2; }
    qint16 QtyDecimal() const override { return 2; }
    qint16 PriceDecimal() const override { return 2; }
    qint16 DateType() const override { return dateType; }
    qint16 TimeFormat() const override { return timeFormat; }
    bool MillionsFormat() const override { return millionsFormat; }
    qint16 Country() const override { return country; }
    QString CompName() const override { return QStringLiteral("Sample Traders"); }
    QString Guid() const override { return {}; }
    QString GSTNo() const override { return {}; }
    QString TDEPID() const override { return {}; }
    qint32 State() const override { return 0; }
    QString CompPincode() const override { return {}; }
    bool MultiGodown() const override { return false; }
    bool EInvoiceReq() const override { return false; }
    bool OrderProcessing() const override { return false; }
    qint16 SalesTaxType() const override { return 1; }
    bool EnableEndOfList() const override { return enableEndOfList; }
    qint16 IntelliSenseType() const override { return intelliSenseType; }
    bool MCAtItemLevel() const override { return false; }

    bool millionsFormat = false;
    qint16 country = 1;
    qint16 dateType = 1;
    qint16 timeFormat = 0;
    bool enableEndOfList = false;
    qint16 intelliSenseType = 0;
};

// The inner box, the form and the key model, as plain state.
class PlainTextBox : public TavoTextSite
{
public:
    explicit PlainTextBox(TavoTextCore &core) : m_core(core) { core.attachSite(this); }

    // ---- The line edit
    QString text() const override { return m_text; }
    void setText(const QString &text) override
    {
        if (text == m_text)
            return;
        m_text = text;
        m_cursor = int(text.size());
        m_selLength = 0;
        m_core.textChanged();
    }
    int cursorPosition() const override { return m_cursor; }
    void setCursorPosition(int position) override
    {
        m_cursor = std::clamp(position, 0, int(m_text.size()));
        m_selLength = 0;
    }
    int selectionStart() const override { return m_selLength > 0 ? m_selStart : -1; }
    int selectionLength() const override { return m_selLength; }
    void setSelection(int start, int length) override
    {
        m_selStart = std::clamp(start, 0, int(m_text.size()));
        m_selLength = std::clamp(length, 0, int(m_text.size()) - m_selStart);
        m_cursor = m_selStart + m_selLength;
    }
    void setMaxLength(int) override {}
    bool innerVisible() const override { return visible; }
    int innerWidth() const override { return 1800; }
    void setToolTip(const QString &text) override { toolTip = text; }
    bool hasPasswordChar() const override { return false; }
    void applyState(qint32 backColor, qint32 foreColor, const udtFont *) override
    {
        back = backColor;
        fore = foreColor;
    }

    // What typing does once the rules let a character through.
    void typeChar(QChar c)
    {
        if (m_selLength > 0)
            removeSelection();
        m_text.insert(m_cursor, c);
        ++m_cursor;
        m_core.textChanged();
    }
    void backspace()
    {
        if (m_selLength > 0)
            removeSelection();
        else if (m_cursor > 0)
            m_text.remove(--m_cursor, 1);
        else
            return;
        m_core.textChanged();
    }
    void deleteAtCaret()
    {
        if (m_selLength > 0)
            removeSelection();
        else if (m_cursor < m_text.size())
            m_text.remove(m_cursor, 1);
        else
            return;
        m_core.textChanged();
    }
    void selectAll() { setSelection(0, int(m_text.size())); }

    // ---- The form and the key model
    void beep() override { ++beeps; }
    void sendKeys(const QString &keys, bool wait) override
    {
        log << QStringLiteral("keys %1%2").arg(keys, wait ? QString() : QStringLiteral(" (queued)"));
        if (onKeys)
            onKeys(keys);
    }
    void keepFocus() override { log << QStringLiteral("keepFocus"); }
    void takeFocus() override { log << QStringLiteral("takeFocus"); }
    FocusTarget focusTarget() const override { return target; }
    double showCalculator() override
    {
        log << QStringLiteral("calculator");
        return calculatorValue;
    }
    void processEvents() override {}
    void raiseChange() override
    {
        if (logChanges)
            log << QStringLiteral("Change");
    }
    void raiseEntryDone() override { log << QStringLiteral("EntryDone"); }
    void raiseValidateEntry() override
    {
        log << QStringLiteral("ValidateEntry");
        if (onValidate)
            onValidate();
    }
    void raiseGotFocus() override { log << QStringLiteral("GotFocus"); }
    void raiseLostFocus() override { log << QStringLiteral("LostFocus"); }

    // A key through the key model's steps: the box's KeyDown rules, its KeyPress rules for a key that types
    // a character, then the line edit. ascii 0 for a key that types nothing.
    void press(qint16 code, qint16 shift = 0, int ascii = 0)
    {
        m_core.keyDown(code, shift);
        if (code == 0)
            return;
        if (ascii != 0) {
            m_core.keyPress(ascii);
            if (ascii == 0)
                return;
            if (ascii == keys::Back)
                backspace();
            else if (ascii >= 32)
                typeChar(QChar(char16_t(ascii)));
            return;
        }
        switch (code) {
        case keys::Left: setCursorPosition(m_cursor - 1); break;
        case keys::Right: setCursorPosition(m_cursor + 1); break;
        case keys::Home: setCursorPosition(0); break;
        case keys::End: setCursorPosition(int(m_text.size())); break;
        case keys::Delete: deleteAtCaret(); break;
        default: break;
        }
    }
    // Types each character as its key.
    void type(const QString &text)
    {
        for (const QChar c : text) {
            const bool letter = c.unicode() < 128 && c.isLetter();
            const qint16 code = keys::keyCodeOf(letter ? c.toUpper().unicode() : c.unicode(),
                                                c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier);
            press(code ? code : keys::Packet, c.isUpper() ? keys::ShiftMask : 0, c.unicode());
        }
    }
    void enter() { press(keys::Return, 0, keys::Return); }
    // The keys of a key string ("2l5k{TAB}" has no Tab here: use focusOut), with the characters they type as
    // the keyboard gives them: Enter 13, Backspace 8, Esc 27, Ctrl with a letter its control character.
    void pressKeys(const QString &keyString)
    {
        for (keys::KeyStroke k : keys::parseKeyStrokes(keyString)) {
            if (k.code == keys::Return || k.code == keys::Back || k.code == keys::Escape)
                k.ascii = k.shift & keys::AltMask ? 0 : k.code;
            else if ((k.shift & keys::CtrlMask) && !(k.shift & keys::AltMask) && k.code >= 'A' && k.code <= 'Z')
                k.ascii = k.code - 'A' + 1;
            press(k.code, k.shift, k.ascii);
        }
    }

    // The focus comes to the box, and leaves it for a control of the TabIndex (forward when it is above the
    // box's TabOrder), or for another window.
    void focusIn()
    {
        m_core.gotFocus();
        // As the widget's inner box: the caret at the start, nothing selected.
        setCursorPosition(0);
    }
    void focusOut(int toTabIndex, const QString &tag = QString(), bool formActive = true)
    {
        target = FocusTarget{nullptr, toTabIndex, tag, formActive};
        m_core.lostFocus();
    }

    QStringList log;
    int beeps = 0;
    bool visible = true;
    bool logChanges = false;
    QString toolTip;
    qint32 back = -1;
    qint32 fore = -1;
    FocusTarget target;
    double calculatorValue = 0;
    std::function<void(const QString &)> onKeys;
    std::function<void()> onValidate;

private:
    void removeSelection()
    {
        m_text.remove(m_selStart, m_selLength);
        m_cursor = m_selStart;
        m_selLength = 0;
    }

    TavoTextCore &m_core;
    QString m_text;
    int m_cursor = 0;
    int m_selStart = 0;
    int m_selLength = 0;
};

class ListBoxDouble : public TavoTextListBox
{
public:
    int ListCount() const override { return int(lines.size()); }
    QString List(int index) const override { return index >= 0 && index < lines.size() ? lines[index] : QString(); }
    int ListIndex() const override { return index; }
    void setListIndex(int i) override { index = i >= 0 && i < lines.size() ? i : -1; }
    void Clear() override
    {
        lines.clear();
        index = -1;
    }
    void AddItem(const QString &line, int at) override
    {
        if (at < 0 || at > lines.size()) {
            lines << line;
        } else {
            lines.insert(at, line);
            if (index >= at)
                ++index;
        }
    }
    bool Visible() const override { return visible; }
    void setVisible(bool v) override { visible = v; }
    int Left() const override { return 100; }
    int Width() const override { return width; }
    void setWidth(int w) override { width = w; }
    void setHeight(int h) override { height = h; }
    void setTag(const QString &t) override { tag = t; }
    void setToolTip(const QString &t) override { toolTip = t; }
    void setForeColor(qint32 c) override { foreColor = c; }
    void Refresh() override {}

    QStringList lines;
    int index = -1;
    bool visible = false;
    int width = 0;
    int height = 0;
    QString tag;
    QString toolTip;
    qint32 foreColor = 0;
};

class InfoBoxDouble : public TavoTextInfoBox
{
public:
    void prepare() override
    {
        prepared = true;
        visible = false;
        text.clear();
    }
    bool Visible() const override { return visible; }
    void setVisible(bool v) override { visible = v; }
    void setText(const QString &t) override { text = t; }
    void setLeft(int l) override { left = l; }
    int Width() const override { return width; }
    void setWidth(int w) override { width = w; }
    void setToolTip(const QString &t) override { toolTip = t; }
    void setForeColor(qint32 c) override { foreColor = c; }

    bool prepared = false;
    bool visible = false;
    QString text;
    int left = 0;
    int width = 0;
    QString toolTip;
    qint32 foreColor = 0;
};

// A grid of rows x cols with one fixed row and one fixed column; every call is logged.
class GridDouble : public TavoTextGrid
{
public:
    GridDouble(int rows, int cols) : rows(rows), cols(cols) {}
    void SetGridText(int r, int c, const QString &text) override
    {
        cells[{r, c}] = text;
        log << QStringLiteral("SetGridText %1,%2 %3").arg(r).arg(c).arg(text);
    }
    void ColEntryDone(int r, int c) override { log << QStringLiteral("ColEntryDone %1,%2").arg(r).arg(c); }
    int GetLastVisibleCol() override { return cols - 1; }
    void RowColChangedByCode() override
    {
        log << QStringLiteral("RowColChangedByCode %1,%2").arg(row).arg(col);
        if (onMoved)
            onMoved();
    }
    void FocusShiftingToNewControl(QWidget *) override { log << QStringLiteral("FocusShiftingToNewControl"); }
    int Row() const override { return row; }
    void setRow(int r) override { row = r; }
    int Col() const override { return col; }
    void setCol(int c) override { col = c; }
    int Rows() const override { return rows; }
    int FixedRows() const override { return 1; }
    int FixedCols() const override { return 1; }
    void SetFocus() override
    {
        log << QStringLiteral("SetFocus");
        if (onFocus)
            onFocus();
    }

    int rows;
    int cols;
    int row = 1;
    int col = 1;
    std::map<std::pair<int, int>, QString> cells;
    QStringList log;
    std::function<void()> onMoved;
    std::function<void()> onFocus;
};

// A master list over names in memory, in order: pages of names beginning with the text (after the
// boundary), the names from an exact name on, and one line on or back. Every call is logged.
class NamesBrowse : public CBrowse
{
public:
    explicit NamesBrowse(QStringList names, qint16 pageSize = 4) : names(std::move(names)), pageSize(pageSize)
    {
        std::sort(this->names.begin(), this->names.end(),
                  [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    }
    bool SeekEntry(const QString &text) override
    {
        log << QStringLiteral("SeekEntry %1").arg(text);
        return indexOf(text) >= 0;
    }
    bool SoftSeek(const QString &) override { return true; }
    Collection<QString> GetList(const QString &text, const QString &boundary, bool) override
    {
        log << QStringLiteral("GetList %1|%2").arg(text, boundary);
        if (fail)
            throw RuntimeError(3146, QStringLiteral("GetRecordset"), QStringLiteral("ODBC--call failed."));
        return page(text, boundary, true, pageSize);
    }
    QString GetNext(const QString &boundary, const QString &text) override
    {
        log << QStringLiteral("GetNext %1|%2").arg(boundary, text);
        const auto p = page(text, boundary, true, 1);
        return p.isEmpty() ? QString() : p.Item(1);
    }
    QString GetPrev(const QString &boundary, const QString &text) override
    {
        log << QStringLiteral("GetPrev %1|%2").arg(boundary, text);
        const auto p = page(text, boundary, false, 1);
        return p.isEmpty() ? QString() : p.Item(1);
    }
    Collection<QString> GetNextList(const QString &boundary, const QString &text) override
    {
        log << QStringLiteral("GetNextList %1|%2").arg(boundary, text);
        return page(text, boundary, true, pageSize);
    }
    Collection<QString> GetPrevList(const QString &boundary, const QString &text) override
    {
        log << QStringLiteral("GetPrevList %1|%2").arg(boundary, text);
        return page(text, boundary, false, pageSize);
    }
    QString GoTop() override { return {}; }
    QString GoBottom() override
    {
        log << QStringLiteral("GoBottom");
        return names.isEmpty() ? QString() : names.last();
    }
    bool ValidRecord() override { return false; }
    qint16 GetMaxElmt() override { return pageSize; }
    QString GetActualValue(const QString &value, bool &) override
    {
        return aliases.contains(value) ? aliases.value(value) : value;
    }
    void ShowAddnInfo(bool) override {}
    void ShowAddnInfoBt(bool) override {}
    void Mastertype(qint16) override {}
    void SetAddInfoFilter(const QString &f) override { filter = f; }
    QString GetAddInfoFilter() override { return filter; }
    bool AddInfoEnabled() override { return false; }
    void SetNAType(qint16 t) override
    {
        naType = t;
        log << QStringLiteral("SetNAType %1").arg(t);
    }
    qint16 GetRecType() override { return 0; }
    udtMastConfig GetMastConfig() override { return {}; }
    QVariant CurrentListCol(const Collection<QString> &) override { return {}; }

    QStringList names;
    qint16 pageSize;
    QMap<QString, QString> aliases; // line -> the master's name
    QString filter;
    qint16 naType = 0;
    bool fail = false;
    QStringList log;

private:
    int indexOf(const QString &text) const
    {
        for (int i = 0; i < names.size(); ++i)
            if (names[i].compare(text.trimmed(), Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
    Collection<QString> page(const QString &text, const QString &boundary, bool forward, int n) const
    {
        Collection<QString> out;
        const bool exact = indexOf(text) >= 0;
        const bool typed = !text.trimmed().isEmpty();
        if (!forward && typed && !exact)
            return out; // a typed prefix pages forward only
        const int step = forward ? 1 : -1;
        for (int i = forward ? 0 : int(names.size()) - 1; i >= 0 && i < names.size() && out.Count() < n; i += step) {
            const QString &name = names[i];
            if (!boundary.isEmpty()) {
                const int c = name.compare(boundary, Qt::CaseInsensitive);
                if (forward ? c <= 0 : c >= 0)
                    continue;
            }
            if (typed) {
                if (exact ? (forward ? name.compare(text, Qt::CaseInsensitive) < 0 : name.compare(text, Qt::CaseInsensitive) > 0)
                          : !name.startsWith(text, Qt::CaseInsensitive))
                    continue;
            }
            out.Add(name);
        }
        return out;
    }
};

} // namespace vendora::test
