#include "recordxml/rep_opt_defaults.h"

#include "state/working_state.h"

#include <utility>

namespace vendora::CCommonFunctions {

namespace {

using R = udtRepOptions;
using Caption = std::pair<QString R::*, const char *>;

// The captions that are the same whichever way the report goes out.
const Caption kCaptions[] = {
    {&R::strStartDate, "Starting Date"},
    {&R::strEndDate, "Ending Date"},
    {&R::strRepDate, "Report Date"},
    {&R::strAnyStartDate, "Starting Date"},
    {&R::strAnyEndDate, "Ending Date"},
    {&R::strAnyStartDateCr, "Starting Date of Cr"},
    {&R::strAnyEndDateCr, "Ending Date of Cr"},
    {&R::strAnyRepDate, "Report Date"},
    {&R::strGraceDays, "Grace days after due Date"},
    {&R::strPrintPageNo, "Print Page No. ?"},
    {&R::strStartPageNo, "Starting Page No."},
    {&R::strEndPageNo, "Ending Page No."},
    {&R::strPrintBillingDet, "Pick 'Billing Details' instead of Party Details ?"},
    {&R::strSkipPage, "Use Separate Page for each Entry ?"},
    {&R::strPrintHeaderOnce, "Print Header only once in a Page ?"},
    {&R::strStartMonthName, "From"},
    {&R::strEndMonthName, "To"},
    {&R::strEndQuarterName, "To"},
    {&R::strUserName, "Select User"},
    {&R::strIncludeReturn, "Include Return ?"},
    {&R::strPrintStartPageNoFrom, "Page Numbering Starts From"},
    {&R::strBranchName, "Select Branch"},
    {&R::strNoCopies, "No. of Copies"},
    {&R::strSpoolFile, "Spool File Name"},
    {&R::strDosDrvName, "DOS Emulation"},
    {&R::strWinDrvName, "Printer Driver"},
    {&R::strVchSeries, "Voucher Series"},
    {&R::strEntryStatus, "Type of Entries to be Considered"},
    {&R::strRegionType, "Region Type"},
    {&R::strCallTypeFilter, "Call type to be shown ?"},
    {&R::strDocFormatName, "Format for Printing"},
    {&R::strReportFormatName, "Format for Report Header"},
    {&R::strFormAmtType, "Form Amount should be"},
    {&R::strCurType, "Currency Details"},
    {&R::strCurTran, "Pick Transactions for Currency"},
    {&R::strInterestCalType, "Interest Calculation Type"},
    {&R::strRate, "Rate of Interest (%)"},
    {&R::strDaysInYear, "No. of Days in Year"},
    {&R::StrRoundingOffChoice, "Amount Rounding off"},
    {&R::StrPaymentModeChoice, "Payment Mode"},
    {&R::strOFNumber, "Optional Field No."},
    {&R::strSelVchType, "Select Voucher Type"},
    {&R::strPrintAdditionalInfo, "Print Date,Time & User on Report ?"},
    {&R::strPrintPageType, "Page Range"},
    {&R::strPrintType, "Printing Style"},
    {&R::strVchSeriesGrp, "Select Voucher Series Group"},
    {&R::strIncludePDC, "Include PDC Entries ?"},
    {&R::strPDCEntryType, "Type of Entries to be Included"},
    {&R::strSummaryType, "Masters to be Picked"},
    {&R::strTransportEntries, "Transport Entries to be Picked"},
    {&R::strApprovalStatus, "Approval Status of the Entries"},
    {&R::strIncludeUnapprovedVch, "Include Unapproved / Rejected Entries ?"},
    {&R::strSignDate, "Date of Signature"},
    {&R::strSignPlace, "Place of Signature"},
    {&R::strIncludeOrder, "Include Pending Sales/Purchase Orders ?"},
    {&R::strPaperType, "Type of Paper"},
    {&R::strRefGroup, "Select Reference Group"},
    {&R::strTranType, "Select Tran Type"},
    {&R::strLedgerType, "Details to be shown"},
    {&R::strSpecialCharacter, "Special Characters to be Removed"},
    {&R::strSTCategory, "Select Tax Category"},
    {&R::strMastSeriesGrp, "Select Master Series Group"},
    {&R::strTaxRate1, "Specify Tax Rate 1"},
    {&R::strTaxRate2, "Specify Tax Rate 2"},
    {&R::strTaxRate3, "Specify Tax Rate 3"},
    {&R::strTaxRate4, "Specify Tax Rate 4"},
    {&R::strTaxRate5, "Specify Tax Rate 5"},
    {&R::strTaxRate6, "Specify Tax Rate 6"},
    {&R::strFilterOnTaxRate, "Filter on Item Tax Rate ?"},
    {&R::strApplyFilterOnJobID, "Job ID to be Picked ?"},
    {&R::strJobID, "Specify Job ID"},
    {&R::strShowQty, "Show Qty. Also ?"},
    {&R::strUnitText, "Caption for Qty. Unit"},
    {&R::strAltUnitText, "Caption for Qty. Unit (Alt.)"},
    {&R::strSVM, "Item's Cost Price Basis"},
    {&R::strAccOFName, "Filter on Account Optional Field"},
    {&R::strItemOFName, "Filter on Item Optional Field"},
    {&R::strMCOFName, "Filter on MC Optional Field"},
    {&R::strEmpOFName, "Filter on Employee Optional Field"},
    {&R::strContOFName, "Filter on Contact Optional Field"},
    {&R::strCCOFName, "Filter on CC Optional Field"},
    {&R::strAccOFMastValue, "Optional Field Value"},
    {&R::strItemOFMastValue, "Optional Field Value"},
    {&R::strMCOFMastValue, "Optional Field Value"},
    {&R::strEmpOFMastValue, "Optional Field Value"},
    {&R::strContOFMastValue, "Optional Field Value"},
    {&R::strCCOFMastValue, "Optional Field Value"},
    {&R::strBatchStatusFor, "Batch Stock Status to be Shown for "},
    {&R::strSortAccounts, "Sort Accounts"},
    {&R::strFilterTrackingNo, "Tracking No. Drop Down Filter"},
    {&R::strSpecifyTrackingNo, "Tracking No."},
    {&R::strExcludeStkTfrSTPT, "Exclude 'Stock Transfer'"},
    {&R::strCallStatus, "Filter on Call Status"},
    {&R::strAMCStatus, "Filter on Status"},
    {&R::strAMCType, "Filter on Contract Type"},
    {&R::strInterestType, "Interest to be shown"},
    {&R::strCompoundUnit, "Treat Main/Alt. Unit as Compund Unit ?"},
    {&R::strPackingUnit, "Show Packaging Unit"},
    {&R::strDayBookAccType, "Details To Be Shown By?"},
    {&R::strReportPeriod, "Report to be shown of Period?"},
    {&R::strDigitalSignature, "Apply Digital Signature (only for PDF)"},
    {&R::strDigitalSignatureSearchText, "'Search String' to Place Digital Signature"},
    {&R::strFilePath1, "Enter Path"},
    {&R::strFilePath2, "Enter Path"},
    {&R::strTemplateFilePath, "eReturn Template file Path"},
    {&R::strAccRange, "Select Account Master Range"},
    {&R::strItemRange, "Select Item Master Range"},
    {&R::strMCRange, "Select Material Center Master Range"},
    {&R::strCCRange, "Select Cost Center Master Range"},
    {&R::strAccName, "Select Account Name"},
    {&R::strAGRPName, "Select Account Group Name"},
    {&R::strItemName, "Select Item Name"},
    {&R::strIGRPName, "Select Item Group Name"},
    {&R::strMCName, "Select MC Name"},
    {&R::strMCGRPName, "Select MC Group Name"},
    {&R::strCCName, "Select Cost Center Name"},
    {&R::strCCGRPName, "Select Cost Center Group Name"},
    {&R::strUnitName, "Select Unit Name"},
    {&R::strBSName, "Select Bill Sundry Name"},
    {&R::strSTName, "Select Sale Type Name"},
    {&R::strPTName, "Select Purc. Type Name"},
    {&R::strBOMName, "Select BOM Name"},
    {&R::strAuthorName, "Select Author Name"},
    {&R::strSchemeName, "Select Scheme Name"},
    {&R::strVchNo, "Starting Voucher No."},
    {&R::strSecondVchNo, "Ending Voucher No."},
    {&R::strQuotationStatus, "Quotation Status"},
    {&R::strCustomColFormatName, "Format Name"},
    {&R::strReconEntriesToBeShown, "Entries to be shown"},
    {&R::strContRange, "Select Contact Master Range"},
    {&R::strContName, "Select Contact Name"},
    {&R::strContGRPName, "Select Contact Group Name"},
    {&R::strCallNo, "Call No."},
    {&R::strIncludeHSNCode, "Filter on HSN Code"},
    {&R::strHSNCode, "Specify HSN Code"},
    {&R::strNewPageForEachEntry, "Print Independent Page No. for each Ledger ?"},
    {&R::strVchPurcBillDateChs, "Consider Voucher Date / Purchase Bill Date (V / P)"},
    {&R::strStartQuarterName, "From"},
    {&R::strSeparateTaxableZero, "Show Exempt/NR/ZR Entries in Taxable Invoice separately?"},
    {&R::strMastOFName1, "Filter on Optional Field 1"},
    {&R::strMastOFName2, "Filter on Optional Field 2"},
    {&R::strMastOFMastValue1, "Optional Field Value 1"},
    {&R::strMastOFMastValue2, "Optional Field Value 2"},
};

// The captions that ask whether to include something: "Print " or "Show " goes before each.
const Caption kIncludeCaptions[] = {
    {&R::strShowVal, "Value of Items ?"},
    {&R::strPrintAddress, "Address of Parties/Accounts ?"},
    {&R::strPrintNar, "Vch. Long Narration ?"},
    {&R::strPrintOF, "Opt. Fields/Transport Details ?"},
    {&R::strPrintVchNo, "Vch/Bill No. ?"},
    {&R::strItemDetails, "Items Details ?"},
    {&R::strFullDet, "Full Voucher Details ?"},
    {&R::strShowBifurcation, "Bifurcation of Amounts ?"},
    {&R::strShowCurBifurcation, "Currency Bifurcation ?"},
    {&R::strPrintMC, "Material Centre Name ?"},
    {&R::strPrintAF, "Additional Field ?"},
    {&R::strPrintShortNar, "Short Narration ?"},
    {&R::strPrintGRNo, "GR/RR No. ?"},
    {&R::strPrintSTNo, "Party TIN/ST No. ?"},
    {&R::strPrintMobileNo, "Mobile No. of Parties ?"},
    {&R::strPrintInstDet, "Bank Instrument Details ?"},
    {&R::strShowReportNotesInCol, "Report Notes in Column ?"},
    {&R::strShowItemAliasDesc, "Item Alias & Description ?"},
    {&R::strBillDetails, "Bill References ?"},
    {&R::strOrderDetails, "Order References ?"},
    {&R::strPrintParamDet, "Parameterized Details ?"},
    {&R::strPrintItemSerialNoDet, "Item Serial No. Details ?"},
    {&R::strPrintBatchDet, "Batch Details ?"},
    {&R::strShowFreeQtyBifurcation, " Bifurcation of Free/Billed Qty ?"},
    {&R::strContactDetail, "Contact Details"},
    {&R::strTaxBifurcation, "Tax Rate Bifurcation ?"},
    {&R::strDirectChildOnly, "Value for Group's Direct Childs Only ?"},
    {&R::strShowNoOfVch, "No. of Vouchers ?"},
    {&R::strPrintBillRefNar, "Bill References Narration ?"},
};

// The characters a report removes from texts by default.
const char kSpecialCharacters[] = "~`!@#$%^&*(){}[]:;',?<>/\\-\"_+=";

void setDates(R &r)
{
    WorkingState &s = ws();
    host::CCommonLibrary &lib = s.commonLibrary();
    host::CCompany &company = s.company();
    r.StartDate = company.BegDate();
    r.EndDate = requireHost(s.gTranServices, "CTranServices").GetLastVchDate();
    r.RepDate = r.EndDate;
    r.AnyStartDate = r.StartDate;
    r.AnyEndDate = r.EndDate;
    r.AnyRepDate = r.EndDate;
    r.AnyStartDateCr = lib.formatDate(r.StartDate);
    r.AnyEndDateCr = lib.formatDate(r.EndDate);
    r.SignDate = QDateTime(QDate::currentDate(), QTime(0, 0));
    qint16 day = 0, month = 0, year = 0;
    lib.GetDayMonthYear(r.EndDate, day, month, year);
    r.FinMonthNo = s.otherServices().Actual2FinMonth(month, company.CurFY());
    r.EndMonth = r.FinMonthNo;
    r.StartMonth = 1;
}

void setNumbersAndFlags(R &r)
{
    r.EntryStatus = 1;
    r.InitRow = 1;
    r.AllowTitleChange = true;
    r.AllowAllSeries = true;
    r.BlockEmpMastInReportForCustomColumn = true;
    r.AllowAllUsers = true;
    r.IncludeAllAnalysisType = true;
    r.StartPageNo = 1;
    r.PrintPageNo = true;
    r.PrintNar = true;
    r.PrintVchNo = true;
    r.PrintStartPageNoFrom = 1;
    r.EmailSMSNotificationSendToParty = true;
    r.RegionType = 2;
    r.NoCopies = 1;
    r.DaysInYear = 365;
    r.FormAmtType = 4;
    r.CurType = 2;
    r.WinFonts = true;
    r.BlockCallAllocationVchInReportForCustomColumn = true;
    r.BlockCallRcptVchInReportForCustomColumn = true;
    r.BlockCallReportVchInReportForCustomColumn = true;
    r.BlockContactMastInReportForCustomCol = true;
    r.BlockCallRcptBodyInReportForCustomCol = true;
    r.BlockCallAllocationBodyInReportForCustomCol = true;
    for (qint16 *len : {&r.Text1Len, &r.Text2Len, &r.Text3Len, &r.Text4Len, &r.Text5Len, &r.Text6Len, &r.Text7Len,
                        &r.Text8Len, &r.Text9Len, &r.Text10Len})
        *len = 20;
    r.UnitTextLen = 10;
    r.InterestCalType = 3;
    r.ItemInfoChoice = 1;
    r.AccountInfoChoice = 1;
    r.EmployeeInfoChoice = 1;
    r.RoundingOffChoice = 3;
    r.PaymentModeChoice = 5;
    r.SVMType = 5;
    r.InterestType = 3;
    r.SummaryType = 2;
    r.TranType = -1;
    r.ApprovalStatus = 3;
    r.BatchEntryStatus = 1;
    r.tmpCurTranCode = -1;
    r.TavoAppThruReports = true;
    r.CallStatus = 2;
    r.RoundOffUptoAmt = 1;
}

void setTexts(R &r)
{
    WorkingState &s = ws();
    host::CCommonLibrary &lib = s.commonLibrary();
    r.RepPrintMsg = QStringLiteral("Printing Report");
    r.RepExportMsg = QStringLiteral("Creating Export File");
    r.RepEMailMsg = QStringLiteral("Sending eMail");
    r.RepSMSMsg = QStringLiteral("Sending SMS");
    r.UnitText = QStringLiteral("Units");
    r.AltUnitText = QStringLiteral("Units");
    r.SpecialCharacter = QString::fromLatin1(kSpecialCharacters);
    const QString none = lib.GetNoneOFStr();
    r.AccOFName = none;
    r.ItemOFName = none;
    r.MCOFName = none;
    r.EmpOFName = none;
    r.ReportFormatName = lib.GenStdDocName();
    r.VchPurcBillDateChs = QStringLiteral("V");
    r.DigitalSignatureSearchText = s.company().DSCSignText();
}

void setCaptions(R &r, bool printing)
{
    WorkingState &s = ws();
    host::CCompany &company = s.company();
    host::COtherServices &other = s.otherServices();
    for (const auto &[member, text] : kCaptions)
        r.*member = QString::fromLatin1(text);
    const QString include = printing ? QStringLiteral("Print ") : QStringLiteral("Show ");
    for (const auto &[member, text] : kIncludeCaptions)
        r.*member = include + QString::fromLatin1(text);
    const QString done = printing ? QStringLiteral("printed ") : QStringLiteral("shown ");
    r.strIUT = QStringLiteral("Report to be ") + done + QStringLiteral("in");
    r.strItemInfoChoice = QStringLiteral("Item to be ") + done + QStringLiteral("by");
    r.StrEmployeeInfoChoice = QStringLiteral("Employee to be ") + done + QStringLiteral("by");
    r.StrAccountInfoChoice = QStringLiteral("Account to be ") + done + QStringLiteral("by");

    const QString broker = other.BrokerSMNameString();
    r.strBrokerRange = QStringLiteral("Select ") + broker + QStringLiteral(" Range");
    r.strBrokerName = QStringLiteral("Select ") + broker + QStringLiteral(" Name");
    r.strShowVAT = QStringLiteral("Show ") + other.GetSalesTaxTypeNo2Str(company.SalesTaxType())
                   + (company.ApplicableGSTIndia() ? QStringLiteral(" Amt. ?") : QStringLiteral("/CST Amt. ?"));
    r.strRoundOffUptoAmt = QStringLiteral("Upto ") + company.CurSymbol();
    r.strItemCategoryName = company.ItemCategoryCaption();
    r.strAccCategoryName = company.AccCategoryCaption();

    const udtUserProfile &user = s.gUserProfile;
    if (user.SuperUser || user.CanReconcileLedger)
        r.strReconcileLedger = printing ? QStringLiteral("Print Reconciliation Status") : QStringLiteral("Enable Reconciliation");
    else
        r.strReconcileLedger = QStringLiteral("Show Reconciliation Status");
}

} // namespace

void InitSROnEnterInfo(udtSROnEnterInfo &OnEnterInfo)
{
    host::CCommonLibrary &lib = ws().commonLibrary();
    OnEnterInfo = udtSROnEnterInfo();
    lib.flushcol(OnEnterInfo.RetCol);
    lib.flushcol(OnEnterInfo.RetCol1);
}

void InitSRRepData(udtSRRepData &SRRepData)
{
    host::CCommonLibrary &lib = ws().commonLibrary();
    SRRepData.tmpRecFound = false;
    SRRepData.ApplySpecialEffects = false;
    SRRepData.ApplySEToRow = false;
    lib.flushcol(SRRepData.RepFields);
    lib.flushcol(SRRepData.SpecialEffects);
    lib.flushcol(SRRepData.ToolTipCol);
    InitSROnEnterInfo(SRRepData.OnEnterInfo);
}

void InitPrintFromGridDet(udtPrintFromGrid &PrintFromGridDet)
{
    udtPrintFromGrid &p = PrintFromGridDet;
    host::CCommonLibrary &lib = ws().commonLibrary();
    p = udtPrintFromGrid();
    lib.flushcol(p.FieldsInfo);
    p.ApplyEffectsArr.ReDim(1, 1);
    p.ColArr.ReDim(1, 1);
    p.OnEnterInfo.ReDim(1, 1);
    InitSROnEnterInfo(p.OnEnterInfo[1]);
}

void InitRepOptFields(udtRepOptions &RepOpt, bool p_PrnRep)
{
    // Built aside and handed over whole: a host object that fails midway leaves the caller's record as it was.
    udtRepOptions r;
    setDates(r);
    setNumbersAndFlags(r);
    setTexts(r);
    setCaptions(r, p_PrnRep);
    // The reset left every collection new and empty; OtherInfoCol too, which the host leaves unset (a
    // collection here is never unset).
    InitPrintFromGridDet(r.PrintFromGridDet);
    RepOpt = std::move(r);
}

void InitUdtRepOpt(udtRepOptions &RepOpt, bool PrnRep)
{
    InitRepOptFields(RepOpt, PrnRep);
    const udtPrinterConfig &printer = ws().gUserProfile.PrinterConfig;
    RepOpt.WinDrvName = printer.WinDrvName;
    RepOpt.DosDrvName = printer.DosDrvName;
}

} // namespace vendora::CCommonFunctions
