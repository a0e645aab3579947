/*
 * Expands one macro list twice to keep the report options and their conversions in step. In
 * udtRepOptions an entry becomes a member, and in visitRepOptions the same entry becomes a call on
 * a visitor, which gets the element name, the member and a type code. The position of an entry
 * therefore sets both the order of the members and the order of the visitor calls. The small
 * records at the top are held by value in the options and reach a visitor whole, through its
 * nested call. A second list adds plain members that visitRepOptions passes over, so they keep
 * their start values unless other code sets them.
 */
#pragma once

#include "records/report_records.h"
#include "records/user_records.h"
#include "runtime/arrays.h"
#include "runtime/collection.h"
#include "runtime/text.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <tuple>
#include <type_traits>

// The report options the add-on and the host's report engine exchange, and the records nested in them.
// Field names and types are the host's.
namespace vendora {

// The host's e-mail settings for sending a report.
struct udtEmailConfig
{
    // The report options hold this record in the member TGEmailConfig, while its element is called
    // EmailConfigDet. The numbers and flags carry initialisers because C++ would otherwise leave
    // them indeterminate in a local record; the QString members start out empty by themselves.
    qint16 BodyType = 0;
    qint16 EMailType = 0;
    QString From;
    QString Header;
    QString Password;
    qint16 Port = 0;
    QString ReplyTo;
    QString Signature;
    QString SMTPServer;
    QString UserName;
    bool DoNotRemeberCC = false;
    bool DoNotRemeberBCC = false;
};

// Which contact details a report prints.
struct udtContactDet
{
    // With all flags starting false, a fresh record selects no contact detail until the caller
    // switches some on. In the report options the member and its element share the name
    // ContactDet.
    bool PrintAddressLine1 = false;
    bool PrintAddressLine2 = false;
    bool PrintAddressLine3 = false;
    bool PrintAddressLine4 = false;
    bool PrintContactPerson = false;
    bool PrintCSTNo = false;
    bool PrintMobileNo = false;
    bool PrintOF1 = false;
    bool PrintOF2 = false;
    bool PrintPAN = false;
    bool PrintTelNo = false;
    bool PrintTIN = false;
    // This is a separate number from the RepID of the report options that hold the record. Both
    // start at 0 and nothing here copies one to the other, so code that needs them equal has to
    // set both.
    qint16 RepID = 0;
    bool PrintGroup = false;
};

// A VAT adjustment entry a report refers to.
struct udtVATAdjDet
{
    // The flag has the same name as the member of udtRepOptions that holds the whole record, so
    // from the options it is reached as VATAdjDet.VATAdjDet. The element of the record is called
    // VATAdjDetails, which is the name to look for in converted text.
    bool VATAdjDet = false;
    qint16 AdjType = 0;
    qint16 Nature = 0;
    // Set explicitly because a default-constructed QDateTime is Qt's null date. With zeroDate() an
    // entry without a date starts from the same value as the date members of the report options.
    QDateTime VchDate = zeroDate();
    qint32 tmpVchCode = 0;
};

// The row a VAT report was drilled into from.
struct udtVATOnEnter
{
    // The report options have a ParentRepID of their own, and the two are independent. This one
    // belongs to the record held in the member VATOnEnterDet, whose element is named VATOnEnter,
    // without the ending.
    qint16 ParentRepID = 0;
    QString RowIDStr;
    // A QVariant starts out invalid and takes on the type of whatever is assigned, so check what
    // it holds before converting it. It is not the OtherInfo of the report options: that one has
    // its own visitor call and is governed by ConvertOtherInfo2XML, while this one travels inside
    // its record.
    QVariant OtherInfo;
};

// Printing a report straight from its grid. The three arrays have no bounds until they are given some (the
// default initialisation gives each the bounds 1 to 1). The host's list-view control that goes with the
// record is the host's own and is not carried.
struct udtPrintFromGrid
{
    // Give this array, ColArr and OnEnterInfo their bounds before indexing them. The report
    // options hold the record in PrintFromGridDet; their member PrintFromGrid is a separate flag,
    // and filling this record does not set it.
    BoundedArray<QString> ApplyEffectsArr;
    BoundedArray<qint32> ColArr;
    Collection<udtSRFieldInfo> FieldsInfo;
    QString FilterStr;
    bool FitToPage = false;
    bool InsertColumn = false;
    bool InsertSrNo = false;
    udtRepLabelsInfo LabelsInfo;
    BoundedArray<udtSROnEnterInfo> OnEnterInfo;
    qint16 Orientation = 0;
    // The report options also have a PaperType of the same width. The two are not linked here, so
    // a paper type chosen for grid printing has to be stored in this member, and changing one
    // leaves the other as it was.
    qint16 PaperType = 0;
    bool PrintHorLines = false;
    bool PrintSelectedOnly = false;
    qint16 PrintStyle = 0;
    bool PrintVerLines = false;
    bool tmpLWSortingEnabled = false;
};

// The children of the report-options element in the order they are written, one entry each, with the type
// code they travel with (1 text, 2 Integer, 3 Long, 5 Double, 6 Date, 7 Boolean). The record, its writer and
// its reader are all made from this one list, so that none of them can fall out of step with the others.
// Kinds of entry:
//   F(name, code)              a field of the type of its code, written and read under its own name;
//   FD(name, code, text)       the same; a blank value is set to the text in the caller's record first;
//   FN(element, field, code)   a field written and read under another element name;
//   F2(name, code, written)    a field of the type of its code, handed over with another code when written;
//   WO(name, code)             a field that is written but never read back;
//   RO(name, code)             a field that is read but never written;
//   AGAIN(name, code)          a field written a second time (not read again);
//   OTHERINFO(element, field)  the Variant field, written as text only when ConvertOtherInfo2XML is set;
//   L(field, item, code)       a list: a container named like the field, one item element per member;
//   GL(field, itemCol, item, code)  the general list: members that are lists themselves when
//                              GenListIncludesCol is set (one itemCol element each, holding item elements);
//   N(element, field, type)    a nested record, the root element of its own conversion;
//   HALF()                     where the first half of the writer ends and the second begins.
#define VENDORA_REP_OPTIONS_ELEMENTS(F, FD, FN, F2, WO, RO, AGAIN, OTHERINFO, L, GL, N, HALF) \
    F(RepID, 2) F(Caption, 1) F(ExternalReport, 7) F(PluginReport, 7) F(DLLName, 1) F(StartDate, 6) \
    F(EndDate, 6) F(QuarterNo, 2) F(QuarterName, 1) F(StartQuarter, 2) F(EndQuarter, 2) F(AccDayBookType, 2) \
    F(AccName, 1) F(AccOFMastValue, 1) F(AccOFName, 1) F(AccountInfoChoice, 2) F(AccPrintStyle, 2) \
    F(AccRange, 2) L(AccRangeSelectedCol, AccCode, 3) F(AGRPName, 1) F(AllowAllCurrencies, 7) \
    F(AllowAllSeries, 7) F(AllowAllUsers, 7) F(AllowBalancingAfterEachEntry, 7) \
    F(AllowDuplicationFromRepListView, 7) F(AllowTitleChange, 7) F(AltCur, 7) F(AltUnit, 7) F(AltUnitText, 1) \
    F(AMCStatus, 2) F(AMCType, 2) F(Amt1, 5) F(Amt2, 5) F(AnalysisType, 2) F(AnyStartDate, 6) F(AnyEndDate, 6) \
    F(AnyRepDate, 6) F(ApplyEffects, 7) F(ApplyFilter, 7) F(ApplyFilterOnJobID, 2) F(ApplyTaxRateFilter, 7) \
    F(ApprovalStatus, 2) F(AuthorName, 1) F(BalancingMode, 2) F(BatchDetails, 7) F(BatchEntryStatus, 2) \
    F(BatchStatusFor, 2) F(BillDetails, 7) F(BlockAccMastInReportForCustomColumn, 7) \
    F(BlockAccVchInReportForCustomColumn, 7) F(BlockAddCustomCol, 7) F(BlockAddCustomColMsg, 1) \
    F(BlockCallAllocationVchInReportForCustomColumn, 7) F(BlockCallRcptVchInReportForCustomColumn, 7) \
    F(BlockCallReportVchInReportForCustomColumn, 7) F(BlockContactMastInReportForCustomCol, 7) F(BlockEMail, 7) \
    F(BlockEMailMsg, 1) F(BlockEmpMastInReportForCustomColumn, 7) F(BlockExport, 7) RO(BlockExportMsg, 1) \
    F(BlockFilter, 7) F(BlockFilterMsg, 1) F(BlockGrouping, 7) F(BlockGroupingMsg, 1) \
    F(BlockInvVchInReportForCustomColumn, 7) F(BlockItemMastInReportForCustomColumn, 7) F(BlockPrinting, 7) \
    F(BlockPrintingMsg, 1) F(BlockSearch, 7) F(BlockSearchMsg, 1) F(BlockSMS, 7) F(BlockSMSMsg, 1) F(BOMName, 1) \
    F(Bool1, 7) F(Bool1Bool2, 7) F(Bool2, 7) F(Bool2Bool1, 7) F(Bool3, 7) F(Bool4, 7) F(Bool5, 7) F(Bool6, 7) \
    F(Bool7, 7) F(Bool8, 7) F(Bool9, 7) F(Bool10, 7) F(BranchName, 1) F(BrokerageMode, 2) F(BrokerageRate, 5) \
    F(BrokerName, 1) F(BrokerRange, 2) F(IncludeHSNCode, 7) F(HSNCode, 1) F(ShowReportNotesInCol, 7) \
    L(BrokerRangeSelectedCol, BrokerCode, 3) F(BSName, 1) F(BypassMasterControlReporting, 7) F(CallNo, 1) \
    F(CallStatus, 2) F(CallType, 2) L(CallTypeCol, CallType, 1) F(CCGRPName, 1) F(CCName, 1) F(CCRange, 2) \
    L(CCRangeSelectedCol, CcCode, 3) F(Char1, 1) F(Chs1, 1) F(Chs2, 1) F(Cols2Freeze, 2) F(COMPort, 1) \
    N(ContactDet, ContactDet, udtContactDet) F(ContactInfoChoice, 2) F(ContactName, 1) F(ContactRange, 2) \
    L(ContactRangeSelectedCol, ContactCode, 3) F(ContGRPName, 1) F(ContOFMastValue, 1) F(ContOFName, 1) \
    F(CopyTitleNo, 2) F(CoveringLetter, 7) F(CurTran, 1) F(CurType, 2) F(CurTypeAllowBoth, 7) F(CustomAction, 7) \
    F(CustomActionType, 2) F(CustomActionWhileExport, 7) F(CustomColFormatName, 1) F(CustomReportDemoMode, 7) \
    F(DataFontUsed, 7) F(DaysInYear, 2) F(DID, 2) F(DirectChildOnly, 7) F(DirectPrintFromGrid, 7) \
    F(DirectRecordSet, 7) F(DisAllowAltCurInAllTrans, 7) F(DisAllowColumnResize, 7) F(DisAllowNepali2Roman, 7) \
    F(DisallowPrinting, 7) F(DocFormatName, 1) F(DocFormatName1, 1) F(DontAllowDateChange, 7) \
    F(DontAskEndPageNo, 7) F(DontAskPrintAdditionalInfo, 7) F(DontAskPrintPageNo, 7) F(DontAskPrintPageType, 7) \
    F(DontAskPrintStartPageNoFrom, 7) F(DontAskStartPageNo, 7) F(DosDrvName, 1) F(DoubleDeckerTotals, 7) \
    F(DoubleWoZero, 5) F(EGRPName, 1) F(EMailAttachmentFileName, 1) F(EMailAttachmentFileNameType, 2) \
    F(EMailBCC, 1) F(EMailBody, 1) F(EMailBodyType, 2) F(EMailCC, 1) F(EmailCCToBroker, 7) \
    F(EMailExternalAttachment, 1) F(EMailFooter, 1) F(EMailHeader, 1) F(EMailSubject, 1) F(EMailTo, 1) \
    F(EmployeeInfoChoice, 2) F(EmpName, 1) F(EmpOFMastValue, 1) F(EmpOFName, 1) F(EmpRange, 2) \
    L(EmpRangeSelectedCol, EmpCode, 3) F(EnableOtherReports, 7) F(EndMonth, 2) F(EndMonthName, 1) \
    F(EndPageNo, 2) F(EntryStatus, 2) F(EReturnValidation, 7) F(ExcludeNonVatGoods, 7) F(ExcludeStkTfrSTPT, 7) \
    F(RegionType, 2) F(FAQGrp, 1) F(FilePath1, 1) F(FilePath2, 1) F(FilePath3, 1) F(FilePath4, 1) F(FileType, 1) \
    F(FileTypeStr, 1) F(FilterOperator, 2) F(FilterTrackingNo, 2) F(FilterType, 2) F(FinMonthNo, 2) \
    F(FixFilterAmtType, 7) F(ForBalSheet, 7) F(FormAmtType, 2) F(FormatType, 2) F(FormRecIssType, 2) \
    F(FullDet, 7) F(GenListIncludesCol, 7) GL(GeneralListCol, GenItemCol, GenItem, 1) \
    L(GeneralList1Col, GenItem1, 1) L(GeneralList2Col, GenItem2, 1) L(GSTCategoryCol, GSTItem, 1) \
    F(GlobalSearchString, 1) F(GraceDays, 2) F(GraphicsUsed, 7) F(GSTReturnCategory, 1) F(IgnoreAccRangeType, 2) \
    F(IgnoreBrokerRangeType, 2) F(IgnoreCCRangeType, 2) F(IgnoreContRangeType, 2) F(IgnoreEmpRangeType, 2) \
    F(IgnoreItemRangeType, 2) F(IgnoreMCRangeType, 2) F(IGRPName, 1) F(IncludeAllAnalysisType, 7) \
    F(IncludeFreeQtyTranOnly, 7) F(IncludeMaster1, 7) F(IncludeMaster2, 7) F(IncludeMaster3, 7) \
    F(IncludeMaster4, 7) F(IncludeMaster5, 7) F(IncludeMaster6, 7) F(IncludeOrder, 7) F(IncludePDC, 7) \
    F(IncludeReturn, 7) F(IncludeSTPTMaster, 7) F(IncludeUnapprovedVch, 7) F(IncludeXMLFormatType, 7) \
    F(IncludeZero, 7) F(InitRow, 2) F(Int1, 2) F(Int2, 2) F(Int3, 2) F(InterestCalType, 2) F(InterestType, 2) \
    F(ReportPeriod, 2) F(ItemDetails, 7) F(ItemInfoChoice, 2) F(ItemName, 1) F(ItemOFMastValue, 1) \
    F(ItemOFName, 1) F(ItemRange, 2) L(ItemRangeSelectedCol, ItemCode, 1) F(IUT, 2) F(IUTAllowBoth, 7) \
    AGAIN(IUTAllowBoth, 1) F(JobID, 1) F(Landscape, 7) F(LargeProportionalFont, 7) F(LedgerType, 2) \
    F(lvwAllowSorting, 7) F(MasterName1, 1) F(MasterName2, 1) F(MasterName3, 1) F(MasterName4, 1) \
    F(MasterName5, 1) F(MasterName6, 1) F(MasterRange, 2) F(MastSeriesGrpName, 1) F(MCGRPName, 1) F(MCName, 1) \
    F(MCOFMastValue, 1) F(MCOFName, 1) F(MCRange, 2) L(MCRangeSelectedCol, McCode, 1) F(MobileNo, 1) \
    F(MonthlyQuarterly, 2) F(MonthName, 1) F(MultiplePartyReport, 7) F(NoCopies, 2) F(OFNumber, 2) \
    F(OrderDetails, 7) F(ConvertOtherInfo2XML, 7) OTHERINFO(Otherinfo, OtherInfo) \
    L(OtherInfoCol, OtherInfoItem, 1) F(PageOffset, 2) F(PaperType, 2) F(ParentRepID, 2) F(PaymentModeChoice, 2) \
    F(PDCEntryType, 2) F(PendingDocChoice, 2) F(PrintAdditionalInfo, 7) F(PrintAddress, 7) F(PrintAF, 7) \
    F(PrintBatchDet, 7) F(PrintBillingDet, 7) F(PrintBillRefNar, 7) F(PrintContactDetail, 7) F(PrintDoc, 7) \
    F(PrintFromGrid, 7) F(PrintGRNo, 7) F(PrintInstDet, 7) F(ShowSLDet, 7) F(strShowSLDet, 1) \
    N(PrintFromGridDet, PrintFromGridDet, udtPrintFromGrid) F(PrintFromGridSelected, 7) F(PrintHeaderOnce, 7) \
    F(PrintIndependentReport, 7) F(PrintItemSerialNoDet, 7) F(PrintMC, 7) F(PrintMobileNo, 7) F(PrintMode, 2) \
    F(PrintNar, 7) F(PrintOF, 7) F(PrintPageNo, 7) F(PrintPageType, 2) F(PrintParamDet, 7) \
    F(PrintReportAccWise, 7) F(PrintReportEmpWise, 7) F(PrintReportItemWise, 7) F(PrintShortNar, 7) \
    F(PrintStartPageNoFrom, 3) F(PrintSTNo, 7) F(PrintVchNo, 7) F(ProportionalFont, 7) F(PTName, 1) \
    F(QuotationStatusType, 2) F(Rate, 5) F(ReconcileLedger, 7) F(ReconEntriesToBeShown, 2) F(RefGroup, 1) \
    F(RepDate, 6) F(RepEMailMsg, 1) F(RepExportMsg, 1) AGAIN(RepID, 2) F(ReportDateMode, 2) \
    F(ReportFormatName, 1) F(RepPreviewMsg, 1) F(RepPrintMsg, 1) F(RepSmallTitle, 1) F(RepSMSMsg, 1) \
    F(RepSubID, 2) F(RepSubTitle, 1) F(RepTitle, 1) F(RoundingOffChoice, 2) F(RoundOffUptoAmt, 2) \
    F(SalaryMode, 2) F(SchemeName, 1) F(SecondVchNo, 1) L(SelectedVchCol, VchCode, 3) F(SelectMastOptionNo, 2) \
    F(SendEmailSMSToContact, 7) F(ShowActualStock, 7) F(ShowBalForPeriod, 7) F(ShowBifurcation, 7) \
    F(ShowCompoundUnit, 7) F(ShowPackingUnit, 7) F(ShowCurBifurcation, 7) F(ShowDailyBalancesAmt, 7) \
    F(ShowFreeQtyBifurcation, 7) F(ShowItemAliasDesc, 7) F(ShowLastYearValues, 7) F(ShowNoOfVch, 7) \
    F(ShowOnLV, 7) F(ShowPictureInLV, 7) F(ShowQty, 7) F(ShowVal, 7) F(ShowVAT, 7) F(SignDate, 6) \
    F(SignPlace, 1) F(SkipDetailsOnEnterKey, 7) F(SkipPage, 7) F(SkipReportFormat, 7) F(SmallFont, 7) \
    F(ForceSmallFont, 7) F(SmallHeading, 7) F(SMSByPhone, 7) F(SortAccounts, 2) F(SortByRefGrp, 7) \
    F(SpecialCharacter, 1) F(SplitMRPEnteries, 7) F(SpoolFile, 1) F(SQLQryName, 1) F(SQLQryStr, 1) \
    F(StartImmediatePrinting, 7) F(StartMonth, 2) F(StartMonthName, 1) F(StartPageNo, 2) F(STCategory, 2) \
    F(STName, 1) F(STPTMasterName, 1) F(strAccName, 1) F(strAccOFMastValue, 1) F(strAccOFName, 1) \
    F(StrAccountInfoChoice, 1) F(strAccPrintStyle, 1) F(strAccRange, 1) F(strAGRPName, 1) F(strAltCur, 1) \
    F(strAltUnit, 1) F(strAltUnitText, 1) F(strAMCStatus, 1) F(strAMCType, 1) F(strAmt1, 1) F(strAmt2, 1) \
    F(strAnalysisType, 1) F(strAnyEndDate, 1) F(strAnyStartDate, 1) F(strAnyRepDate, 1) F(strApplyFilter, 1) \
    F(strApplyFilterOnJobID, 1) F(strApprovalStatus, 1) F(strAuthorName, 1) F(strBalancingMode, 1) \
    F(strBatchDetails, 1) F(strBatchEntryStatus, 1) F(strBatchStatusFor, 1) F(strBillDetails, 1) \
    F(strBOMName, 1) F(strBool1, 1) F(strBool1Bool2, 1) F(strBool2, 1) F(strBool2Bool1, 1) F(strBool3, 1) \
    F(strBool4, 1) F(strBool5, 1) F(strBool6, 1) F(strBool7, 1) FN(strBool8, StrBool8, 1) \
    FN(strBool9, StrBool9, 1) F(strBool10, 1) F(strBranchName, 1) F(strBrokerageMode, 1) F(strBrokerageRate, 1) \
    F(strBrokerName, 1) F(strBrokerRange, 1) F(strBSName, 1) F(strCallNo, 1) F(strCallStatus, 1) \
    F(strCallTypeFilter, 1) F(strCallTypeList, 1) F(strCCGRPName, 1) F(strCCName, 1) F(strCCRange, 1) \
    F(strChar1, 1) F(strChs1, 1) F(strChs2, 1) F(strCompoundUnit, 1) F(strContactDetail, 1) \
    F(StrContactInfoChoice, 1) F(strContGRPName, 1) F(strContName, 1) F(strContOFMastValue, 1) \
    F(strContOFName, 1) F(strContRange, 1) F(strCopyTitleNo, 1) F(strCoveringLetter, 1) F(strCurTran, 1) \
    F(strCurType, 1) F(strCustomColFormatName, 1) F(strDayBookAccType, 1) F(strDaysInYear, 1) \
    F(strDirectChildOnly, 1) F(strDocFormatName, 1) F(strDocFormatName1, 1) F(strDosDrvName, 1) \
    F(strDoubleWoZero, 1) F(strEGRPName, 1) F(StrEmployeeInfoChoice, 1) F(strEmpName, 1) F(strEmpOFMastValue, 1) \
    F(strEmpOFName, 1) F(strEmpRange, 1) F(strEndMonthName, 1) F(strEndDate, 1) F(strEndPageNo, 1) \
    F(strEndQuarterName, 1) F(strEntryStatus, 1) F(strExcludeStkTfrSTPT, 1) F(strFAQGrp, 1) F(strFilePath1, 1) \
    F(strFilePath2, 1) F(strFilePath3, 1) F(strFilePath4, 1) F(strFilterOnTaxRate, 1) F(strFilterTrackingNo, 1) \
    F(strFormAmtType, 1) F(strFullDet, 1) F(strGenralList, 1) F(strGeneralList1, 1) F(strGeneralList2, 1) \
    F(strGlobalSearchString, 1) F(strGraceDays, 1) F(strGSTReturnCategory, 1) F(strIGRPName, 1) \
    F(strIncludeMaster1, 1) F(strIncludeMaster2, 1) F(strIncludeMaster3, 1) F(strIncludeMaster4, 1) \
    F(strIncludeMaster5, 1) F(strIncludeMaster6, 1) F(strIncludeOrder, 1) F(strIncludePDC, 1) \
    F(strIncludeReturn, 1) F(strIncludeSTPTMaster, 1) F(strIncludeUnapprovedVch, 1) F(strIncludeZero, 1) \
    F(strInt1, 1) F(strInt2, 1) F(strInt3, 1) F(strInterestCalType, 1) F(strInterestType, 1) \
    F(strReportPeriod, 1) HALF() F(strItemDetails, 1) F(strItemInfoChoice, 1) F(strItemName, 1) \
    F(strItemOFMastValue, 1) F(strItemOFName, 1) F(strItemRange, 1) F(strIUT, 1) F(strJobID, 1) \
    F(strLedgerType, 1) F(strMasterName1, 1) F(strMasterName2, 1) F(strMasterName3, 1) F(strMasterName4, 1) \
    F(strMasterName5, 1) F(strMasterName6, 1) F(strMastSeriesGrp, 1) F(strMastType, 1) F(strMCGRPName, 1) \
    F(strMCName, 1) F(strMCOFMastValue, 1) F(strMCOFName, 1) F(strMCRange, 1) F(strMonthlyQuarterly, 1) \
    F(strMonthName, 1) F(strNoCopies, 1) F(strOFNumber, 1) F(strOrderDetails, 1) F(strPageOffset, 1) \
    F(strPaperType, 1) F(StrPaymentModeChoice, 1) F(strPDCEntryType, 1) F(strPendingDocChoice, 1) \
    F(strPrintAdditionalInfo, 1) F(strPrintAddress, 1) F(strPrintAF, 1) F(strPrintBatchDet, 1) \
    F(strPrintBillingDet, 1) F(strPrintBillRefNar, 1) F(strPrintDoc, 1) F(strPrintGRNo, 1) \
    F(strPrintHeaderOnce, 1) F(strPrintItemSerialNoDet, 1) F(strPrintMC, 1) F(strPrintMobileNo, 1) \
    F(strPrintNar, 1) F(strPrintOF, 1) F(strPrintPageNo, 1) F(strPrintPageType, 1) F(strPrintParamDet, 1) \
    F(strPrintReportAccWise, 1) F(strPrintReportEmpWise, 1) F(strPrintReportItemWise, 1) F(strPrintShortNar, 1) \
    F(strPrintStartPageNoFrom, 1) F(strPrintSTNo, 1) F(strPrintType, 1) F(strPrintVchNo, 1) F(strPTName, 1) \
    F(strQuarterName, 1) F(strQuotationStatus, 1) F(strRate, 1) F(strReconcileLedger, 1) \
    F(strReconEntriesToBeShown, 1) F(strRefGroup, 1) F(strRepDate, 1) F(strReportFormatName, 1) \
    F(StrRoundingOffChoice, 1) F(strRoundOffUptoAmt, 1) F(strSchemeName, 1) F(strSecondVchNo, 1) \
    F(strSelVchType, 1) F(strShowBifurcation, 1) F(strShowCurBifurcation, 1) F(strShowFreeQtyBifurcation, 1) \
    F(strShowItemAliasDesc, 1) F(strShowLastYearValue, 1) F(strShowNoOfVch, 1) F(strShowQty, 1) F(strShowVal, 1) \
    F(strShowVAT, 1) F(strSignDate, 1) F(strSignPlace, 1) F(strSkipPage, 1) F(strSortAccounts, 1) \
    F(strSpecialCharacter, 1) F(strSpecifyTrackingNo, 1) F(strSplitMRPEnteries, 1) F(strSpoolFile, 1) \
    F(strStartDate, 1) F(strStartMonthName, 1) F(strStartPageNo, 1) F(strStartQuarterName, 1) \
    F(strSTCategory, 1) AGAIN(strSTCategory, 1) F(strSTName, 1) F(strSTPTMasterName, 1) F(strSummaryType, 1) \
    F(strSVM, 1) F(strTargetFormatName, 1) F(strTaxBifurcation, 1) F(strTaxRate1, 1) F(strTaxRate2, 1) \
    F(strTaxRate3, 1) F(strTaxRate4, 1) F(strTaxRate5, 1) F(strTaxRate6, 1) F(strTemplateFilePath, 1) \
    F(strText1, 1) F(strText10, 1) F(strText2, 1) F(strText3, 1) F(strText4, 1) F(strText5, 1) F(strText6, 1) \
    F(strText7, 1) F(strText8, 1) F(strText9, 1) F(strtmpGrpType, 1) F(strTransportEntries, 1) F(strTranType, 1) \
    F(strUnitName, 1) F(strUnitText, 1) F(strUpdateStock, 1) F(strUserName, 1) F(strVatReturnCategory, 1) \
    F(strVchNo, 1) F(strVchNoInVchModification, 1) F(strVchNoInVchPrinting, 1) F(strVchSeries, 1) \
    F(strVchSeriesGrp, 1) F(strWinDrvName, 1) F(strRegionType, 1) F(SummaryType, 2) F(SVMType, 2) \
    F(TargetFormatName, 1) F(TaxBifurcation, 7) F(TaxRate1, 5) F(TaxRate2, 5) F(TaxRate3, 5) F(TaxRate4, 5) \
    F(TaxRate5, 5) F(TaxRate6, 5) F(TemplateFilePath, 1) F(Text1, 1) F(Text10, 1) F(Text10Len, 2) F(Text1Len, 2) \
    F(Text2, 1) F(Text2Len, 2) F(Text3, 1) F(Text3Len, 2) F(Text4, 1) F(Text4Len, 2) F(Text5, 1) F(Text5Len, 2) \
    F(Text6, 1) F(Text6Len, 2) F(Text7, 1) F(Text7Len, 2) F(Text8, 1) F(Text8Len, 2) F(Text9, 1) F(Text9Len, 2) \
    N(EmailConfigDet, TGEmailConfig, udtEmailConfig) F(tmpAccCode, 3) F(tmpAccOFMastCode, 3) \
    F(tmpAccOFMastType, 2) F(tmpAccOFNo, 2) F(tmpAccRangeRecType, 2) F(tmpAddOnlyParentRows, 7) \
    F(tmpAGRPCode, 3) F(tmpAgrpRangeRecType, 2) F(tmpAllowNoneInRoundOff, 7) F(tmpAmtType, 2) \
    F(tmpAuthorCode, 3) F(tmpBOMCode, 3) F(tmpBranchCode, 3) F(tmpBrokercode, 3) \
    L(tmpBrokerRangeSelectedNameCol, BrokerName, 1) F(tmpBSCode, 3) F(tmpCallTypeList, 1) \
    F(tmpCallTypeListPos, 2) F(tmpCCCode, 3) F(tmpCCGRPCode, 3) F(tmpCheckNoOfCopies, 7) F(tmpChsList, 1) \
    F(tmpChs2List, 1) F(tmpContCode, 3) F(tmpContGRPCode, 3) F(tmpContGrpRangeRecType, 2) \
    F(tmpContOFMastCode, 3) F(tmpContOFNo, 2) F(tmpContRangeRecType, 2) F(tmpControlCode, 3) \
    F(tmpCurTranCode, 3) F(tmpDocID, 2) F(tmpDocID1, 2) F(tmpEGRPCode, 3) F(tmpEgrpRangeRecType, 2) \
    F(tmpEmailSMSStr, 1) F(tmpEmpCode, 3) F(tmpEmpOFMastCode, 3) F(tmpEmpOFMastType, 2) F(tmpEmpOFNo, 2) \
    F(tmpEmpRangeRecType, 2) F(tmpFAQGrpCode, 3) F(tmpFilterValue1, 5) F(tmpFilterValue2, 5) \
    F(tmpForceDosPrinting, 7) F(tmpForcePrintingThruTool, 7) F(tmpForceWinPrinting, 7) \
    L(tmpGeneralCol, GenItem, 1) F(tmpGeneralList, 1) F(tmpGenralListPos, 2) F(tmpGeneralList1, 1) \
    F(tmpGeneralList1Pos, 2) F(tmpGeneralList2, 1) F(tmpGeneralList2Pos, 2) F(tmpGrouped, 7) \
    F(tmpHSNCodeAndSENoWiseClubing, 7) F(tmpIGRPCode, 3) F(tmpImageHeight, 5) F(tmpImageWidth, 5) \
    F(tmpItemCode, 3) F(tmpItemOFMastCode, 3) F(tmpItemOFMastType, 2) F(tmpItemOFNo, 2) F(tmpMasterCode1, 3) \
    F(tmpMasterCode2, 3) F(tmpMasterCode3, 3) F(tmpMasterCode4, 3) F(tmpMasterCode5, 3) F(tmpMasterCode6, 3) \
    F(tmpMasterType, 2) F(tmpMasterType1, 2) F(tmpMasterType2, 2) F(tmpMasterType3, 2) F(tmpMasterType4, 2) \
    F(tmpMasterType5, 2) F(tmpMasterType6, 2) F(tmpMastSeriesGrpCode, 3) L(tmpMastTypeCol, Mastertype, 2) \
    F(tmpMCCode, 3) F(tmpMCGRPCode, 3) F(tmpMCOFMastCode, 3) F(tmpMCOFMastType, 2) F(tmpMCOFNo, 2) \
    F(tmpMultiFYRep, 7) F(tmpOpTrial, 7) F(tmpOrgRepID, 2) L(tmpParameterCol, Parameter, 1) \
    F(tmpParmOnEnterFlag, 7) F(tmpPOType, 2) N(tmpPriterConfig, tmpPriterConfig, udtPrinterConfig) \
    F(tmpPTCode, 3) F(tmpRecType, 2) F(tmpRecType1, 2) F(tmpRecType2, 2) F(tmpRecType3, 2) F(tmpRecType4, 2) \
    F(tmpRecType5, 2) F(tmpRecType6, 2) F(tmpRefCode, 3) F(tmpRefGroupCode, 3) F(tmpRefNo, 1) \
    F(tmpSchemeCode, 3) F(tmpScr2Prn, 7) F(tmpShowBothMaterialIssMaterialRec, 7) \
    F(tmpShowReportWithDoubleDeckerTotals, 7) F(tmpSkipStdDocFormatName, 7) F(tmpSTCode, 3) \
    F(tmpSTPTMasterCode, 3) F(tmpSTPTMasterType, 2) F(tmpStRegType, 2) F2(tmpTranType, 2, 3) F(tmpUnitCode, 3) \
    F(tmpUpdateDatesAndVchNos, 7) F(tmpVchCode, 3) F(tmpVchSeriesCode, 3) F(tmpVchSeriesGrpCode, 3) \
    F(tmpVchType, 2) F(tmpVchTypeAllowAll, 7) L(tmpVchTypeCol, VchType, 2) F(TrackingNo, 1) \
    F(TransEntriesType, 2) F(TranType, 2) F(UnitName, 1) F(UnitText, 1) F(UnitTextLen, 2) \
    F(UnloadAfterPrinting, 7) F(UnloadScreenAfterPrinting, 7) F(UpdateStock, 7) F(UsedForDataEntry, 7) \
    F(UsedForSchedule, 7) F(UsedForScrRepOnly, 7) F(UseEReturn, 7) F(UserLogCaption, 1) F(UserName, 1) \
    N(VATAdjDetails, VATAdjDet, udtVATAdjDet) N(VATOnEnter, VATOnEnterDet, udtVATOnEnter) \
    F(VatReturnCategory, 1) F(VchNo, 1) F(VchNoInVchModification, 1) F(VchNoInVchPrinting, 1) F(VchSeries, 1) \
    F(VchSeriesGrpName, 1) F(WinDrvName, 1) F(WinFonts, 7) FD(VchPurcBillDateChs, 1, "V") F(SeparateTaxableZero, 7) \
    F(ShowGSTeReturnMsg, 7) F(ItemCategoryName, 1) WO(tmpItemCategoryCode, 3) F(AccCategoryName, 1) \
    WO(tmpAccCategoryCode, 3) F(DoNotLoadSavedRepopt, 7) F(MastOFName1, 1) F(OFMastValue1, 1) F(MastOFName2, 1) \
    F(OFMastValue2, 1) F(tmpMastOFMastCode1, 3) F(tmpOFMasterType1, 2) F(tmpMastOFMastCode2, 3) \
    F(tmpOFMasterType2, 2) F(strMastOFName1, 1) F(strMastOFMastValue1, 1) F(strMastOFName2, 1) \
    F(strMastOFMastValue2, 1) F(tmpMastOFNo1, 2) F(tmpMastOFNo2, 2) F(strPrintInstDet, 1) \
    F(strSeparateTaxableZero, 1) F(CCOFName, 1) F(CCOFMastValue, 1) F(tmpCCOFMastCode, 3) F(tmpCCOFNo, 2) \
    F(ExportLinkIconType, 2)

// The fields of the report options that no conversion carries, with their types.
#define VENDORA_REP_OPTIONS_UNCONVERTED(U) \
    U(InvokedFromExternalRep, bool) U(AnyStartDateCr, QString) U(AnyEndDateCr, QString) \
    U(VATAdjDetXMLStr, QString) U(SetAccEntryIndex, qint16) U(SpecifyDocFormatName, bool) \
    U(DateRangeMode, qint16) U(tmpBankAndPartyAmountOnly, bool) U(RepOptions, VariantCol) \
    U(SendNotificationAsPDF, bool) U(PrintIndependentToParty, bool) U(PrintIndependentToSelf, bool) \
    U(SelfEmailID, QString) U(BlockCallRcptBodyInReportForCustomCol, bool) \
    U(BlockCallAllocationBodyInReportForCustomCol, bool) U(NotificationTo, qint16) \
    U(NotificationFormatName, QString) U(NotificationMsg, QString) U(EmailSMSNotificationSendToParty, bool) \
    U(MobileNosCol, VariantCol) U(FullMobileNOsCol, VariantCol) U(SelfMobileNo, QString) \
    U(BrokerMobileNo, QString) U(ScriptControl, QVariant) U(strAnyStartDateCr, QString) \
    U(strAnyEndDateCr, QString) U(strShowReportNotesInCol, QString) U(strCCOFName, QString) \
    U(strCCOFMastValue, QString) U(strPackingUnit, QString) U(strVchPurcBillDateChs, QString) \
    U(strIncludeHSNCode, QString) U(strHSNCode, QString) U(strItemCategoryName, QString) \
    U(strAccCategoryName, QString) U(strDigitalSignature, QString) U(strDigitalSignatureSearchText, QString) \
    U(NewPageForEachEntry, bool) U(strNewPageForEachEntry, QString) U(TavoAppThruVouchers, bool) \
    U(TavoAppThruReports, bool) U(WorkingThruNotification, bool) U(WorkingThruSMS, bool) \
    U(tmpOrgSMSAPIStr, QString) U(DigitalSignature, bool) U(DigitalSignatureSearchText, QString) \
    U(FreezeFormat, bool)

namespace Internal {

// The field type of a type code (1 text, 2 Integer, 3 Long, 5 Double, 6 Date, 7 Boolean; 0 and 4 are none).
template<int Code>
using RepOptField = std::tuple_element_t<Code, std::tuple<void, QString, qint16, qint32, void, double, QDateTime, bool>>;

// Gives the start value for a member whose type is known only after macro expansion. T{}
// value-initialises: numbers become 0, a bool becomes false, a QString is empty and a QVariant is
// invalid. Without it the numeric and Boolean members of a local udtRepOptions would hold
// indeterminate values.
template<typename T>
T repOptZero()
{
    // Dates are the one exception, since QDateTime{} would be Qt's null date and not the zero date
    // that the nested records use. The choice is made at compile time, so other types do not go
    // through the date branch at all.
    if constexpr (std::is_same_v<T, QDateTime>)
        return zeroDate();
    else
        return T{};
}

} // namespace Internal

// The host's report options: the fields of the element list in its order, then those no conversion carries.
// Three nested records of the host's own layout (its custom-report, SMS-gateway and print-schedule settings)
// are not carried: nothing here reads or fills them, and no conversion writes them.
struct udtRepOptions
{
// The code picks the C++ type, so F(RepID, 2) becomes a qint16 named RepID that starts at 0, and
// F(StartDate, 6) becomes a QDateTime that starts at zeroDate(). Code 2 holds only -32768 to
// 32767; a member that needs more takes code 3, as PrintStartPageNoFrom does. Codes 0 and 4 map to
// void, so an entry that used one of them would not compile.
#define VENDORA_ROF_F(name, code) Internal::RepOptField<code> name = Internal::repOptZero<Internal::RepOptField<code>>();
// The default text is dropped here: VchPurcBillDateChs starts as an empty string, not as "V". The
// text matters only to a visitor, which receives it as blankDefault, so code that reads the member
// before any conversion has to cope with an empty value.
#define VENDORA_ROF_FD(name, code, text) VENDORA_ROF_F(name, code)
// Only the second name becomes a member. For FN(strBool8, StrBool8, 1) the member is StrBool8 with
// a capital S, and since C++ tells the two spellings apart, r.strBool8 does not compile.
#define VENDORA_ROF_FN(element, field, code) VENDORA_ROF_F(field, code)
// The member follows the first code and ignores the second. F2(tmpTranType, 2, 3) therefore
// declares a qint16, even though the value is handed to a visitor with code 3.
#define VENDORA_ROF_F2(name, code, written) VENDORA_ROF_F(name, code)
// Expands to nothing because the member already exists through an earlier entry: RepID,
// IUTAllowBoth and strSTCategory each have an F entry before their AGAIN entry. Declaring a member
// twice would not compile, and an AGAIN entry without such a partner would leave visitRepOptions
// naming a member that does not exist.
#define VENDORA_ROF_AGAIN(name, code)
#define VENDORA_ROF_OTHERINFO(element, field) QVariant field;
// The item name and the code do not shape the member: AccRangeSelectedCol with code 3 and
// CallTypeCol with code 1 are both plain VariantCol. The compiler thus cannot check that the
// members of a list fit its code; whoever fills the list has to see to that.
#define VENDORA_ROF_L(field, item, code) VariantCol field;
// Has the same type as a flat list. Whether its members are lists themselves is decided at run
// time by GenListIncludesCol, so a caller who fills GeneralListCol with nested lists has to set
// that flag as well.
#define VENDORA_ROF_GL(field, itemCol, item, code) VariantCol field;
// The record is held by value, so its type must be complete at this point. That is why the nested
// records are defined above or come from an included header. The element name plays no part here:
// N(EmailConfigDet, TGEmailConfig, udtEmailConfig) declares a member named TGEmailConfig.
#define VENDORA_ROF_N(element, field, type) type field;
#define VENDORA_ROF_HALF()
// Takes a C++ type in place of a code, because VariantCol and QVariant have no code. The type must
// not contain a comma outside parentheses, since the preprocessor would split it into two
// arguments; such a type needs an alias first.
#define VENDORA_ROF_U(name, type) type name = Internal::repOptZero<type>();
    // The macros are matched to the parameters of the list by position. VENDORA_ROF_F also stands
    // in the WO and RO places, because a field that travels in one direction still needs a member.
    // A new entry in the list becomes a member here and a visitor call below with no further edit,
    // and a name that is already taken stops the build.
    VENDORA_REP_OPTIONS_ELEMENTS(VENDORA_ROF_F, VENDORA_ROF_FD, VENDORA_ROF_FN, VENDORA_ROF_F2, VENDORA_ROF_F,
                                 VENDORA_ROF_F, VENDORA_ROF_AGAIN, VENDORA_ROF_OTHERINFO, VENDORA_ROF_L,
                                 VENDORA_ROF_GL, VENDORA_ROF_N, VENDORA_ROF_HALF)
    VENDORA_REP_OPTIONS_UNCONVERTED(VENDORA_ROF_U)
#undef VENDORA_ROF_F
#undef VENDORA_ROF_FD
#undef VENDORA_ROF_FN
#undef VENDORA_ROF_F2
#undef VENDORA_ROF_AGAIN
#undef VENDORA_ROF_OTHERINFO
#undef VENDORA_ROF_L
#undef VENDORA_ROF_GL
#undef VENDORA_ROF_N
#undef VENDORA_ROF_HALF
#undef VENDORA_ROF_U
};

// How a value of the element list travels: written and read (the most), written only, read only, or
// written a second time.
enum class RepOptRole { Both, WriteOnly, ReadOnly, Again };

// Calls the visitor once per entry of the element list, in its order, with the record's field:
//   scalar(element, field, writeCode, role, blankDefault)  the value entries (the field's own type code is its
//                                              reading code; blankDefault is the text of FD, else null);
//   otherInfo(element, field, convert)         convert is the record's ConvertOtherInfo2XML;
//   list(container, item, field, code);
//   generalList(container, itemCol, item, field, includesCol, code)  includesCol is GenListIncludesCol;
//   nested(element, field);
//   half().
// Element names are Latin-1 literals.
template<typename Record, typename Visitor>
void visitRepOptions(Record &r, Visitor &v)
{
// The # operator turns the name into the element name, so renaming a member also renames its
// element and breaks the exchange with text that uses the old name. Members of six types come
// through here, so the visitor's scalar must be a template or a set of overloads. Record is
// deduced, so a const record can be passed to a visitor that does not change it.
#define VENDORA_ROV_F(name, code) v.scalar(#name, r.name, code, RepOptRole::Both, nullptr);
// Only hands the text on; nothing is replaced here. The visitor has to test for a blank value and
// store the text, and to store it in the caller's record it needs a record that is not const.
#define VENDORA_ROV_FD(name, code, text) v.scalar(#name, r.name, code, RepOptRole::Both, text);
// Element and member names come from different arguments: FN(strBool9, StrBool9, 1) calls scalar
// with "strBool9" and r.StrBool9. Swapping the two in the list would change both the element and
// the declared member.
#define VENDORA_ROV_FN(element, field, code) v.scalar(#element, r.field, code, RepOptRole::Both, nullptr);
// Passes the second code and drops the first. For tmpTranType the visitor gets 3 along with a
// qint16 member, so a reader must take its code from the type of the member, which gives 2, and
// not from this argument.
#define VENDORA_ROV_F2(name, code, written) v.scalar(#name, r.name, written, RepOptRole::Both, nullptr);
// The call is made whatever the visitor does, so skipping is left to the visitor. A reader has to
// pass over this role, which tmpItemCategoryCode and tmpAccCategoryCode have; their members then
// keep the values they had before reading.
#define VENDORA_ROV_WO(name, code) v.scalar(#name, r.name, code, RepOptRole::WriteOnly, nullptr);
// The mirror case, used for BlockExportMsg: a writer has to pass over this role, so a text set in
// that member does not reach the written element.
#define VENDORA_ROV_RO(name, code) v.scalar(#name, r.name, code, RepOptRole::ReadOnly, nullptr);
// The code can differ from that of the first entry: IUTAllowBoth goes out with 7 and then again
// with 1, although the member is a bool both times. A writer must be able to turn a bool into text
// for this. Its role tells a reader to leave the second one alone.
#define VENDORA_ROV_AGAIN(name, code) v.scalar(#name, r.name, code, RepOptRole::Again, nullptr);
// The flag is read from the record at the moment of this call. The entry for ConvertOtherInfo2XML
// stands just before this one in the list, so a reader that fills members as it goes already has
// the new value; moving the flag behind it would pass the old one.
#define VENDORA_ROV_OTHERINFO(element, field) v.otherInfo(#element, r.field, r.ConvertOtherInfo2XML);
// L(AccRangeSelectedCol, AccCode, 3) calls list with "AccRangeSelectedCol", "AccCode", the member
// and 3. Item names are not unique: CallType and BrokerName are also scalar elements, and GenItem
// serves two lists. Items therefore have to be looked up inside their own container.
#define VENDORA_ROV_L(field, item, code) v.list(#field, #item, r.field, code);
// This also relies on the order of the list: GenListIncludesCol comes directly before
// GeneralListCol, so a reader knows whether to expect the inner itemCol level before it reaches
// the list.
#define VENDORA_ROV_GL(field, itemCol, item, code) \
    v.generalList(#field, #itemCol, #item, r.field, r.GenListIncludesCol, code);
// The type argument is not needed, since the type of the member selects the overload or template
// instance of nested. The visitor must accept all six record types, among them udtPrinterConfig
// from an included header.
#define VENDORA_ROV_N(element, field, type) v.nested(#element, r.field);
// Falls between strReportPeriod and strItemDetails. The call is unconditional, so a visitor with
// no use for the split still needs a half() that does nothing.
#define VENDORA_ROV_HALF() v.half();
    // Positions count here too, and the compiler does not catch every slip: WO and RO take the
    // same arguments, so exchanging their macros would still build and would silently reverse
    // which fields are written and which are read. The list of unconverted fields is left out on
    // purpose, so a field that should start to travel has to move from that list to this one.
    VENDORA_REP_OPTIONS_ELEMENTS(VENDORA_ROV_F, VENDORA_ROV_FD, VENDORA_ROV_FN, VENDORA_ROV_F2, VENDORA_ROV_WO,
                                 VENDORA_ROV_RO, VENDORA_ROV_AGAIN, VENDORA_ROV_OTHERINFO, VENDORA_ROV_L,
                                 VENDORA_ROV_GL, VENDORA_ROV_N, VENDORA_ROV_HALF)
#undef VENDORA_ROV_F
#undef VENDORA_ROV_FD
#undef VENDORA_ROV_FN
#undef VENDORA_ROV_F2
#undef VENDORA_ROV_WO
#undef VENDORA_ROV_RO
#undef VENDORA_ROV_AGAIN
#undef VENDORA_ROV_OTHERINFO
#undef VENDORA_ROV_L
#undef VENDORA_ROV_GL
#undef VENDORA_ROV_N
#undef VENDORA_ROV_HALF
}

} // namespace vendora
