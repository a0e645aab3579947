/*
 * Builds test records, turns records into lines of text, and works out what a record looks like
 * after being written and read. The filled functions derive values from a seed, carried() applies
 * the losses and type changes of the round trip, and listing() gives the lines that are compared.
 * The options record is handled by three visitors that follow one element list through
 * visitRepOptions. A field left out of its listing() is not compared at all, so a new field needs
 * a place there as well as in the filled and carried functions.
 */
#include "report_values.h"

#include <deque>

namespace vendora::test {

namespace {

// Counts from 1 January 2021, so day(1, 15) is 2 January 2021 at 15:00. Callers that pass an hour
// do so for fields whose time of day carried() removes.
QDateTime day(int offset, int hour = 0)
{
    return QDateTime(QDate(2021, 1, 1).addDays(offset), QTime(hour, 0));
}

// A text with characters that markup and the host's filters care about.
QString text(const char *what, int seed)
{
    // text("Col", 1) gives: Col 1 <&> "q" '.
    return QStringLiteral("%1 %2 <&> \"q\" '").arg(QLatin1String(what)).arg(seed);
}

// Names one array element: prefix "LabelsInfo.", name "PicID" and index 2 give
// "LabelsInfo.PicID(2)".
QString at(const QString &prefix, const char *name, int i)
{
    return prefix + QString::fromLatin1(name) + u'(' + QString::number(i) + u')';
}

// The bounds come from the array's type and are both included. Each element gets its own line, so
// a difference names the index where it lies.
template<typename T, int Lo, int Hi>
void addArray(Listing &l, const char *name, const FixedArray<T, Lo, Hi> &a)
{
    for (int i = Lo; i <= Hi; ++i)
        l.addLines({at(l.prefix(), name, i) + u'=' + show(a[i])});
}

// Lists the bounds before the elements, so that equal values under shifted bounds still differ.
// The callback turns one element into lines and gets a prefix that already ends in a dot, such as
// "ColArr(1).".
template<typename T, typename Each>
void addBounded(Listing &l, const char *name, const BoundedArray<T> &a, Each each)
{
    // An array without bounds has its own line and must return here, as there is no LBound or
    // UBound to loop between.
    if (!a.isAllocated()) {
        l.addLines({l.prefix() + QString::fromLatin1(name) + QStringLiteral("=no bounds")});
        return;
    }
    l.addLines({l.prefix() + QString::fromLatin1(name) + QStringLiteral("=%1 to %2").arg(a.LBound()).arg(a.UBound())});
    for (qint32 i = a.LBound(); i <= a.UBound(); ++i)
        l.addLines(each(a[i], at(l.prefix(), name, i) + u'.'));
}

} // namespace

// ---- Listings

QStringList listing(const udtSRFieldInfo &f, const QString &prefix)
{
    Listing l(prefix);
    l.add("Name", f.Name).add("Heading", f.Heading).add("MaxChar", f.MaxChar).add("MaxDecimal", f.MaxDecimal);
    l.add("Width", f.Width).add("Type", f.Type).add("Alignment", f.Alignment).add("ShowTotal", f.ShowTotal);
    l.add("DataType", f.DataType).add("ColumnID", f.ColumnID).add("DontPrint", f.DontPrint);
    // Listed although the XML does not carry UsedForExportReport: carried() resets it, so a reader
    // that gave it a value would show up.
    l.add("DontShowRunningBalInTotal", f.DontShowRunningBalInTotal).add("UsedForExportReport", f.UsedForExportReport);
    l.add("DontRecalculateTotal", f.DontRecalculateTotal);
    return l.lines();
}

QStringList listing(const udtSpecialEffects &e, const QString &prefix)
{
    Listing l(prefix);
    l.add("SpecialEffects", e.SpecialEffects).add("SpecialEffectConst", e.SpecialEffectConst).add("FontName", e.FontName);
    l.add("FontSize", e.FontSize).add("FontColor", e.FontColor).add("Italics", e.Italics).add("Underline", e.Underline);
    l.add("StrikeThrough", e.StrikeThrough).add("Bold", e.Bold);
    return l.lines();
}

QStringList listing(const udtRepLabelsInfo &r, const QString &prefix)
{
    Listing l(prefix);
    l.add("NoTopLabels", r.NoTopLabels).add("TopLabel1", r.TopLabel1).add("TopLabel2", r.TopLabel2);
    addArray(l, "AddInfo", r.AddInfo);
    addArray(l, "AddInfoReq", r.AddInfoReq);
    addArray(l, "AddInfoTag", r.AddInfoTag);
    addArray(l, "PicID", r.PicID);
    addArray(l, "AddInfoDisableOnFilter", r.AddInfoDisableOnFilter);
    addArray(l, "Totals", r.Totals);
    addArray(l, "Totals1", r.Totals1);
    l.add("RepTitle", r.RepTitle).add("FormCaption", r.FormCaption);
    return l.lines();
}

QStringList listing(const udtSROnEnterInfo &o, const QString &prefix)
{
    Listing l(prefix);
    l.add("VchCode", o.VchCode).add("MasterCode", o.MasterCode).add("RecordNo", o.RecordNo).add("ControlCode", o.ControlCode);
    l.add("MasterSrNoFlag", o.MasterSrNoFlag).add("MasterSrNo", o.MasterSrNo);
    l.add("Long1", o.Long1).add("Long2", o.Long2).add("Long3", o.Long3).add("Long4", o.Long4).add("Long5", o.Long5);
    l.add("Int1", o.Int1).add("Int2", o.Int2).add("Int3", o.Int3).add("D1", o.D1).add("D2", o.D2).add("D3", o.D3);
    l.add("Date1", o.Date1).add("Date2", o.Date2);
    l.add("str1", o.str1).add("Str2", o.Str2).add("str3", o.str3).add("str4", o.str4).add("Str5", o.Str5).add("Str6", o.Str6);
    l.add("Var1", o.Var1).add("Var2", o.Var2).add("SeekKey", o.SeekKey).add("PicID", o.PicID).add("Bool1", o.Bool1);
    l.add("IsParent", o.IsParent).add("ApplySE", o.ApplySE).add("ApplySEToRow", o.ApplySEToRow);
    l.add("MaintainDoubleDeckerTotals", o.MaintainDoubleDeckerTotals).add("ShowTotalWhileRowHide", o.ShowTotalWhileRowHide);
    l.add("SEConst", o.SEConst);
    addArray(l, "SEConstArr", o.SEConstArr);
    l.add("RowPrintStyle", o.RowPrintStyle).add("RetCol", o.RetCol).add("RetCol1", o.RetCol1);
    l.add("CustomRepOnEnter", o.CustomRepOnEnter).add("EntryDate", o.EntryDate).add("ColorCode", o.ColorCode);
    return l.lines();
}

QStringList listing(const udtSRRepData &r)
{
    Listing l;
    l.add("ControlCode", r.ControlCode).add("OtherInfo", r.OtherInfo).add("RepFields", r.RepFields);
    l.add("tmpRecFound", r.tmpRecFound).add("tmpBookMark", r.tmpBookMark).add("ApplySpecialEffects", r.ApplySpecialEffects);
    // The count stands before the elements, so a lost element is reported as a wrong count and not
    // as a confusing shift of later lines.
    l.add("ApplySEToRow", r.ApplySEToRow).add("SpecialEffects.Count", qint32(r.SpecialEffects.Count()));
    int i = 0;
    for (const udtSpecialEffects &e : r.SpecialEffects)
        l.addLines(listing(e, QStringLiteral("SpecialEffects(%1).").arg(++i)));
    l.add("OtherInfo1", r.OtherInfo1).add("OtherInfo2", r.OtherInfo2).add("OtherInfo3", r.OtherInfo3);
    l.add("RowIDStr", r.RowIDStr).add("ToolTipCol", r.ToolTipCol).add("JunkCharFound", r.JunkCharFound);
    l.addLines(listing(r.OnEnterInfo, QStringLiteral("OnEnterInfo.")));
    return l.lines();
}

QStringList listing(const udtPrinterConfig &p, const QString &prefix)
{
    Listing l(prefix);
    l.add("AlwaysCreateSpoolFile", p.AlwaysCreateSpoolFile).add("DosDrvName", p.DosDrvName).add("FileNameBasis", p.FileNameBasis);
    l.add("FilePath", p.FilePath).add("LeftMargin", p.LeftMargin).add("LinesPerPage", p.LinesPerPage);
    l.add("LinesPerPageLandscape", p.LinesPerPageLandscape).add("MultiplierLandscape", p.MultiplierLandscape);
    l.add("MultiplierNormal", p.MultiplierNormal).add("PageLen", p.PageLen).add("PageType", p.PageType);
    l.add("PrintType", p.PrintType).add("TopMargin", p.TopMargin).add("WinDrvName", p.WinDrvName).add("WinFontType", p.WinFontType);
    return l.lines();
}

QStringList listing(const udtEmailConfig &e, const QString &prefix)
{
    Listing l(prefix);
    l.add("BodyType", e.BodyType).add("EMailType", e.EMailType).add("From", e.From).add("Header", e.Header);
    // The password is compared in plain form, which checks that the reader gets back the original
    // text from the cipher.
    l.add("Password", e.Password).add("Port", e.Port).add("ReplyTo", e.ReplyTo).add("Signature", e.Signature);
    l.add("SMTPServer", e.SMTPServer).add("UserName", e.UserName).add("DoNotRemeberCC", e.DoNotRemeberCC);
    l.add("DoNotRemeberBCC", e.DoNotRemeberBCC);
    return l.lines();
}

QStringList listing(const udtContactDet &c, const QString &prefix)
{
    Listing l(prefix);
    l.add("PrintAddressLine1", c.PrintAddressLine1).add("PrintAddressLine2", c.PrintAddressLine2);
    l.add("PrintAddressLine3", c.PrintAddressLine3).add("PrintAddressLine4", c.PrintAddressLine4);
    l.add("PrintContactPerson", c.PrintContactPerson).add("PrintCSTNo", c.PrintCSTNo).add("PrintMobileNo", c.PrintMobileNo);
    l.add("PrintOF1", c.PrintOF1).add("PrintOF2", c.PrintOF2).add("PrintPAN", c.PrintPAN).add("PrintTelNo", c.PrintTelNo);
    l.add("PrintTIN", c.PrintTIN).add("RepID", c.RepID).add("PrintGroup", c.PrintGroup);
    return l.lines();
}

QStringList listing(const udtVATAdjDet &v, const QString &prefix)
{
    Listing l(prefix);
    l.add("VATAdjDet", v.VATAdjDet).add("AdjType", v.AdjType).add("Nature", v.Nature).add("VchDate", v.VchDate);
    l.add("tmpVchCode", v.tmpVchCode);
    return l.lines();
}

QStringList listing(const udtVATOnEnter &v, const QString &prefix)
{
    Listing l(prefix);
    l.add("ParentRepID", v.ParentRepID).add("RowIDStr", v.RowIDStr).add("OtherInfo", v.OtherInfo);
    return l.lines();
}

QStringList listing(const udtPrintFromGrid &p, const QString &prefix)
{
    Listing l(prefix);
    // The prefix ends in a dot, so these lines read "ApplyEffectsArr(1).=effect 1"; the form does
    // not matter as long as both sides use it.
    addBounded(l, "ApplyEffectsArr", p.ApplyEffectsArr, [](const QString &v, const QString &at) {
        return QStringList{at + u'=' + v};
    });
    addBounded(l, "ColArr", p.ColArr, [](qint32 v, const QString &at) { return QStringList{at + u'=' + show(v)}; });
    l.add("FieldsInfo.Count", qint32(p.FieldsInfo.Count()));
    int i = 0;
    for (const udtSRFieldInfo &f : p.FieldsInfo)
        l.addLines(listing(f, prefix + QStringLiteral("FieldsInfo(%1).").arg(++i)));
    l.add("FilterStr", p.FilterStr).add("FitToPage", p.FitToPage).add("InsertColumn", p.InsertColumn);
    l.add("InsertSrNo", p.InsertSrNo);
    l.addLines(listing(p.LabelsInfo, prefix + QStringLiteral("LabelsInfo.")));
    addBounded(l, "OnEnterInfo", p.OnEnterInfo, [](const udtSROnEnterInfo &o, const QString &at) { return listing(o, at); });
    l.add("Orientation", p.Orientation).add("PaperType", p.PaperType).add("PrintHorLines", p.PrintHorLines);
    l.add("PrintSelectedOnly", p.PrintSelectedOnly).add("PrintStyle", p.PrintStyle).add("PrintVerLines", p.PrintVerLines);
    l.add("tmpLWSortingEnabled", p.tmpLWSortingEnabled);
    return l.lines();
}

namespace {

// Lists every entry of the report options' element list.
class OptionsListing
{
public:
    // An element with the role Again repeats a field that has been listed already, so it adds no
    // line.
    template<typename T>
    void scalar(const char *name, const T &v, int, RepOptRole role, const char *)
    {
        if (role != RepOptRole::Again)
            m_l.add(name, v);
    }
    void otherInfo(const char *name, const QVariant &v, bool) { m_l.add(name, v); }
    void list(const char *container, const char *, const VariantCol &col, int) { m_l.add(container, col); }
    void generalList(const char *container, const char *, const char *, const VariantCol &col, bool, int)
    {
        m_l.add(container, col);
    }
    template<typename T>
    void nested(const char *element, const T &v)
    {
        // The element's name becomes the prefix, which keeps equal field names apart: RepID in the
        // contact record is listed as "ContactDet.RepID".
        m_l.addLines(listing(v, QString::fromLatin1(element) + u'.'));
    }
    void half() {}

    QStringList lines() const { return m_l.lines(); }

private:
    Listing m_l;
};

} // namespace

QStringList listing(const udtRepOptions &r)
{
    OptionsListing l;
    visitRepOptions(r, l);
    return l.lines();
}

void expectSameListing(const QStringList &expected, const QStringList &actual, const char *what)
{
    // Only the first difference is reported, because one missing line makes those after it differ
    // too. If the common part agrees, the size check finds the rest: a, b, c against a, b passes
    // the loop and fails on 3 against 2.
    const qsizetype n = qMin(expected.size(), actual.size());
    for (qsizetype i = 0; i < n; ++i) {
        if (expected[i] != actual[i]) {
            ADD_FAILURE() << what << ": expected " << expected[i].toStdString() << "\n  but got " << actual[i].toStdString();
            return;
        }
    }
    EXPECT_EQ(expected.size(), actual.size()) << what;
}

// ---- Filled records

udtSRFieldInfo filledColumn(int seed)
{
    udtSRFieldInfo f;
    f.Name = text("Col", seed);
    f.Heading = QStringLiteral("Heading %1").arg(seed);
    f.MaxChar = qint16(20 + seed);
    f.MaxDecimal = 2;
    f.Width = 1500 + seed;
    f.Type = QStringLiteral("N");
    f.Alignment = 1;
    f.ShowTotal = true;
    f.DataType = 5;
    f.ColumnID = qint16(seed);
    // The flags are set to true because a flag lost on the way comes back false.
    f.DontPrint = true;
    f.DontShowRunningBalInTotal = true;
    f.UsedForExportReport = true;
    f.DontRecalculateTotal = true;
    return f;
}

udtSpecialEffects filledEffect(int seed)
{
    udtSpecialEffects e;
    e.SpecialEffects = true;
    e.SpecialEffectConst = qint16(3 + seed);
    e.FontName = QStringLiteral("DejaVu Sans %1").arg(seed);
    e.FontSize = 11;
    e.FontColor = 0xFF0000 + seed;
    e.Italics = true;
    e.Underline = true;
    e.StrikeThrough = true;
    e.Bold = true;
    return e;
}

udtRepLabelsInfo filledLabels(int seed)
{
    udtRepLabelsInfo l;
    l.NoTopLabels = 2;
    l.TopLabel1 = text("Top1", seed);
    l.TopLabel2 = QStringLiteral("Top2 %1").arg(seed);
    for (int i = 1; i <= 5; ++i) {
        l.AddInfo[i] = QStringLiteral("Info %1.%2").arg(seed).arg(i);
        l.AddInfoReq[i] = true;
        l.AddInfoTag[i] = QStringLiteral("Tag%1").arg(i);
        l.PicID[i] = QStringLiteral("Pic%1").arg(i);
        l.AddInfoDisableOnFilter[i] = true;
    }
    // Filled to the end of the range although carried() keeps only the first 150, so a reader that
    // went further would be noticed. With seed 1, Totals(1) is 10.5 + 1 = "11.50" and Totals1(1)
    // is "-2".
    for (int i = 1; i <= 255; ++i) {
        l.Totals[i] = QString::number(i * 10.5 + seed, 'f', 2);
        l.Totals1[i] = QString::number(-i - seed);
    }
    l.RepTitle = QStringLiteral("List of Orders %1").arg(seed);
    l.FormCaption = QStringLiteral("Orders");
    return l;
}

udtSROnEnterInfo filledOnEnterInfo(int seed)
{
    udtSROnEnterInfo o;
    o.VchCode = 1000 + seed;
    o.MasterCode = 2000 + seed;
    o.RecordNo = 3000 + seed;
    o.ControlCode = -4000 - seed;
    o.MasterSrNoFlag = true;
    o.MasterSrNo = qint16(7 + seed);
    o.Long1 = 2147483647;
    // Written as a subtraction because 2147483648 does not fit an int, so the lowest value cannot
    // be written as one int literal. Together with the fields around it, this covers both ends of
    // the 32-bit and 16-bit ranges.
    o.Long2 = -2147483647 - 1;
    o.Long3 = 3 + seed;
    o.Long4 = 4 + seed;
    o.Long5 = 5 + seed;
    o.Int1 = 32767;
    o.Int2 = -32768;
    o.Int3 = qint16(seed);
    o.D1 = 1234.5678;
    o.D2 = -0.001;
    o.D3 = 1e15;
    o.Date1 = day(seed);
    o.Date2 = day(seed + 40);
    o.str1 = text("s1", seed);
    o.Str2 = QStringLiteral("s2");
    // The outer blanks and the line break in the next field must come back unchanged; carried()
    // makes no allowance for trimming or for altered line ends.
    o.str3 = QStringLiteral("  s3  ");
    o.str4 = QStringLiteral("s4\r\nline");
    o.Str5 = QStringLiteral("s5");
    o.Str6 = QStringLiteral("s6");
    o.Var1 = 11;
    o.Var2 = QStringLiteral("v2");
    o.SeekKey = QStringLiteral("SEEK-%1").arg(seed);
    o.PicID = QStringLiteral("pic");
    o.Bool1 = true;
    o.IsParent = true;
    o.ApplySE = true;
    o.ApplySEToRow = true;
    o.MaintainDoubleDeckerTotals = true;
    o.ShowTotalWhileRowHide = true;
    o.SEConst = 9;
    // Each slot differs from its neighbours, so a shifted index shows. The largest value, 128 * 3
    // + seed, stays well inside 16 bits for small seeds.
    for (int i = 1; i <= 128; ++i)
        o.SEConstArr[i] = qint16(i * 3 + seed);
    o.RowPrintStyle = 2;
    o.RetCol.Add(QStringLiteral("r1"));
    o.RetCol.Add(QStringLiteral("r2 & <x>"));
    o.RetCol1.Add(QStringLiteral("q1"));
    o.CustomRepOnEnter = QStringLiteral("custom %1").arg(seed);
    o.EntryDate = day(seed + 80, 15);
    o.ColorCode = 0x00FF00;
    return o;
}

udtSRRepData filledRow(int seed)
{
    udtSRRepData r;
    r.ControlCode = 500 + seed;
    r.OtherInfo = QStringLiteral("other");
    // The empty cell stands before the last one: if it were dropped, the last cell would move up
    // and the row would no longer match its columns.
    for (const char *cell : {"402-1234567-7654321", "15-03-2024", "1,178.82", "", "Ren\u00e9e & <Co>"})
        r.RepFields.Add(QString::fromUtf8(cell));
    r.tmpRecFound = true;
    r.tmpBookMark = QStringLiteral("bm%1").arg(seed);
    r.ApplySpecialEffects = true;
    r.ApplySEToRow = true;
    r.SpecialEffects.Add(filledEffect(seed));
    // The second effect uses the next seed, so for row 1 the constants are 4 and 5 and a swapped
    // order is noticed.
    r.SpecialEffects.Add(filledEffect(seed + 1));
    r.OtherInfo1.Add(QStringLiteral("x"));
    r.OtherInfo2 = 2;
    r.OtherInfo3 = 3;
    r.RowIDStr = QStringLiteral("ROW-%1").arg(seed);
    r.ToolTipCol.Add(QStringLiteral("tip one"));
    r.ToolTipCol.Add(QStringLiteral("tip <two>"));
    r.JunkCharFound = true;
    r.OnEnterInfo = filledOnEnterInfo(seed);
    return r;
}

udtPrinterConfig filledPrinter(int seed)
{
    udtPrinterConfig p;
    p.AlwaysCreateSpoolFile = true;
    p.DosDrvName = QStringLiteral("LPT%1").arg(seed);
    p.FileNameBasis = 2;
    p.FilePath = QStringLiteral("/var/spool/tavo");
    // The margins and multipliers are sums of powers of two, so they are exact as doubles and
    // rounding cannot blur the comparison.
    p.LeftMargin = 0.75;
    p.LinesPerPage = 66;
    p.LinesPerPageLandscape = 44;
    p.MultiplierLandscape = 1.25;
    p.MultiplierNormal = 0.5;
    p.PageLen = 72;
    p.PageType = 3;
    p.PrintType = 1;
    p.TopMargin = 0.25;
    p.WinDrvName = QStringLiteral("HP LaserJet %1").arg(seed);
    p.WinFontType = 4;
    return p;
}

udtEmailConfig filledEmail(int seed)
{
    udtEmailConfig e;
    e.BodyType = 1;
    e.EMailType = 2;
    e.From = QStringLiteral("accounts@example.in");
    e.Header = text("Header", seed);
    // Letters outside ASCII and markup characters test both the encoding before the cipher and the
    // text that comes back.
    e.Password = QStringLiteral("s3cr\u00e9t & <pw> %1").arg(seed);
    e.Port = 587;
    e.ReplyTo = QStringLiteral("reply@example.in");
    e.Signature = QStringLiteral("Regards\nAccounts");
    e.SMTPServer = QStringLiteral("smtp.example.in");
    e.UserName = QStringLiteral("accounts");
    e.DoNotRemeberCC = true;
    e.DoNotRemeberBCC = true;
    return e;
}

udtContactDet filledContact(int seed)
{
    udtContactDet c;
    // The list holds pointers to the fields, so one loop sets them all. PrintGroup is among them
    // although carried() clears it again.
    for (bool *f : {&c.PrintAddressLine1, &c.PrintAddressLine2, &c.PrintAddressLine3, &c.PrintAddressLine4,
                    &c.PrintContactPerson, &c.PrintCSTNo, &c.PrintMobileNo, &c.PrintOF1, &c.PrintOF2, &c.PrintPAN,
                    &c.PrintTelNo, &c.PrintTIN, &c.PrintGroup})
        *f = true;
    c.RepID = qint16(4500 + seed);
    return c;
}

udtVATAdjDet filledVATAdj(int seed)
{
    udtVATAdjDet v;
    v.VATAdjDet = true;
    v.AdjType = 2;
    v.Nature = 3;
    v.VchDate = day(seed, 13);
    v.tmpVchCode = 77 + seed;
    return v;
}

udtVATOnEnter filledVATOnEnter(int seed)
{
    udtVATOnEnter v;
    v.ParentRepID = qint16(4501 + seed);
    v.RowIDStr = QStringLiteral("row %1").arg(seed);
    v.OtherInfo = QStringLiteral("not carried");
    return v;
}

udtPrintFromGrid filledPrintFromGrid(int seed, qint32 lo)
{
    udtPrintFromGrid p;
    // Bounds must be set before the loop assigns to the elements. Starting at lo instead of a
    // fixed index shows whether the bounds survive: with lo 1 and seed 5, ColArr runs from 1 to 3
    // with 200005, 300005 and 400005.
    p.ApplyEffectsArr.ReDim(lo, lo + 2);
    p.ColArr.ReDim(lo, lo + 2);
    p.OnEnterInfo.ReDim(lo, lo + 2);
    for (qint32 i = lo; i <= lo + 2; ++i) {
        p.ApplyEffectsArr[i] = QStringLiteral("effect %1").arg(i);
        p.ColArr[i] = 100000 * (i + 1) + seed;
        p.OnEnterInfo[i] = filledOnEnterInfo(seed + i);
    }
    p.FieldsInfo.Add(filledColumn(seed));
    p.FieldsInfo.Add(filledColumn(seed + 1));
    p.FilterStr = text("filter", seed);
    p.FitToPage = true;
    p.InsertColumn = true;
    p.InsertSrNo = true;
    p.LabelsInfo = filledLabels(seed);
    p.Orientation = 2;
    p.PaperType = 9;
    p.PrintHorLines = true;
    p.PrintSelectedOnly = true;
    p.PrintStyle = 3;
    p.PrintVerLines = true;
    p.tmpLWSortingEnabled = true;
    return p;
}

namespace {

// Makes a list member of the type that the code asks for. The 32-bit values start at 700000, too
// large for 16 bits, so narrowing them would change them.
QVariant member(int code, int n)
{
    switch (code) {
    case 2: return QVariant::fromValue(qint16(n));
    case 3: return QVariant::fromValue(qint32(700000 + n));
    default: return QVariant(QStringLiteral("item %1 <&>").arg(n));
    }
}

// Gives every element of the list a value away from the one it has.
class Filler
{
public:
    template<typename T>
    void scalar(const char *, T &v, int, RepOptRole role, const char *blankDefault)
    {
        // The repeated element refers to the same field: filling it again would flip a boolean
        // back to its default.
        if (role == RepOptRole::Again)
            return;
        // m_n grows with each value drawn from it, so mixed-up fields differ; both %1 take the
        // same number, giving "v7 & <7>". A field with a blank default gets "P", which is not
        // blank and so is left alone by the writer. The compile-time branches are needed because
        // one template serves types that cannot take each other's values.
        if constexpr (std::is_same_v<T, QString>)
            v = blankDefault ? QStringLiteral("P") : QStringLiteral("v%1 & <%1>").arg(++m_n);
        else if constexpr (std::is_same_v<T, qint16>)
            v = qint16(1000 + ++m_n);
        else if constexpr (std::is_same_v<T, qint32>)
            v = 100000 + ++m_n;
        else if constexpr (std::is_same_v<T, double>)
            v = ++m_n + 0.125;
        else if constexpr (std::is_same_v<T, QDateTime>)
            v = day(++m_n);
        else
            v = !v;
    }
    void otherInfo(const char *, QVariant &v, bool) { v = QStringLiteral("other & info"); }
    void list(const char *, const char *, VariantCol &col, int code)
    {
        // Starts from an empty collection, so members from the defaults do not remain. The two
        // members use n and -n: for 12 and code 3 they are 700012 and 699988.
        col = VariantCol();
        col.Add(member(code, ++m_n));
        col.Add(member(code, -m_n));
    }
    void generalList(const char *, const char *, const char *, VariantCol &col, bool includesCol, int code)
    {
        col = VariantCol();
        if (!includesCol) {
            list(nullptr, nullptr, col, code);
            return;
        }
        // One list with two members and one with none, since an empty inner list must also keep
        // its place.
        VariantCol first, empty;
        first.Add(member(code, ++m_n));
        first.Add(member(code, ++m_n));
        col.Add(QVariant::fromValue(first));
        col.Add(QVariant::fromValue(empty));
    }
    // One overload for each nested type and no general template, so a new nested record fails to
    // compile until it is given a filled value.
    void nested(const char *, udtContactDet &v) { v = filledContact(++m_n); }
    void nested(const char *, udtPrintFromGrid &v) { v = filledPrintFromGrid(++m_n); }
    void nested(const char *, udtEmailConfig &v) { v = filledEmail(++m_n); }
    void nested(const char *, udtPrinterConfig &v) { v = filledPrinter(++m_n); }
    void nested(const char *, udtVATAdjDet &v) { v = filledVATAdj(++m_n); }
    void nested(const char *, udtVATOnEnter &v) { v = filledVATOnEnter(++m_n); }
    void half() {}

private:
    int m_n = 0;
};

// Every member comes back from the document as text, so the number 5 is expected as "5". An inner
// list stays a list and its members are converted by the recursive call.
VariantCol asTexts(const VariantCol &col)
{
    VariantCol out;
    for (const QVariant &v : col)
        out.Add(v.metaType() == QMetaType::fromType<VariantCol>() ? QVariant::fromValue(asTexts(v.value<VariantCol>()))
                                                                   : QVariant(v.toString()));
    return out;
}

// The written-only fields of the defaults, in list order, for the record that comes back to take.
class WrittenOnly
{
public:
    // Works in two passes: the first stores the write-only values of the defaults, the second
    // hands them out from the front. Both walks must therefore meet the same write-only fields in
    // the same order, or a field would take its neighbour's value.
    template<typename T>
    void scalar(const char *, T &v, int, RepOptRole role, const char *)
    {
        if (role == RepOptRole::WriteOnly) {
            if (m_taking) {
                v = m_values.front().template value<T>();
                m_values.pop_front();
            } else {
                m_values.push_back(QVariant::fromValue(v));
            }
        } else if (role == RepOptRole::ReadOnly && m_taking) {
            v = T{}; // what the reader finds for an element the writer never writes
        }
    }
    void otherInfo(const char *, QVariant &v, bool convert)
    {
        // Only a Variant that was converted to XML comes back as text; otherwise this leaves the
        // field as it is.
        if (m_taking && convert)
            v = QVariant(v.toString());
    }
    void list(const char *, const char *, VariantCol &col, int)
    {
        if (m_taking)
            col = asTexts(col);
    }
    void generalList(const char *, const char *, const char *, VariantCol &col, bool, int)
    {
        if (m_taking)
            col = asTexts(col);
    }
    template<typename T>
    void nested(const char *, T &v)
    {
        // The overload of carried() is chosen by the record's type, so the losses of a nested
        // record are the same here as when it is carried alone.
        if (m_taking)
            v = carried(v);
    }
    void half() {}

    void startTaking() { m_taking = true; }

private:
    bool m_taking = false;
    std::deque<QVariant> m_values;
};

// Keeps the date and sets the time to midnight: 15:00 on a day becomes 00:00 on the same day.
QDateTime dayOnly(const QDateTime &d)
{
    return QDateTime(d.date(), QTime(0, 0));
}

} // namespace

void fillRepOptions(udtRepOptions &r)
{
    // The record passed in should already hold the defaults, because booleans are changed by
    // flipping what is there.
    Filler f;
    visitRepOptions(r, f);
}

// ---- Carried

udtSRFieldInfo carried(udtSRFieldInfo f)
{
    f.UsedForExportReport = false;
    return f;
}

udtRepLabelsInfo carried(udtRepLabelsInfo l)
{
    // Totals 1 to 150 come back and 151 to 255 are expected empty, in both arrays.
    for (int i = 151; i <= 255; ++i) {
        l.Totals[i].clear();
        l.Totals1[i].clear();
    }
    return l;
}

udtSROnEnterInfo carried(udtSROnEnterInfo o)
{
    // Three kinds of change follow: fields that are not carried become empty, the Variant in
    // CustomRepOnEnter becomes a text, and dates lose their time of day.
    o.Str6.clear();
    o.Var1 = QVariant();
    o.Var2 = QVariant();
    o.CustomRepOnEnter = QVariant(o.CustomRepOnEnter.toString());
    o.Date1 = dayOnly(o.Date1);
    o.Date2 = dayOnly(o.Date2);
    o.EntryDate = dayOnly(o.EntryDate);
    return o;
}

udtSRRepData carried(udtSRRepData r)
{
    // The row key comes back as an integer, 501 for filledRow(1), while the bookmark and the row
    // ID below come back as texts.
    r.ControlCode = QVariant(r.ControlCode.toInt());
    r.OtherInfo = QVariant();
    r.RepFields = asTexts(r.RepFields);
    r.tmpBookMark = QVariant(r.tmpBookMark.toString());
    r.OtherInfo1 = VariantCol();
    r.OtherInfo2 = QVariant();
    r.OtherInfo3 = QVariant();
    r.RowIDStr = QVariant(r.RowIDStr.toString());
    r.JunkCharFound = false;
    r.OnEnterInfo = carried(r.OnEnterInfo);
    return r;
}

udtPrinterConfig carried(udtPrinterConfig p)
{
    // The page type is not carried, so the filled value 3 is expected back as 0.
    p.PageType = 0;
    return p;
}

udtEmailConfig carried(udtEmailConfig e)
{
    e.DoNotRemeberCC = false;
    e.DoNotRemeberBCC = false;
    return e;
}

udtContactDet carried(udtContactDet c)
{
    c.PrintGroup = false;
    return c;
}

udtVATAdjDet carried(udtVATAdjDet v)
{
    v.VchDate = dayOnly(v.VchDate);
    return v;
}

udtVATOnEnter carried(udtVATOnEnter v)
{
    v.OtherInfo = QVariant();
    return v;
}

udtPrintFromGrid carried(udtPrintFromGrid p)
{
    // Built anew in the same order, because the loop reads the columns as const and cannot change
    // them in place.
    Collection<udtSRFieldInfo> columns;
    for (const udtSRFieldInfo &f : p.FieldsInfo)
        columns.Add(carried(f));
    p.FieldsInfo = columns;
    p.LabelsInfo = carried(p.LabelsInfo);
    // An array without bounds stays so; asking it for LBound and UBound would have no meaning.
    if (p.OnEnterInfo.isAllocated())
        for (qint32 i = p.OnEnterInfo.LBound(); i <= p.OnEnterInfo.UBound(); ++i)
            p.OnEnterInfo[i] = carried(p.OnEnterInfo[i]);
    p.tmpLWSortingEnabled = false;
    return p;
}

udtRepOptions carried(udtRepOptions r, const udtRepOptions &defaults)
{
    WrittenOnly w;
    // A copy, since the visitor takes its fields by non-const reference and the defaults are
    // const.
    udtRepOptions d = defaults;
    visitRepOptions(d, w);
    // Has to stand between the two walks: before the first, nothing would have been collected to
    // take from; after the second, r would be returned unchanged.
    w.startTaking();
    visitRepOptions(r, w);
    return r;
}

} // namespace vendora::test
