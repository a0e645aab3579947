#pragma once

#include "host/host_object.h"
#include "platform/xml/dom.h"
#include "runtime/collection.h"
#include "runtime/text.h"

#include <QDateTime>
#include <QVariant>

class QLabel;
class QWidget;

namespace vendora::host {

// The host's library of small helpers. Each behaves the same on every machine, whatever its locale.
class CCommonLibrary : public Object
{
public:
    virtual bool blankstr(const QString &text) = 0;
    // 0 when the texts match (case-blind unless matchCase), else -1 or 1.
    virtual int comparestr(const QString &a, const QString &b, bool matchCase = false) = 0;
    // A quoted SQL text literal: no value can change a statement.
    virtual QString MakeQueryStr(const QString &text) = 0;
    virtual QString Datestr(const QDateTime &date) = 0;
    virtual QString Bool2IntQry(bool flag) = 0;
    virtual QString FldNameQryStr(const QString &name, bool flag = false) = 0;
    virtual QDateTime GetZeroDate() = 0;
    virtual QString ComputerName() = 0;
    virtual bool IfZero(double x) = 0;
    virtual double RoundNumwithdecimal(double x, int decimals) = 0;
    virtual double DivideNum(double a, double b, int flag = 0) = 0;
    virtual double Text2Dbl(const QString &text) = 0;
    virtual qint32 text2long(const QString &text) = 0;
    virtual qint16 text2int(const QString &text) = 0;
    virtual bool text2BOOL(const QString &text) = 0;
    // Drops the characters XML cannot carry.
    virtual QString FilterJunkCharInStr(const QString &text) = 0;
    // Stored credentials: authenticated encryption under a key made from the two key texts (the mode is
    // not used). An empty text stays empty. Decrypting with another key, or a text that was altered, gives "";
    // a text that was never encrypted comes back as it is.
    virtual QString GetEncryptedText(const QString &text, const QString &key1, const QString &key2, int mode) = 0;
    virtual QString GetDecryptedText(const QString &text, const QString &key1, const QString &key2, int mode,
                                     bool flag = false, int mode2 = 2) = 0;
    virtual QString formatDate(const QDateTime &date) = 0;
    // The form the screens call, with the host's flag and a date type (0: the company's).
    virtual QString formatDate(const QDateTime &date, bool flag, qint16 dateType = 0)
    {
        (void)flag, (void)dateType;
        return formatDate(date);
    }
    virtual QDateTime Convert2Date(int day, int month, int year, int dateType) = 0;
    // The day, month and year of a date.
    virtual void GetDayMonthYear(const QDateTime &date, qint16 &day, qint16 &month, qint16 &year)
    {
        (void)date, (void)day, (void)month, (void)year;
        notSupported("CCommonLibrary.GetDayMonthYear");
    }
    // The entry of an optional-field list that picks no field, and the name of the standard format.
    virtual QString GetNoneOFStr() { notSupported("CCommonLibrary.GetNoneOFStr"); }
    virtual QString GenStdDocName() { notSupported("CCommonLibrary.GenStdDocName"); }

    // Record XML. Type codes: 1 text, 2 Integer, 3 Long, 5 Double, 6 Date, 7 Boolean.
    // Appends to parent, after the children already there, a new element named name whose text is the value
    // in the host's text form for the code, and returns it. The last argument has no effect.
    virtual xml::Element MakeNodeValue(xml::Document &doc, xml::Element &parent, const QString &name,
                                       const QVariant &value, qint16 code, bool final = false) = 0;
    // The text of the child named nameOrPath (or of the element a relative path "A/B" reaches), converted to
    // the code's type (QString, qint16, qint32, double, QDateTime, bool). A missing element, or a null
    // element handed in, gives the type's zero value; it never raises for missing data.
    virtual QVariant GetNodeValue(const xml::Element &element, const QString &nameOrPath, qint16 code) = 0;

    // GetNodeValue of a text and of a Boolean in their own form.
    QString GetNodeText(const xml::Element &e, const QString &path) { return GetNodeValue(e, path, 1).toString(); }
    bool GetNodeBoolean(const xml::Element &e, const QString &path) { return GetNodeValue(e, path, 7).toBool(); }

    // The variable gets a new empty collection.
    template<typename T>
    void flushcol(Collection<T> &col)
    {
        col = Collection<T>();
    }
    // 1-based position of the key, 0 when it is absent (case-blind).
    template<typename T>
    qint32 FindItemKeyInCol(const QString &key, const Collection<T> &col)
    {
        if (!col.Exists(key))
            return 0;
        for (int i = 1; i <= col.Count(); ++i)
            if (col.Key(i).compare(key, Qt::CaseInsensitive) == 0)
                return i;
        return 0;
    }
    template<typename T>
    QString GetItemKeyFromIndexInCol(int pos, const Collection<T> &col)
    {
        return col.Key(pos);
    }
    // ---- The screens' services.
    // The look of a screen's heading label: the caption, bold, centred over the form.
    virtual void SetHeadingLabelInForm(QLabel *label, const QString &caption, QWidget *form, bool flag)
    {
        (void)label, (void)caption, (void)form, (void)flag;
        notSupported("CCommonLibrary.SetHeadingLabelInForm");
    }
    // The display text of a number with the decimals (grouped with "," when grouping is set); never padded
    // or cut, and read back by Text2Dbl.
    virtual QString FormatNum(double value, int width, int decimals, bool grouping = false, bool flag = false)
    {
        (void)value, (void)width, (void)decimals, (void)grouping, (void)flag;
        notSupported("CCommonLibrary.FormatNum");
    }
    // The code of a find type's display text: 2 "Exact Match", 3 "Having (Any Word)", 4 "Having (All Word)";
    // 1 ("Having (As it is)") for any other text.
    virtual qint16 SearchStr2Type(const QString &text)
    {
        (void)text;
        notSupported("CCommonLibrary.SearchStr2Type");
    }
    // A date literal of the host's SQL.
    virtual QString DateQryStr(const QDateTime &date)
    {
        (void)date;
        notSupported("CCommonLibrary.DateQryStr");
    }
    // A quoted LIKE pattern that matches the texts holding the text; its wildcards match themselves.
    virtual QString MakeLikeQryStr(const QString &text)
    {
        (void)text;
        notSupported("CCommonLibrary.MakeLikeQryStr");
    }
    // The host's standard status-bar hint number n.
    virtual QString GetSBMsg(qint16 n)
    {
        (void)n;
        notSupported("CCommonLibrary.GetSBMsg");
    }

    // ---- The entry box and the master lists.
    // A typed date read with the date form (0: the company's); parts the text leaves out come from dateVal.
    // The zero date when the text is no date.
    virtual QDateTime CheckDate(const QString &text, const QDateTime &dateVal, qint16 form)
    {
        (void)text, (void)dateVal, (void)form;
        notSupported("CCommonLibrary.CheckDate");
    }
    // A date text read without checks (the zero date when it is none).
    virtual QDateTime Text2Date(const QString &text)
    {
        (void)text;
        notSupported("CCommonLibrary.Text2Date");
    }
    virtual bool IfZeroDate(const QDateTime &date)
    {
        (void)date;
        notSupported("CCommonLibrary.IfZeroDate");
    }
    // The date a Nepali date box falls back to.
    virtual QDateTime GetDefaultNepaliDate() { notSupported("CCommonLibrary.GetDefaultNepaliDate"); }
    // A month and year: the first day of the month the text names (the zero date when none), its text, and
    // the date of a month-year text.
    virtual QDateTime CheckDateInMonthYear(const QString &text, const QDateTime &dateVal, qint16 type)
    {
        (void)text, (void)dateVal, (void)type;
        notSupported("CCommonLibrary.CheckDateInMonthYear");
    }
    virtual QString ConvertDate2MonthYear(const QDateTime &date)
    {
        (void)date;
        notSupported("CCommonLibrary.ConvertDate2MonthYear");
    }
    virtual QDateTime ConvertMonthYear2Date(const QString &text, qint16 type)
    {
        (void)text, (void)type;
        notSupported("CCommonLibrary.ConvertMonthYear2Date");
    }
    // A typed time of day (a date on day 0), or noTime() when the text is no time; parts the text leaves
    // out come from timeVal.
    virtual QDateTime CheckTime(const QString &text, const QDateTime &timeVal)
    {
        (void)text, (void)timeVal;
        notSupported("CCommonLibrary.CheckTime");
    }
    virtual QString formatTime(const QDateTime &time, bool flag1, bool flag2, qint16 timeFormat)
    {
        (void)time, (void)flag1, (void)flag2, (void)timeFormat;
        notSupported("CCommonLibrary.formatTime");
    }
    // A time text read without checks (noTime() when it is none).
    virtual QDateTime Text2Time(const QString &text)
    {
        (void)text;
        notSupported("CCommonLibrary.Text2Time");
    }
    // FormatNum without the trailing zeros of the fraction.
    virtual QString FormatNumWithoutZeros(double value, int width, int decimals, bool grouping = false)
    {
        (void)value, (void)width, (void)decimals, (void)grouping;
        notSupported("CCommonLibrary.FormatNumWithoutZeros");
    }
    // A balance with its side ("Dr" or "Cr").
    virtual QString FormatNumWithDC(double value, int width, int decimals, bool grouping = false, bool flag5 = false,
                                    bool flag6 = false)
    {
        (void)value, (void)width, (void)decimals, (void)grouping, (void)flag5, (void)flag6;
        notSupported("CCommonLibrary.FormatNumWithDC");
    }
    // The text padded with blanks (or cut) to n characters, on the right or on the left.
    virtual QString PadRight(const QString &text, int n)
    {
        (void)text, (void)n;
        notSupported("CCommonLibrary.PadRight");
    }
    virtual QString PadLeft(const QString &text, int n)
    {
        (void)text, (void)n;
        notSupported("CCommonLibrary.PadLeft");
    }
    // The line a master list shows at the end of the masters.
    virtual QString GetEndOfListStr() { notSupported("CCommonLibrary.GetEndOfListStr"); }

    // Puts the item in place of the one at pos, under the same key. A key that another item holds is refused
    // (457) before anything is removed, so the item at pos is never lost.
    template<typename T>
    void ReplaceItemInColWithKey(Collection<T> &col, const T &item, const QString &key, int pos)
    {
        const int holder = FindItemKeyInCol(key, col);
        if (holder != 0 && holder != pos)
            col.Add(item, key); // raises the collection's own 457; nothing has been removed
        col.Remove(pos);
        if (pos > col.Count())
            col.Add(item, key);
        else
            col.Add(item, key, Position::Before(pos));
    }
};

} // namespace vendora::host
