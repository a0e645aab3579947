#include "recordxml/udt2xml.h"

#include "recordxml/record_xml.h"
#include "state/working_state.h"

namespace vendora {

using namespace recordxml;

namespace {

const QString kPrinterConfigRoot = QStringLiteral("tmpPriterConfig");
const QString kUserProfileRoot = QStringLiteral("UserProfile");

// The host master type of the user's executive.
constexpr qint16 kExecutiveMasterType = 33;

const FieldTable<udtPrinterConfig> &printerConfigFields()
{
    using P = udtPrinterConfig;
    static const FieldTable<P> t = {
        field("AlwaysCreateSpoolFile", &P::AlwaysCreateSpoolFile),
        field("DosDrvName", &P::DosDrvName),
        field("FileNameBasis", &P::FileNameBasis),
        field("FilePath", &P::FilePath),
        field("LeftMargin", &P::LeftMargin),
        field("LinesPerPage", &P::LinesPerPage),
        field("LinesPerPageLandscape", &P::LinesPerPageLandscape),
        field("MultiplierLandscape", &P::MultiplierLandscape),
        field("MultiplierNormal", &P::MultiplierNormal),
        field("PageLen", &P::PageLen),
        field("PrintType", &P::PrintType),
        field("TopMargin", &P::TopMargin),
        field("WinDrvName", &P::WinDrvName),
        field("WinFontType", &P::WinFontType),
    };
    return t;
}

// The elements of the profile root read into the first user record, in reading order. The host's element
// names differ from the field names in a few places (the misspelt dashboard flag among them). Password and
// RecheckPassword are left out on purpose: the add-on has no use for the user's passwords.
const FieldTable<udtUserProfile> &userProfileFields()
{
    using U = udtUserProfile;
    static const FieldTable<U> t = {
        field("Name", &U::Name),
        field("SuperUser", &U::SuperUser),
        field("CanModifyMaster", &U::CanModifyMaster),
        field("CanModifyVoucher", &U::CanModifyVoucher),
        field("CanEditComp", &U::CanEditComp),
        field("CanChangePrice", &U::CanChangePrice),
        field("CanChangeDiscount", &U::CanChangeDiscount),
        field("CanChangeMarkup", &U::CanChangeMarkup),
        field("BackDateEntry", &U::BackDateEntry),
        field("Admin", &U::Admin),
        field("Tran", &U::Tran),
        field("Display", &U::Display),
        field("HouseKeeping", &U::HouseKeeping),
        field("AddOn", &U::AddOn),
        field("Help", &U::Help),
        field("CanRePrintDoc", &U::CanRePrintDoc),
        field("ShowDashBoaedAtStartUp", &U::ShowDashBoardAtStartUp),
        field("CanViewVch", &U::CanViewVch),
        field("CanDeleteMaster", &U::CanDeleteMaster),
        field("CanDeleteVoucher", &U::CanDeleteVoucher),
        field("CanModifyAfterPrinting", &U::CanModifyAfterPrinting),
        field("CanEMail", &U::CanEMail),
        field("CanSMS", &U::CanSMS),
        field("MaintainCheckList", &U::MaintainCheckList),
        field("CanListMaster", &U::CanListMaster),
        field("CanListVoucher", &U::CanListVoucher),
        field("ToAllowRestSeries", &U::ToAllowRestSeries),
        field("SystemDateRestriction", &U::SystemDateRestriction),
        field("AllowBackup", &U::AllowBackup),
        field("MaintainNotesManager", &U::MaintainNotesManager),
        field("ShowNotesManagerAtStartUp", &U::ShowNotesManagerAtStartUp),
        field("SpecifyState", &U::SpecifyState),
        field("State", &U::State),
        field("SQLMode", &U::SQLMode),
        field("ReportNote", &U::ReportNote),
        field("EnableMsgCentre", &U::EnableMsgCentre),
        field("ShowMsgCentreStartUp", &U::ShowMsgCentreStartUp),
        field("MsgSeekTime", &U::MsgSeekTime),
        field("LastMsgSeeked", &U::LastMsgSeeked),
        field("LastAskForDataSync", &U::LastAskForDataSync),
        field("LastAskCustomTimer", &U::LastAskCustomTimer),
        field("MoveToTrash", &U::MoveToTrash),
        field("AllowExportReport", &U::AllowExportReport),
        field("CanCancelVoucher", &U::CancancelVoucher),
        field("CanViewItemValueInRep", &U::CanViewItemValueInRep),
        field("ShowMotivationalThoughts", &U::ShowMotivationalThoughts),
        field("LastThoughtID", &U::LastThoughtID),
        field("ShowApprovalAtStartUp", &U::ShowApprovalAtStartUp),
        field("ShowRejectionAtStartUp", &U::ShowRejectionAtStartUp),
        field("CanRegularizePDC", &U::CanRegularizePDC),
        field("ShowOnlyFavMenu", &U::ShowOnlyFavMenu),
        field("MaintainUserLog", &U::MaintainUserLog),
        field("tmpCanEditCompany", &U::tmpCanEditCompany),
        field("SpecifyBranch", &U::SpecifyBranch),
        field("BranchCode", &U::BranchCode),
        field("AllowDataSync", &U::AllowDataSync),
        field("SpecifyVchSeriesGrp", &U::SpecifyVchSeriesGrp),
        field("VchSeriesGrpCode", &U::VchSeriesGrpCode),
        field("DisableVchSeriesFilterOnReport", &U::DisableVchSeriesFilterOnReport),
        field("EnableMasterSeriesGrp", &U::EnableMasterSeriesGrp),
        field("MasterSeriesGrpCode", &U::MasterSeriesGrpCode),
        field("DisableMasterSeriesFilterOnReport", &U::DisableMasterSeriesFilterOnReport),
        field("HierarchyLevel", &U::HierarchyLevel),
        field("Department", &U::Department),
        field("EnableReadWriteControlUser", &U::EnableReadWriteControlUser),
        field("ExistingUser", &U::ExistingUser),
        field("EnableHardDiskBinding", &U::EnableHardDiskBinding),
        field("HardDiskSrNo", &U::HardDiskSrNo),
        field("InvalidHDDCompErrStr", &U::InvalidHDDCompErrStr),
        field("SendEmailSMSNotificationThruOffline", &U::SendEmailSMSNotificationThruOffline),
        field("PromptForPendingSMSOrEmails", &U::PromptForPendingSMSOrEmails),
        field("AllowCustomizationOfReports", &U::AllowCustomizationOfReports),
        field("AllowModificationOfCaptions", &U::AllowModificationOfCaptions),
        field("PriceLevelForSales", &U::PriceLevelForSales),
        field("PriceLevelForPurc", &U::PriceLevelForPurc),
        field("ShowLastSalesToUser", &U::ShowLastSalesToUser),
        field("ShowLastPurcToUser", &U::ShowLastPurcToUser),
        field("CanReconcileLedger", &U::CanReconcileLedger),
        field("UserImagePath", &U::UserImagePath),
        field("SignImagePath", &U::SignImagePath),
        field("AllowBrowsingBasedReporting", &U::AllowBrowsingBasedReporting),
        field<U>("GSTReports", [](U &u) -> bool & { return u.DisplayDet.SalesTaxReports; }),
        field<U>("AdminDetConfig", [](U &u) -> bool & { return u.AdminDet.Configuration; }),
        field<U>("AdminDetConfigFeatureOptions", [](U &u) -> bool & { return u.AdminDet.ConfigDet.FeatureOptions; }),
        field("LoginDetRequired", &U::LoginDetRequired),
        field<U>("AdminDet/ConfigDet/VoucherConfig", [](U &u) -> bool & { return u.AdminDet.ConfigDet.VoucherConfig; }),
    };
    return t;
}

using U1 = udtUserProfile1;

const FieldTable<U1> &userProfile1RightsFields()
{
    static const FieldTable<U1> t = {
        field("CreateFY", &U1::CreateFY),
        field<U1>("GSTMiscUtility", [](U1 &u) -> bool & { return u.TranDet.GstMiscUtility; }),
        field<U1>("GSTReportsPrint", [](U1 &u) -> bool & { return u.PrintingDet.SalesTaxReports; }),
    };
    return t;
}

const FieldTable<U1> &userProfile1LastFields()
{
    static const FieldTable<U1> t = {
        field("BindWithUser", &U1::AllowCallReportForOthers),
        field("AllowEWayBillGenerationAndPrint", &U1::AllowEWayBillGenerationAndPrint),
        field("AllowEInvoiceGenerationAndPrint", &U1::AllowEInvoiceGenerationAndPrint),
    };
    return t;
}

// Runs one step of a conversion that goes on past failures: a step that fails leaves what it would have
// set as it was.
template<typename F>
void step(F &&f)
{
    try {
        std::forward<F>(f)();
    } catch (const RuntimeError &) {
    }
}

template<typename R>
void readEachField(const std::shared_ptr<Reader> &rd, const xml::Element &root, R &record, const FieldTable<R> &fields)
{
    for (const Field<R> &f : fields)
        step([&] { f.read(objectOf(rd), root, record); });
}

} // namespace

QString CUdt2Xml::PrinterConfigUdt2XML(const udtPrinterConfig &p_PrinterConfig)
{
    return writeRecord(kPrinterConfigRoot, p_PrinterConfig, printerConfigFields());
}

udtPrinterConfig CUdt2Xml::PrinterConfigXML2Udt(const QString &p_XMLStr)
{
    return readRecord(kPrinterConfigRoot, p_XMLStr, printerConfigFields());
}

udtUserProfile CUdt2Xml::UserProfileXML2UDT(const QString &p_XMLStr, udtUserProfile1 &p_UserProfile1)
{
    udtUserProfile up;
    udtUserProfile1 up1;
    std::shared_ptr<Reader> rd;
    step([&] { rd = std::make_shared<Reader>(library(), p_XMLStr); });
    step([&] {
        try {
            objectOf(ws().gOtherServices).InitUserUDT(up, up1);
        } catch (const RuntimeError &) {
            // Whatever a broken initialisation left, the user starts without rights.
            up = udtUserProfile();
            up1 = udtUserProfile1();
            throw;
        }
    });

    xml::Element root;
    step([&] { root = objectOf(rd).root(kUserProfileRoot); });
    if (root.isNull())
        up.SuperUser = false; // a profile that cannot be read never makes a super user

    readEachField(rd, root, up, userProfileFields());

    // With several printer configurations the last one wins; with none the initial one stays.
    step([&] {
        for (const xml::Element &e : root.selectNodes(kPrinterConfigRoot))
            up.PrinterConfig = udt2Xml().PrinterConfigXML2Udt(recordText(e));
    });

    readEachField(rd, root, up1, userProfile1RightsFields());

    step([&] {
        objectOf(rd).values(root, QStringLiteral("DisallowPriceVchTypes"), QStringLiteral("DisallowPriceVchType"),
                            up1.DisallowPriceVchTypes);
    });

    step([&] { up1.ExecutiveName = objectOf(rd).field<QString>(root, QStringLiteral("ExecutiveName")); });
    step([&] {
        up1.tmpExecutiveCode = objectOf(ws().gMasterServices).MasterName2CodeIfExist(up1.ExecutiveName, kExecutiveMasterType);
    });

    readEachField(rd, root, up1, userProfile1LastFields());

    p_UserProfile1 = up1;
    return up;
}

CUdt2Xml &udt2Xml()
{
    static CUdt2Xml instance;
    return instance;
}

} // namespace vendora
