#pragma once

#include "runtime/collection.h"
#include "runtime/text.h"

#include <QDateTime>
#include <QString>

// The signed-in host user as the host describes it: its rights, its printer configuration and its second
// record of rights and defaults. Field names and types are the host's; the host's initial values are the
// zero values, so a profile that cannot be read gives a user without rights (and not a super user).
//
// The host's passwords of the user (Password, RecheckPassword) are deliberately not carried: the add-on has
// no use for them, and a record that cannot hold them cannot leak them. Members of the host's record that the
// add-on never reads and whose layout is the host's own (transaction and housekeeping rights, e-mail and
// backup settings, back-date, control-master, state-company, shortcut and favourite lists) are not carried
// either.
namespace vendora {

// The user's printer configuration.
struct udtPrinterConfig
{
    bool AlwaysCreateSpoolFile = false;
    QString DosDrvName;
    qint16 FileNameBasis = 0;
    QString FilePath;
    double LeftMargin = 0;
    qint16 LinesPerPage = 0;
    qint16 LinesPerPageLandscape = 0;
    double MultiplierLandscape = 0;
    double MultiplierNormal = 0;
    qint16 PageLen = 0;
    qint16 PageType = 0;
    qint16 PrintType = 0;
    double TopMargin = 0;
    QString WinDrvName;
    qint16 WinFontType = 0;
};

// Display rights.
struct udtDisplay
{
    bool SalesTaxReports = false;
};

// Configuration rights below Administration.
struct udtConfigurationDet
{
    bool FeatureOptions = false;
    bool VoucherConfig = false;
};

// Administration rights.
struct udtAdministration
{
    bool Configuration = false;
    udtConfigurationDet ConfigDet;
};

// Transaction rights of the second record.
struct udtTransaction1
{
    bool GstMiscUtility = false;
};

// Printing rights of the second record.
struct udtPrinting
{
    bool SalesTaxReports = false;
};

struct udtUserProfile
{
    QString Name;
    bool SuperUser = false;
    bool CanModifyMaster = false;
    bool CanModifyVoucher = false;
    bool CanEditComp = false;
    bool CanChangePrice = false;
    bool CanChangeDiscount = false;
    bool CanChangeMarkup = false;
    bool BackDateEntry = false;
    bool Admin = false;
    bool Tran = false;
    bool Display = false;
    bool HouseKeeping = false;
    bool AddOn = false;
    bool Help = false;
    bool CanRePrintDoc = false;
    bool ShowDashBoardAtStartUp = false;
    bool CanViewVch = false;
    bool CanDeleteMaster = false;
    bool CanDeleteVoucher = false;
    bool CanModifyAfterPrinting = false;
    bool CanEMail = false;
    bool CanSMS = false;
    bool MaintainCheckList = false;
    bool CanListMaster = false;
    bool CanListVoucher = false;
    bool ToAllowRestSeries = false;
    bool SystemDateRestriction = false;
    bool AllowBackup = false;
    bool MaintainNotesManager = false;
    bool ShowNotesManagerAtStartUp = false;
    bool SpecifyState = false;
    qint16 State = 0;
    qint16 SQLMode = 0;
    qint16 ReportNote = 0;
    bool EnableMsgCentre = false;
    bool ShowMsgCentreStartUp = false;
    bool EnableMsgSeek = false;
    qint16 MsgSeekTime = 0;
    qint16 LastMsgSeeked = 0;
    QDateTime LastAskForDataSync = zeroDate();
    QDateTime LastAskCustomTimer = zeroDate();
    bool MoveToTrash = false;
    bool AllowExportReport = false;
    bool CancancelVoucher = false;
    bool CanViewItemValueInRep = false;
    bool CanViewItemValInPureInvVch = false;
    bool ShowMotivationalThoughts = false;
    qint32 LastThoughtID = 0;
    bool ShowApprovalAtStartUp = false;
    bool ShowRejectionAtStartUp = false;
    bool CanRegularizePDC = false;
    bool ShowOnlyFavMenu = false;
    bool MaintainUserLog = false;
    bool tmpCanEditCompany = false;
    bool SpecifyBranch = false;
    qint32 BranchCode = 0;
    bool AllowDataSync = false;
    bool SpecifyVchSeriesGrp = false;
    qint32 VchSeriesGrpCode = 0;
    bool DisableVchSeriesFilterOnReport = false;
    bool EnableMasterSeriesGrp = false;
    qint32 MasterSeriesGrpCode = 0;
    bool DisableMasterSeriesFilterOnReport = false;
    qint16 HierarchyLevel = 0;
    QString Department;
    bool EnableReadWriteControlUser = false;
    QString ExistingUser;
    bool EnableHardDiskBinding = false;
    QString HardDiskSrNo;
    QString InvalidHDDCompErrStr;
    bool SendEmailSMSNotificationThruOffline = false;
    bool PromptForPendingSMSOrEmails = false;
    bool AllowCustomizationOfReports = false;
    bool AllowModificationOfCaptions = false;
    qint16 PriceLevelForSales = 0;
    qint16 PriceLevelForPurc = 0;
    bool ShowLastSalesToUser = false;
    bool ShowLastPurcToUser = false;
    bool CanReconcileLedger = false;
    QString UserImagePath;
    QString SignImagePath;
    bool AllowBrowsingBasedReporting = false;
    bool LoginDetRequired = false;
    bool RestrictF9KeyInVoucher = false;
    bool AllowMobileAppAccess = false;
    bool AllowDigitalSignature = false;
    udtDisplay DisplayDet;
    udtAdministration AdminDet;
    udtPrinterConfig PrinterConfig;
};

struct udtUserProfile1
{
    bool Dummy = false;
    bool CreateFY = false;
    udtTransaction1 TranDet;
    udtPrinting PrintingDet;
    Collection<QString> DisallowPriceVchTypes;
    Collection<QString> DisallowDiscountVchTypes;
    Collection<QString> DisallowMarkupVchTypes;
    bool Printing = false;
    QString ExecutiveName;
    qint32 tmpExecutiveCode = 0;
    bool tmpSpecifyExecutive = false;
    bool AllowCallReportForOthers = false;
    bool CanPrintDoc = false;
    bool CanPrintVch = false;
    bool AllowOverwrite = false;
    bool PromptForTDEP = false;
    bool CanNotify = false;
    qint32 SaleVchSeriesCode = 0;
    qint32 ReceiptVchSeriesCode = 0;
    qint32 SOVchSeriesCode = 0;
    qint32 SQVchSeriesCode = 0;
    qint32 MCCode = 0;
    qint32 LocalSTCode = 0;
    qint32 CentralSTCode = 0;
    bool AllowEWayBillGenerationAndPrint = false;
    bool AllowEInvoiceGenerationAndPrint = false;
};

} // namespace vendora
