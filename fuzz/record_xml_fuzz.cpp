// Feeds arbitrary text to the record XML readers (the printer configuration and the signed-in user's
// profile), over the stand-in host's library and a scripted message object that records boxes instead of
// showing them. Besides not crashing, it holds the readers to what callers rely on: reading never raises;
// text that does not load gives the zero record and never a super user; the only box a reader may show is
// the run-time error box, and then its result is the zero record; the printer configuration's reader shows
// it for a text that is not blank and does not load; and what was read, written out and read
// again, is the same record (up to the writer dropping characters XML cannot carry and the host's
// 15-digit numbers), and writing that again gives the same text.
#include "record_xml_host.h"

#include "platform/xml/dom.h"
#include "recordxml/record_xml.h"
#include "recordxml/udt2xml.h"

#include <QString>

#include <cmath>
#include <cstdint>
#include <type_traits>

using namespace vendora;
using namespace vendora::fuzz;
using namespace vendora::recordxml;

namespace {

// ---- Printer configuration

udtPrinterConfig readPrinter(const QString &text)
{
    // fault is declared noreturn, so each path either returns the record or ends the process, and
    // no return is needed after the handlers. Dropping that attribute would let control fall off
    // the end of a function that must give a value.
    try {
        return udt2Xml().PrinterConfigXML2Udt(text);
    } catch (const RuntimeError &e) {
        // A RuntimeError is caught apart from the rest only because it carries a text worth
        // printing; either kind ends the run, since a reader must turn its errors into a box and a
        // zero record.
        fault("PrinterConfigXML2Udt raised", runTimeErrorText(e));
    } catch (...) {
        fault("PrinterConfigXML2Udt raised something else");
    }
}

// Used for the printer configuration alone and, through the tmpPriterConfig entry of
// profileFields, inside a profile. It neither looks at the text for emptiness nor takes the boxes;
// that is left to the caller.
QString writePrinter(const udtPrinterConfig &p)
{
    try {
        return udt2Xml().PrinterConfigUdt2XML(p);
    } catch (...) {
        fault("PrinterConfigUdt2XML raised");
    }
}

// A double as the host writes it: 15 significant digits.
double hostNumber(double d)
{
    // For example 0.1 + 0.2, held as 0.30000000000000004, is written as 0.3 and parsed back as the
    // double nearest 0.3. An infinity or a NaN maps to 0, so a field that held one must read back
    // as 0.
    return std::isfinite(d) ? QString::number(d, 'g', 15).toDouble() : 0;
}

// Whether b is a read back as the writer carries it: texts without the characters XML cannot carry,
// doubles at the host's precision, every other field exactly.
bool carriedAs(const udtPrinterConfig &a, const udtPrinterConfig &b)
{
    // The comparison is one-way: a is passed through the filter and the rounding, b is taken as it
    // stands. Swapping the arguments would demand that the record read first had already lost what
    // writing drops.
    auto &lib = *theHost().lib;
    auto text = [&lib](const QString &x, const QString &y) { return lib.FilterJunkCharInStr(x) == y; };
    auto num = [](double x, double y) { return hostNumber(x) == y; };
    // PageType is not compared with a's value: b must simply hold 0 there, as the reader does not
    // fill it. A new field of the record has to be added here, in isZero, in printerOf and in
    // same, or its loss goes unnoticed.
    return a.AlwaysCreateSpoolFile == b.AlwaysCreateSpoolFile && text(a.DosDrvName, b.DosDrvName) &&
           a.FileNameBasis == b.FileNameBasis && text(a.FilePath, b.FilePath) && num(a.LeftMargin, b.LeftMargin) &&
           a.LinesPerPage == b.LinesPerPage && a.LinesPerPageLandscape == b.LinesPerPageLandscape &&
           num(a.MultiplierLandscape, b.MultiplierLandscape) && num(a.MultiplierNormal, b.MultiplierNormal) &&
           a.PageLen == b.PageLen && b.PageType == 0 && a.PrintType == b.PrintType && num(a.TopMargin, b.TopMargin) &&
           text(a.WinDrvName, b.WinDrvName) && a.WinFontType == b.WinFontType;
}

bool isZero(const udtPrinterConfig &p)
{
    // Doubles are compared with ==, so -0.0 counts as zero, while a NaN does not and makes the
    // record non-zero.
    return !p.AlwaysCreateSpoolFile && p.DosDrvName.isEmpty() && p.FileNameBasis == 0 && p.FilePath.isEmpty() &&
           p.LeftMargin == 0 && p.LinesPerPage == 0 && p.LinesPerPageLandscape == 0 && p.MultiplierLandscape == 0 &&
           p.MultiplierNormal == 0 && p.PageLen == 0 && p.PageType == 0 && p.PrintType == 0 && p.TopMargin == 0 &&
           p.WinDrvName.isEmpty() && p.WinFontType == 0;
}

// Holds one text to the rules for the printer configuration, then sends the result through write,
// read and write. The zero record makes the same trip, so blank and damaged texts exercise the
// writer too. Here loads is the verdict of the caller's own parse, against which the reader is
// judged.
void checkPrinter(const QString &text, bool loads)
{
    const udtPrinterConfig p = readPrinter(text);
    // takeBoxes empties the record of shown boxes, so it has to follow each conversion at once;
    // otherwise a box would be charged to the next conversion.
    const bool boxed = takeBoxes("PrinterConfigXML2Udt");
    if (!loads && !isZero(p))
        fault("text that does not load gave a printer configuration");
    // For a text that does not load, a box is due exactly when the text is not blank, so equality
    // of the two flags is the fault. Three spaces: blank is true, so boxed must be false. An
    // unclosed tag: blank is false, so boxed must be true.
    if (!loads && boxed == text.trimmed().isEmpty())
        fault(boxed ? "blank text gave a box" : "a damaged text gave no box");
    // This also covers a text that loads but holds a value the reader fails on: a box is allowed
    // there, a half-filled record is not.
    if (boxed && !isZero(p))
        fault("a printer configuration read with a run-time error is not the zero record");
    if (p.PageType != 0)
        fault("PageType was read");

    const QString written = writePrinter(p);
    // The writer can fail in two ways without raising, by showing a box or by returning no text.
    // takeBoxes stands first so that the record is emptied whichever of the two applies.
    if (takeBoxes("PrinterConfigUdt2XML") || written.isEmpty())
        fault("a printer configuration that was read could not be written");
    const udtPrinterConfig again = readPrinter(written);
    if (takeBoxes("PrinterConfigXML2Udt"))
        fault("written printer configuration gave a box", written);
    // The first trip may lose characters and digits, so it is judged by carriedAs. The second
    // writing starts from a record that has already lost them, so its text must match exactly.
    if (!carriedAs(p, again))
        fault("written printer configuration reads back as another", written);
    if (const QString rewritten = writePrinter(again); rewritten != written)
        fault("writing the printer configuration is not stable", difference(written, rewritten));
}

// ---- User profile

using U = udtUserProfile;
using U1 = udtUserProfile1;

// Both user records, together, as the host writes a profile.
struct Profile
{
    // The profile reader returns this record and fills the other through a reference; the pair
    // lets one table of fields cover both.
    U up;
    U1 up1;
};
using P = Profile;

template<typename V>
Field<P> upField(const char *name, V U::*member)
{
    // The explicit V & return type matters: without it the lambda would return a copy, and the
    // field could not be set through it. V is deduced from the member, so one helper serves flags,
    // numbers and texts alike.
    return field<P>(name, [member](P &p) -> V & { return p.up.*member; });
}

template<typename V>
Field<P> up1Field(const char *name, V U1::*member)
{
    return field<P>(name, [member](P &p) -> V & { return p.up1.*member; });
}

// The elements of a profile, named as the host names them, in its order.
const FieldTable<P> &profileFields()
{
    // Built once and shared by all inputs. A pointer to member reaches one level only, so members
    // of nested records are given by their own lambdas. Entries that need containers or a graft
    // supply just a writing function and leave the last part null.
    static const FieldTable<P> t = {
        upField("Name", &U::Name),
        upField("SuperUser", &U::SuperUser),
        upField("CanModifyMaster", &U::CanModifyMaster),
        upField("CanModifyVoucher", &U::CanModifyVoucher),
        upField("CanEditComp", &U::CanEditComp),
        upField("CanChangePrice", &U::CanChangePrice),
        upField("CanChangeDiscount", &U::CanChangeDiscount),
        upField("CanChangeMarkup", &U::CanChangeMarkup),
        upField("BackDateEntry", &U::BackDateEntry),
        upField("Admin", &U::Admin),
        upField("Tran", &U::Tran),
        upField("Display", &U::Display),
        upField("HouseKeeping", &U::HouseKeeping),
        upField("AddOn", &U::AddOn),
        upField("Help", &U::Help),
        upField("CanRePrintDoc", &U::CanRePrintDoc),
        upField("ShowDashBoaedAtStartUp", &U::ShowDashBoardAtStartUp),
        upField("CanViewVch", &U::CanViewVch),
        upField("CanDeleteMaster", &U::CanDeleteMaster),
        upField("CanDeleteVoucher", &U::CanDeleteVoucher),
        upField("CanModifyAfterPrinting", &U::CanModifyAfterPrinting),
        upField("CanEMail", &U::CanEMail),
        upField("CanSMS", &U::CanSMS),
        upField("MaintainCheckList", &U::MaintainCheckList),
        upField("CanListMaster", &U::CanListMaster),
        upField("CanListVoucher", &U::CanListVoucher),
        upField("ToAllowRestSeries", &U::ToAllowRestSeries),
        upField("SystemDateRestriction", &U::SystemDateRestriction),
        upField("AllowBackup", &U::AllowBackup),
        upField("MaintainNotesManager", &U::MaintainNotesManager),
        upField("ShowNotesManagerAtStartUp", &U::ShowNotesManagerAtStartUp),
        upField("SpecifyState", &U::SpecifyState),
        upField("State", &U::State),
        upField("SQLMode", &U::SQLMode),
        upField("ReportNote", &U::ReportNote),
        upField("EnableMsgCentre", &U::EnableMsgCentre),
        upField("ShowMsgCentreStartUp", &U::ShowMsgCentreStartUp),
        upField("MsgSeekTime", &U::MsgSeekTime),
        upField("LastMsgSeeked", &U::LastMsgSeeked),
        upField("LastAskForDataSync", &U::LastAskForDataSync),
        upField("LastAskCustomTimer", &U::LastAskCustomTimer),
        upField("MoveToTrash", &U::MoveToTrash),
        upField("AllowExportReport", &U::AllowExportReport),
        upField("CanCancelVoucher", &U::CancancelVoucher),
        upField("CanViewItemValueInRep", &U::CanViewItemValueInRep),
        upField("ShowMotivationalThoughts", &U::ShowMotivationalThoughts),
        upField("LastThoughtID", &U::LastThoughtID),
        upField("ShowApprovalAtStartUp", &U::ShowApprovalAtStartUp),
        upField("ShowRejectionAtStartUp", &U::ShowRejectionAtStartUp),
        upField("CanRegularizePDC", &U::CanRegularizePDC),
        upField("ShowOnlyFavMenu", &U::ShowOnlyFavMenu),
        upField("MaintainUserLog", &U::MaintainUserLog),
        upField("tmpCanEditCompany", &U::tmpCanEditCompany),
        upField("SpecifyBranch", &U::SpecifyBranch),
        upField("BranchCode", &U::BranchCode),
        upField("AllowDataSync", &U::AllowDataSync),
        upField("SpecifyVchSeriesGrp", &U::SpecifyVchSeriesGrp),
        upField("VchSeriesGrpCode", &U::VchSeriesGrpCode),
        upField("DisableVchSeriesFilterOnReport", &U::DisableVchSeriesFilterOnReport),
        upField("EnableMasterSeriesGrp", &U::EnableMasterSeriesGrp),
        upField("MasterSeriesGrpCode", &U::MasterSeriesGrpCode),
        upField("DisableMasterSeriesFilterOnReport", &U::DisableMasterSeriesFilterOnReport),
        upField("HierarchyLevel", &U::HierarchyLevel),
        upField("Department", &U::Department),
        upField("EnableReadWriteControlUser", &U::EnableReadWriteControlUser),
        upField("ExistingUser", &U::ExistingUser),
        upField("EnableHardDiskBinding", &U::EnableHardDiskBinding),
        upField("HardDiskSrNo", &U::HardDiskSrNo),
        upField("InvalidHDDCompErrStr", &U::InvalidHDDCompErrStr),
        upField("SendEmailSMSNotificationThruOffline", &U::SendEmailSMSNotificationThruOffline),
        upField("PromptForPendingSMSOrEmails", &U::PromptForPendingSMSOrEmails),
        upField("AllowCustomizationOfReports", &U::AllowCustomizationOfReports),
        upField("AllowModificationOfCaptions", &U::AllowModificationOfCaptions),
        upField("PriceLevelForSales", &U::PriceLevelForSales),
        upField("PriceLevelForPurc", &U::PriceLevelForPurc),
        upField("ShowLastSalesToUser", &U::ShowLastSalesToUser),
        upField("ShowLastPurcToUser", &U::ShowLastPurcToUser),
        upField("CanReconcileLedger", &U::CanReconcileLedger),
        upField("UserImagePath", &U::UserImagePath),
        upField("SignImagePath", &U::SignImagePath),
        upField("AllowBrowsingBasedReporting", &U::AllowBrowsingBasedReporting),
        field<P>("GSTReports", [](P &p) -> bool & { return p.up.DisplayDet.SalesTaxReports; }),
        field<P>("AdminDetConfig", [](P &p) -> bool & { return p.up.AdminDet.Configuration; }),
        field<P>("AdminDetConfigFeatureOptions", [](P &p) -> bool & { return p.up.AdminDet.ConfigDet.FeatureOptions; }),
        upField("LoginDetRequired", &U::LoginDetRequired),
        {QStringLiteral("AdminDet"),
         [](Writer &w, const P &p) {
             // Only VoucherConfig travels in this nested form. Its neighbours Configuration and
             // FeatureOptions are written as the flat elements AdminDetConfig and
             // AdminDetConfigFeatureOptions, so the three members of one record sit in different
             // places in the text.
             w.beginContainer(QStringLiteral("AdminDet"));
             w.beginContainer(QStringLiteral("ConfigDet"));
             w.field(QStringLiteral("VoucherConfig"), p.up.AdminDet.ConfigDet.VoucherConfig);
             w.endContainer();
             w.endContainer();
         },
         nullptr},
        {QStringLiteral("tmpPriterConfig"), [](Writer &w, const P &p) { w.graft(writePrinter(p.up.PrinterConfig)); },
         nullptr},
        up1Field("CreateFY", &U1::CreateFY),
        field<P>("GSTMiscUtility", [](P &p) -> bool & { return p.up1.TranDet.GstMiscUtility; }),
        field<P>("GSTReportsPrint", [](P &p) -> bool & { return p.up1.PrintingDet.SalesTaxReports; }),
        {QStringLiteral("DisallowPriceVchTypes"),
         [](Writer &w, const P &p) {
             // Each entry becomes a child of the same name, in collection order; with an empty
             // collection the container gets no children.
             w.beginContainer(QStringLiteral("DisallowPriceVchTypes"));
             for (const QString &v : p.up1.DisallowPriceVchTypes)
                 w.field(QStringLiteral("DisallowPriceVchType"), v);
             w.endContainer();
         },
         nullptr},
        up1Field("ExecutiveName", &U1::ExecutiveName),
        up1Field("BindWithUser", &U1::AllowCallReportForOthers),
        up1Field("AllowEWayBillGenerationAndPrint", &U1::AllowEWayBillGenerationAndPrint),
        up1Field("AllowEInvoiceGenerationAndPrint", &U1::AllowEInvoiceGenerationAndPrint),
    };
    return t;
}

// The text is built from profileFields and not by a udt2Xml call, so the table decides what
// checkProfile can see: a member absent from it changes neither the zero text nor the round trip.
QString writeProfile(const U &up, const U1 &up1)
{
    try {
        Writer w(library(), QStringLiteral("UserProfile"));
        writeFields(w, P{up, up1}, profileFields());
        return w.text();
    } catch (const RuntimeError &e) {
        fault("a profile that was read could not be written", runTimeErrorText(e));
    }
}

// The result comes back in two halves, the returned record and up1, which is also an input:
// whatever the caller left in it reaches the reader.
U readProfile(const QString &text, U1 &up1)
{
    try {
        return udt2Xml().UserProfileXML2UDT(text, up1);
    } catch (const RuntimeError &e) {
        fault("UserProfileXML2UDT raised", runTimeErrorText(e));
    } catch (...) {
        fault("UserProfileXML2UDT raised something else");
    }
}

// The members the reader never fills stay at the initial user's values.
bool untouchedStayZero(const U &up, const U1 &up1)
{
    // These members are not in profileFields, so comparing written texts would not reveal a change
    // in them. If the reader starts to fill one, it has to move from here to the table.
    return !up.EnableMsgSeek && !up.CanViewItemValInPureInvVch && !up.RestrictF9KeyInVoucher &&
           !up.AllowMobileAppAccess && !up.AllowDigitalSignature && !up1.Dummy &&
           up1.DisallowDiscountVchTypes.Count() == 0 && up1.DisallowMarkupVchTypes.Count() == 0 && !up1.Printing && up1.tmpExecutiveCode == 0 &&
           !up1.tmpSpecifyExecutive && !up1.CanPrintDoc && !up1.CanPrintVch && !up1.AllowOverwrite &&
           !up1.PromptForTDEP && !up1.CanNotify && up1.SaleVchSeriesCode == 0 && up1.ReceiptVchSeriesCode == 0 &&
           up1.SOVchSeriesCode == 0 && up1.SQVchSeriesCode == 0 && up1.MCCode == 0 && up1.LocalSTCode == 0 &&
           up1.CentralSTCode == 0;
}

// The printer configuration an element holds, read straight from it through the host's library.
udtPrinterConfig printerOf(const xml::Element &e)
{
    auto &lib = *theHost().lib;
    auto get = [&](const char *name, auto &member) {
        using V = std::remove_reference_t<decltype(member)>;
        // The member's own type picks both the type code asked of the library and the conversion
        // of the answer, so the two cannot disagree. decltype of a reference parameter is a
        // reference type, hence the remove_reference_t.
        member = fromVariant<V>(lib.GetNodeValue(e, QString::fromLatin1(name), typeCodeOf<V>()));
    };
    // PageType is not asked for and keeps its initial value, which same then requires of the
    // reader's record as well.
    udtPrinterConfig p;
    get("AlwaysCreateSpoolFile", p.AlwaysCreateSpoolFile);
    get("DosDrvName", p.DosDrvName);
    get("FileNameBasis", p.FileNameBasis);
    get("FilePath", p.FilePath);
    get("LeftMargin", p.LeftMargin);
    get("LinesPerPage", p.LinesPerPage);
    get("LinesPerPageLandscape", p.LinesPerPageLandscape);
    get("MultiplierLandscape", p.MultiplierLandscape);
    get("MultiplierNormal", p.MultiplierNormal);
    get("PageLen", p.PageLen);
    get("PrintType", p.PrintType);
    get("TopMargin", p.TopMargin);
    get("WinDrvName", p.WinDrvName);
    get("WinFontType", p.WinFontType);
    return p;
}

bool same(const udtPrinterConfig &a, const udtPrinterConfig &b)
{
    // Unlike carriedAs, nothing is rounded or filtered, because both records come from the same
    // element with no writing between. Two NaNs count as equal, since == alone would report a
    // difference where there is none.
    auto num = [](double x, double y) { return x == y || (std::isnan(x) && std::isnan(y)); };
    return a.AlwaysCreateSpoolFile == b.AlwaysCreateSpoolFile && a.DosDrvName == b.DosDrvName &&
           a.FileNameBasis == b.FileNameBasis && a.FilePath == b.FilePath && num(a.LeftMargin, b.LeftMargin) &&
           a.LinesPerPage == b.LinesPerPage && a.LinesPerPageLandscape == b.LinesPerPageLandscape &&
           num(a.MultiplierLandscape, b.MultiplierLandscape) && num(a.MultiplierNormal, b.MultiplierNormal) &&
           a.PageLen == b.PageLen && a.PageType == b.PageType && a.PrintType == b.PrintType &&
           num(a.TopMargin, b.TopMargin) && a.WinDrvName == b.WinDrvName && a.WinFontType == b.WinFontType;
}

// The services the profile reader also asks (initial user, executive code) are left unset: those steps fail
// and are skipped, as they are when the host lacks them.
void checkProfile(const QString &text, const xml::Element &profileRoot)
{
    // A null element stands for two cases: the text did not load, or it loaded without a
    // UserProfile at its root. Both must give the zero record.
    const bool hasProfile = !profileRoot.isNull();
    U1 up1;
    up1.DisallowPriceVchTypes.Add(QStringLiteral("left from before")); // the reader replaces the whole record
    const U up = readProfile(text, up1);
    // The answer is ignored because a box is allowed at this first reading. The call still faults
    // on any other kind of box and clears the record for the check after the second reading.
    takeBoxes("UserProfileXML2UDT");
    if (!untouchedStayZero(up, up1))
        fault("the profile reader set a member it does not read");

    // Made on the first input and kept, as it depends on no input. It is written by the same table
    // as the text it is compared with, so equal texts mean equal values in the fields the table
    // covers.
    static const QString zeroText = writeProfile(U(), U1());
    const QString written = writeProfile(up, up1);
    if (!hasProfile) {
        // SuperUser is part of the compared text too; testing it first gives this case its own
        // message.
        if (up.SuperUser)
            fault("text without a profile made a super user");
        if (written != zeroText)
            fault("text without a profile did not give the zero record", difference(zeroText, written));
    }

    // The last printer configuration in the profile is read as it would be standing alone.
    if (hasProfile) {
        // With two such elements the second one counts, so a reader that kept the first would be
        // caught. With none there is nothing to compare.
        const QList<xml::Element> configs = profileRoot.selectNodes(QStringLiteral("tmpPriterConfig"));
        if (!configs.isEmpty() && !same(up.PrinterConfig, printerOf(configs.last())))
            fault("the profile's printer configuration reads otherwise than the element holds it");
    }

    U1 again1;
    const U again = readProfile(written, again1);
    // The boxes were last taken before the profile was written, so this also catches one shown by
    // writePrinter while the nested printer configuration was being written.
    if (takeBoxes("UserProfileXML2UDT"))
        fault("a written profile gave a box", written);
    if (const QString rewritten = writeProfile(again, again1); rewritten != written)
        fault("written profile reads back as another", difference(written, rewritten));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Must come first: it puts the library and the message object into the working state, and
    // checkPrinter calls a reader before anything else would create them.
    theHost();
    // Bytes that are not valid UTF-8 become replacement characters, so any input gives a text; an
    // input of size 0 gives the blank case.
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    xml::Document doc;
    const bool loads = doc.loadXML(text);
    checkPrinter(text, loads);
    // Both checks run on every input, whatever its root, so a profile is also read as a printer
    // configuration and the reverse. A document that failed to load is not searched; a null
    // element is passed in its place.
    checkProfile(text, loads ? doc.selectSingleNode(QStringLiteral("UserProfile")) : xml::Element());
    return 0;
}
