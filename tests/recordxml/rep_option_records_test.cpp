/*
 * Sends the records behind report options through their XML conversions and compares what returns
 * with what the format carries. Five small records share one parameterised test: a table row joins
 * the expected root and child names with two closures, built by trip() and zero() from the
 * conversion members. The mail password and the print-from-grid details have tests of their own,
 * the latter because their arrays must come back with the same bounds. Boxes shown by failing
 * conversions accumulate in the message object, so a test that provokes several failures clears
 * them in between.
 */
#include "report_host_double.h"
#include "report_values.h"

#include "recordxml/rep_opt_defaults.h"
#include "recordxml/udt2xml.h"
#include "state/service_settings.h"

#include <gtest/gtest.h>

using namespace vendora;
using namespace vendora::test;

namespace {

// ---- The five small records: written, read back, and what is not carried.

struct SubRecordRow
{
    const char *name;
    const char *root;
    // In document order, since the comparison is between whole lists.
    QStringList children;
    // Writes a filled record, reads it back and compares with what is carried; gives the text.
    std::function<QString()> roundTrip;
    // Reads a text into the record; true when the result is the zero record.
    std::function<bool(const QString &)> readsZero;
};

// Erases the record type, so that records of different types fit in one table. R is deduced from
// all three arguments, and a writer paired with the reader of another record does not compile.
template<typename R>
std::function<QString()> trip(R (*filled)(int), QString (CUdt2Xml::*write)(const R &), R (CUdt2Xml::*read)(const QString &))
{
    return [=] {
        const R in = filled(4);
        const QString text = (udt2Xml().*write)(in);
        // The comparison is with carried(in) and not with the input, because some fields are not
        // written, such as the printer's PageType.
        expectSame(carried(in), (udt2Xml().*read)(text), "sub-record");
        return text;
    };
}

// Compares the listing of the record read with that of a default-constructed one, so a single
// leftover value makes the result false.
template<typename R>
std::function<bool(const QString &)> zero(R (CUdt2Xml::*read)(const QString &))
{
    return [=](const QString &t) { return listing((udt2Xml().*read)(t)) == listing(R()); };
}

class SubRecords : public ReportXmlTest, public ::testing::WithParamInterface<SubRecordRow>
{
};

TEST_P(SubRecords, RoundTripWithTheirOwnRootAndChildren)
{
    const SubRecordRow &row = GetParam();
    const QString text = row.roundTrip();
    const xml::Element root = rootOf(text);
    EXPECT_EQ(root.name(), QString::fromLatin1(row.root));
    EXPECT_EQ(childNames(root), row.children);
    EXPECT_TRUE(shown().isEmpty());

    // A record of another name reads as the zero record without a box; a damaged one with the box.
    EXPECT_TRUE(row.readsZero(QStringLiteral("<Other><RepID>5</RepID></Other>")));
    // Has to come before the damaged text is read, since the list of boxes grows and the next
    // check expects exactly one.
    EXPECT_TRUE(shown().isEmpty());
    // Cutting three characters breaks the closing tag of the root, so </ContactDet> ends as
    // </ContactD and the text no longer loads.
    EXPECT_TRUE(row.readsZero(text.left(text.size() - 3)));
    ASSERT_EQ(shown().size(), 1);
    EXPECT_TRUE(shown().first().startsWith(u"MsgBox: Run Time Error-31001-"));
}

// The names in a row are the format itself, odd spellings included, and must match what the writer
// produces letter by letter.
const SubRecordRow kSubRecordRows[] = {
    {"VATAdjustment", "VATAdjDetails", {"VATAdjDet", "AdjType", "Nature", "VchDate", "tmpVchCode"},
     trip(&filledVATAdj, &CUdt2Xml::VATAdjDetUDT2XML, &CUdt2Xml::VATAdjDetXML2Udt), zero(&CUdt2Xml::VATAdjDetXML2Udt)},
    {"Contact", "ContactDet",
     {"PrintAddressLine1", "PrintAddressLine2", "PrintAddressLine3", "PrintAddressLine4", "PrintContactPerson",
      "PrintCSTNo", "PrintMobileNo", "PrintOF1", "PrintOF2", "PrintPAN", "PrintTelNo", "PrintTIN", "RepID"},
     trip(&filledContact, &CUdt2Xml::ContactDetUdt2XML, &CUdt2Xml::ContactDetXML2Udt), zero(&CUdt2Xml::ContactDetXML2Udt)},
    {"Printer", "tmpPriterConfig",
     {"AlwaysCreateSpoolFile", "DosDrvName", "FileNameBasis", "FilePath", "LeftMargin", "LinesPerPage",
      "LinesPerPageLandscape", "MultiplierLandscape", "MultiplierNormal", "PageLen", "PrintType", "TopMargin",
      "WinDrvName", "WinFontType"},
     trip(&filledPrinter, &CUdt2Xml::PrinterConfigUdt2XML, &CUdt2Xml::PrinterConfigXML2Udt),
     zero(&CUdt2Xml::PrinterConfigXML2Udt)},
    {"Email", "EmailConfigDet",
     {"BodyType", "EMailType", "From", "Header", "Password", "Port", "ReplyTo", "Signature", "SMTPServer", "UserName"},
     trip(&filledEmail, &CUdt2Xml::EmailConfigUDT2XML, &CUdt2Xml::EmailConfigXML2Udt), zero(&CUdt2Xml::EmailConfigXML2Udt)},
    {"VATOnEnter", "VATOnEnter", {"ParentRepID", "RowIDStr"},
     trip(&filledVATOnEnter, &CUdt2Xml::VATOnEnterUDT2XML, &CUdt2Xml::VATOnEnterXML2Udt),
     zero(&CUdt2Xml::VATOnEnterXML2Udt)},
};

INSTANTIATE_TEST_SUITE_P(RepOptionRecords, SubRecords, ::testing::ValuesIn(kSubRecordRows),
                         [](const ::testing::TestParamInfo<SubRecordRow> &i) { return std::string(i.param.name); });

// ---- The mail server's password never stands in the clear.

TEST_F(ReportXmlTest, TheMailPasswordTravelsEncrypted)
{
    const udtEmailConfig mail = filledEmail(1);
    const QString text = udt2Xml().EmailConfigUDT2XML(mail);
    const QString stored = rootOf(text).selectSingleNode(QStringLiteral("Password")).text();
    EXPECT_TRUE(stored.startsWith(u"enc1:")) << str(stored);
    // Searches the whole text and not just the Password element, so the clear value may not turn
    // up anywhere else either.
    EXPECT_FALSE(text.contains(QStringLiteral("s3cr"))) << str(text);
    EXPECT_EQ(udt2Xml().EmailConfigXML2Udt(text).Password, mail.Password);

    // Only the add-on's credential key reads it.
    const auto &s = services::serviceSettings();
    EXPECT_EQ(lib->GetDecryptedText(stored, s.CredentialKeyText1, s.CredentialKeyText2, 12), mail.Password);
    // With a different first key the result is an empty text and no error; the check for boxes at
    // the end of the test covers this call too.
    EXPECT_TRUE(lib->GetDecryptedText(stored, QStringLiteral("other"), s.CredentialKeyText2, 12).isEmpty());

    // A password the host sent in the clear reads as it is; an empty one stays empty.
    EXPECT_EQ(udt2Xml().EmailConfigXML2Udt(QStringLiteral("<EmailConfigDet><Password>plain</Password></EmailConfigDet>")).Password,
              u"plain");
    // An empty password is written as an empty element, without the enc1: prefix that marks an
    // encrypted value.
    udtEmailConfig none;
    EXPECT_TRUE(rootOf(udt2Xml().EmailConfigUDT2XML(none)).selectSingleNode(QStringLiteral("Password")).text().isEmpty());
    EXPECT_TRUE(shown().isEmpty());
}

// ---- Print-from-grid details

TEST_F(ReportXmlTest, PrintFromGridOfTheDefaultInitialisation)
{
    // The initialisation gives the arrays their bounds, which is why index 1 can be assigned right
    // after it. The value 70000 does not fit a qint16, so the column numbers have to travel as
    // longs.
    udtPrintFromGrid p;
    CCommonFunctions::InitPrintFromGridDet(p);
    p.ApplyEffectsArr[1] = QStringLiteral("bold");
    p.ColArr[1] = 70000;
    p.OnEnterInfo[1].VchCode = 9;
    const QString text = udt2Xml().PrintFromGridUdt2XML(p);
    const xml::Element root = rootOf(text);
    EXPECT_EQ(root.name(), u"PrintFromGridDet");
    EXPECT_EQ(childNames(root), QStringList({"ApplyEffectsArr", "ColArr", "FieldsInfo", "FilterStr", "FitToPage",
                                             "InsertColumn", "InsertSrNo", "RepLabelsInfo", "OnEnterInfo", "OnEnterInfo",
                                             "Orientation", "PaperType", "PrintHorLines", "PrintSelectedOnly",
                                             "PrintStyle", "PrintVerLines"}));
    // Items of an array are named after their container with the index added, so the name alone
    // tells the reader where a value belongs.
    EXPECT_EQ(childNames(root.selectSingleNode(QStringLiteral("ApplyEffectsArr"))), QStringList({"ApplyEffectsArr1"}));
    EXPECT_EQ(childNames(root.selectSingleNode(QStringLiteral("ColArr"))), QStringList({"ColArr1"}));
    EXPECT_EQ(childNames(root.selectSingleNode(QStringLiteral("FieldsInfo"))), QStringList({"SRFieldInfo"}));
    // This array has no container of its own: an empty OnEnterInfo comes first and the entry
    // follows as a sibling with the same name. A reader that counted the empty one would find two
    // entries.
    const QList<xml::Element> onEnter = root.selectNodes(QStringLiteral("OnEnterInfo"));
    EXPECT_TRUE(onEnter[0].childElements().isEmpty()) << "an empty element first";
    EXPECT_TRUE(onEnter[0].text().isEmpty());
    EXPECT_EQ(onEnter[1].selectSingleNode(QStringLiteral("VchCode")).text(), u"9");

    const udtPrintFromGrid back = udt2Xml().PrintFromGridXML2UDT(text);
    expectSame(carried(p), back, "print-from-grid details");
    EXPECT_EQ(back.OnEnterInfo.LBound(), 1);
    EXPECT_EQ(back.OnEnterInfo.UBound(), 1) << "the entry comes back under the index it was written with";
    EXPECT_TRUE(shown().isEmpty());
}

TEST_F(ReportXmlTest, PrintFromGridArraysAndColumnsComeBackWithTheirBounds)
{
    // The bounds cover the usual start at 1, a start at 0, a range that begins below zero and one
    // that begins well above it. The reader must take the lower bound from the text and not assume
    // one.
    for (qint32 lo : {1, 0, -2, 7}) {
        const udtPrintFromGrid p = filledPrintFromGrid(3, lo);
        const QString text = udt2Xml().PrintFromGridUdt2XML(p);
        const udtPrintFromGrid back = udt2Xml().PrintFromGridXML2UDT(text);
        expectSame(carried(p), back, "print-from-grid details");
        EXPECT_EQ(back.FieldsInfo.Count(), 2);
        // Writing the result again must give the identical text, which also catches differences
        // that the comparison of the records would pass over.
        EXPECT_EQ(udt2Xml().PrintFromGridUdt2XML(back), text) << "lower bound " << lo;
    }
    EXPECT_TRUE(shown().isEmpty());
}

TEST_F(ReportXmlTest, PrintFromGridFailures)
{
    // An array without bounds: the bound query fails, the box, and no text.
    udtPrintFromGrid unbound = filledPrintFromGrid(1);
    // The other arrays stay filled, so this shows that one array without bounds costs the whole
    // text and not just its own element.
    unbound.ColArr = BoundedArray<qint32>();
    EXPECT_TRUE(udt2Xml().PrintFromGridUdt2XML(unbound).isEmpty());
    EXPECT_EQ(shown(), QStringList({"MsgBox: Run Time Error-9-Subscript out of range"}));
    // Empties the list of boxes, so that the next check for exactly one counts its own failure
    // alone.
    ui->clearRecords();

    // Items whose numbering leaves a gap are a damaged text.
    const QString gap = QStringLiteral("<PrintFromGridDet><ColArr><ColArr1>5</ColArr1><ColArr9>6</ColArr9></ColArr>"
                                       "<FilterStr>x</FilterStr></PrintFromGridDet>");
    // FilterStr stands whole in the text, yet it must come back empty: the missing indexes 2 to 8
    // in ColArr cost the record and not only that array.
    EXPECT_TRUE(udt2Xml().PrintFromGridXML2UDT(gap).FilterStr.isEmpty());
    ASSERT_EQ(shown().size(), 1);
    EXPECT_TRUE(shown().first().startsWith(u"MsgBox: Run Time Error-9-"));
    ui->clearRecords();

    // Items of other names are not entries; a container without entries leaves the array without bounds.
    const udtPrintFromGrid odd = udt2Xml().PrintFromGridXML2UDT(QStringLiteral(
        "<PrintFromGridDet><ColArr><ColArr01>5</ColArr01><ColArrX>1</ColArrX><ColArr>2</ColArr></ColArr>"
        "<ApplyEffectsArr><ApplyEffectsArr-1>a</ApplyEffectsArr-1><ApplyEffectsArr0>b</ApplyEffectsArr0>"
        "</ApplyEffectsArr><OnEnterInfo/></PrintFromGridDet>"));
    // None of the three names is ColArr followed by a plain index: 01 has a leading zero, X is no
    // number and the last has no suffix. They are passed over without an error, unlike the gap
    // above.
    EXPECT_FALSE(odd.ColArr.isAllocated());
    // Negative and zero indexes are valid entries. The items -1 and 0 follow each other without a
    // gap, and the smaller becomes the lower bound.
    EXPECT_EQ(odd.ApplyEffectsArr.LBound(), -1);
    EXPECT_EQ(odd.ApplyEffectsArr[0], u"b");
    EXPECT_FALSE(odd.OnEnterInfo.isAllocated()) << "the empty element alone is no entry";
    EXPECT_TRUE(shown().isEmpty());
}

} // namespace
