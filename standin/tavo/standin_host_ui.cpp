/*
 * Answers the add-on's calls for messages, questions, a number and the user's profile, either
 * through Qt dialogs or from queues filled beforehand. Messages and questions are first appended
 * to one shared record, then the mode decides: interactive calls block in a dialog, scripted ones
 * return at once. Scripted questions take their answers from a single queue in strict order, so
 * answers must be queued in the order the questions will come. The profile takes no part in this;
 * it is built afresh from the signed-in user held by the core.
 */
#include "standin_host_ui.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QXmlStreamWriter>

namespace vendora::standin {

namespace {

// Text forms of record XML: Booleans "-1"/"0", dates "dd-mm-yyyy".
QString b(bool v)
{
    return v ? QStringLiteral("-1") : QStringLiteral("0");
}

// Day zero of OLE Automation dates, written in the profile's day-first form where a date element
// has no real date to give.
const QString kZeroDateText = QStringLiteral("30-12-1899");

} // namespace

// Writes the elements one after another into a string. Only some values come from the user record;
// the others are fixed, so changing a right means finding out first whether its line reads the
// user, follows the super-user flag or is a constant.
QString userProfileXml(const HostUser &u)
{
    const bool su = u.superUser;
    QString out;
    // The writer appends straight to the string, and no document start is written, so the result
    // is a bare UserProfile element without an XML declaration.
    QXmlStreamWriter w(&out);
    w.writeStartElement(QStringLiteral("UserProfile"));
    // writeTextElement escapes markup characters, so a user name or department containing an
    // ampersand or angle bracket still gives well-formed XML.
    auto el = [&w](const QString &name, const QString &value) { w.writeTextElement(name, value); };
    // Password and RecheckPassword are left out on purpose: the profile never carries a password.
    el(QStringLiteral("Name"), u.name);
    el(QStringLiteral("SuperUser"), b(su));
    el(QStringLiteral("CanModifyMaster"), b(su));
    el(QStringLiteral("CanModifyVoucher"), b(u.canModifyVoucher));
    el(QStringLiteral("CanEditComp"), b(su));
    el(QStringLiteral("CanChangePrice"), b(true));
    el(QStringLiteral("CanChangeDiscount"), b(true));
    el(QStringLiteral("CanChangeMarkup"), b(true));
    el(QStringLiteral("BackDateEntry"), b(true));
    el(QStringLiteral("Admin"), b(u.admin));
    el(QStringLiteral("Tran"), b(true));
    el(QStringLiteral("Display"), b(true));
    el(QStringLiteral("HouseKeeping"), b(su));
    el(QStringLiteral("AddOn"), b(true));
    el(QStringLiteral("Help"), b(true));
    el(QStringLiteral("CanRePrintDoc"), b(true));
    el(QStringLiteral("ShowDashBoaedAtStartUp"), b(false));
    el(QStringLiteral("CanViewVch"), b(true));
    el(QStringLiteral("CanDeleteMaster"), b(su));
    el(QStringLiteral("CanDeleteVoucher"), b(su));
    el(QStringLiteral("CanModifyAfterPrinting"), b(su));
    el(QStringLiteral("CanEMail"), b(true));
    el(QStringLiteral("CanSMS"), b(true));
    el(QStringLiteral("MaintainCheckList"), b(false));
    el(QStringLiteral("CanListMaster"), b(true));
    el(QStringLiteral("CanListVoucher"), b(true));
    el(QStringLiteral("ToAllowRestSeries"), b(false));
    el(QStringLiteral("SystemDateRestriction"), b(false));
    el(QStringLiteral("AllowBackup"), b(su));
    el(QStringLiteral("MaintainNotesManager"), b(false));
    el(QStringLiteral("ShowNotesManagerAtStartUp"), b(false));
    el(QStringLiteral("SpecifyState"), b(false));
    el(QStringLiteral("State"), QStringLiteral("0"));
    el(QStringLiteral("SQLMode"), QStringLiteral("0"));
    el(QStringLiteral("ReportNote"), QStringLiteral("0"));
    el(QStringLiteral("EnableMsgCentre"), b(false));
    el(QStringLiteral("ShowMsgCentreStartUp"), b(false));
    el(QStringLiteral("MsgSeekTime"), QStringLiteral("0"));
    el(QStringLiteral("LastMsgSeeked"), QStringLiteral("0"));
    el(QStringLiteral("LastAskForDataSync"), kZeroDateText);
    el(QStringLiteral("LastAskCustomTimer"), kZeroDateText);
    el(QStringLiteral("MoveToTrash"), b(false));
    el(QStringLiteral("AllowExportReport"), b(true));
    el(QStringLiteral("CanCancelVoucher"), b(su));
    el(QStringLiteral("CanViewItemValueInRep"), b(true));
    el(QStringLiteral("ShowMotivationalThoughts"), b(false));
    el(QStringLiteral("LastThoughtID"), QStringLiteral("0"));
    el(QStringLiteral("ShowApprovalAtStartUp"), b(false));
    el(QStringLiteral("ShowRejectionAtStartUp"), b(false));
    el(QStringLiteral("CanRegularizePDC"), b(false));
    el(QStringLiteral("ShowOnlyFavMenu"), b(false));
    el(QStringLiteral("MaintainUserLog"), b(false));
    el(QStringLiteral("tmpCanEditCompany"), b(su));
    // Branch code 0 means no branch: code 7 gives "-1" here and "7" in the next element, code 0
    // gives "0" in both.
    el(QStringLiteral("SpecifyBranch"), b(u.branchCode != 0));
    el(QStringLiteral("BranchCode"), QString::number(u.branchCode));
    el(QStringLiteral("AllowDataSync"), b(false));
    el(QStringLiteral("SpecifyVchSeriesGrp"), b(!u.voucherSeriesGroups.isEmpty()));
    // Only the first group is passed on: groups 4 and 9 give "4". value(0) yields 0 for an empty
    // list, where first() would not be allowed, and that agrees with the "0" written just above.
    el(QStringLiteral("VchSeriesGrpCode"), QString::number(u.voucherSeriesGroups.value(0)));
    el(QStringLiteral("DisableVchSeriesFilterOnReport"), b(false));
    el(QStringLiteral("EnableMasterSeriesGrp"), b(false));
    el(QStringLiteral("MasterSeriesGrpCode"), QStringLiteral("0"));
    el(QStringLiteral("DisableMasterSeriesFilterOnReport"), b(false));
    el(QStringLiteral("HierarchyLevel"), QStringLiteral("0"));
    el(QStringLiteral("Department"), u.department);
    el(QStringLiteral("EnableReadWriteControlUser"), b(false));
    el(QStringLiteral("ExistingUser"), QString());
    el(QStringLiteral("EnableHardDiskBinding"), b(false));
    el(QStringLiteral("HardDiskSrNo"), QString());
    el(QStringLiteral("InvalidHDDCompErrStr"), QString());
    el(QStringLiteral("SendEmailSMSNotificationThruOffline"), b(false));
    el(QStringLiteral("PromptForPendingSMSOrEmails"), b(false));
    el(QStringLiteral("AllowCustomizationOfReports"), b(su));
    el(QStringLiteral("AllowModificationOfCaptions"), b(su));
    el(QStringLiteral("PriceLevelForSales"), QStringLiteral("0"));
    el(QStringLiteral("PriceLevelForPurc"), QStringLiteral("0"));
    el(QStringLiteral("ShowLastSalesToUser"), b(false));
    el(QStringLiteral("ShowLastPurcToUser"), b(false));
    el(QStringLiteral("CanReconcileLedger"), b(u.canReconcileLedger));
    el(QStringLiteral("UserImagePath"), QString());
    el(QStringLiteral("SignImagePath"), QString());
    el(QStringLiteral("AllowBrowsingBasedReporting"), b(true));
    el(QStringLiteral("GSTReports"), b(true));
    el(QStringLiteral("AdminDetConfig"), b(u.adminConfig));
    el(QStringLiteral("AdminDetConfigFeatureOptions"), b(u.adminConfig));
    el(QStringLiteral("LoginDetRequired"), b(false));
    // The voucher setting sits two levels deep, so the containers are opened by hand; the two end
    // calls close ConfigDet first, then AdminDet.
    w.writeStartElement(QStringLiteral("AdminDet"));
    w.writeStartElement(QStringLiteral("ConfigDet"));
    el(QStringLiteral("VoucherConfig"), b(u.voucherConfig));
    w.writeEndElement();
    w.writeEndElement();
    el(QStringLiteral("CreateFY"), b(su));
    el(QStringLiteral("GSTMiscUtility"), b(true));
    el(QStringLiteral("GSTReportsPrint"), b(true));
    w.writeStartElement(QStringLiteral("DisallowPriceVchTypes"));
    w.writeEndElement();
    el(QStringLiteral("ExecutiveName"), u.executiveName);
    el(QStringLiteral("BindWithUser"), b(false));
    el(QStringLiteral("AllowEWayBillGenerationAndPrint"), b(true));
    el(QStringLiteral("AllowEInvoiceGenerationAndPrint"), b(true));
    w.writeEndElement();
    return out;
}

StandinHostUI::StandinHostUI(CorePtr core, Mode mode) : m_core(std::move(core)), m_mode(mode) {}

QString StandinHostUI::GetCurrentUserXML()
{
    return userProfileXml(m_core->user());
}

// The icon travels as an int and is cast back to QMessageBox::Icon here, so each caller must pass
// one of that enum's values.
void StandinHostUI::message(const char *member, const QString &text, const QString &title, int icon)
{
    // Recorded before the mode is looked at, so interactive messages are kept too, until
    // clearRecords() is called.
    m_shown.append({QLatin1String(member), text, title});
    if (m_mode == Mode::Scripted)
        return;
    // With no active window the parent is null and the box stands on its own.
    QMessageBox box(QMessageBox::Icon(icon), title, text, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

void StandinHostUI::ShowSorryMsg(const QString &text, const QString &title)
{
    message("ShowSorryMsg", text, title, QMessageBox::Critical);
}

void StandinHostUI::showhappymsg(const QString &text, const QString &title)
{
    message("showhappymsg", text, title, QMessageBox::Information);
}

void StandinHostUI::ShowMsg(const QString &text, const QString &title)
{
    message("ShowMsg", text, title, QMessageBox::Information);
}

void StandinHostUI::FieldInvalidMsg(const QString &text, const QString &title)
{
    message("FieldInvalidMsg", text, title, QMessageBox::Warning);
}

void StandinHostUI::MsgBox(const QString &text)
{
    message("MsgBox", text, QString(), QMessageBox::NoIcon);
}

// Looks only at the head of the queue and never searches further. With an option answer queued
// before a yes/no one, a yes/no question fails, and both answers stay queued.
int StandinHostUI::scriptedAnswer(Answer kind, const char *member, const QString &text, const QString &title)
{
    if (m_answers.isEmpty() || m_answers.first().first != kind) {
        // All three texts go into one arg() call, which fills the places in a single pass; chained
        // calls would also replace a "%2" that happened to stand in the question's text.
        const QString failure = QStringLiteral("Unexpected question (%1): \"%2\" titled \"%3\"").arg(QLatin1String(member), text, title);
        m_failures.append(failure);
        // The handler is optional, and calling an empty std::function would itself throw.
        if (m_onFailure)
            m_onFailure(failure);
        throw RuntimeError(ErrorNumber::InvalidProcedureCall, QStringLiteral("HostUI"), failure);
    }
    return m_answers.takeFirst().second;
}

bool StandinHostUI::AskYesNo(const QString &text, bool flag, bool defaultYes, const QString &title)
{
    Q_UNUSED(flag);
    m_shown.append({QStringLiteral("AskYesNo"), text, title});
    // The scripted answer decides alone; defaultYes matters only for the dialog.
    if (m_mode == Mode::Scripted)
        return scriptedAnswer(Answer::YesNo, "AskYesNo", text, title) != 0;
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
    box.setDefaultButton(defaultYes ? QMessageBox::Yes : QMessageBox::No);
    // Anything but a click on Yes counts as no, including closing the box with Escape.
    return box.exec() == QMessageBox::Yes;
}

// Returns the 1-based position of the chosen option, or 0 for cancel. A scripted answer is
// returned just as queued, so tests must use the same numbering.
int StandinHostUI::chooseOption(const char *member, const QString &text, const QStringList &options, const QString &title)
{
    m_shown.append({QLatin1String(member), text, title});
    if (m_mode == Mode::Scripted)
        return scriptedAnswer(Answer::Option, member, text, title);
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, QApplication::activeWindow());
    // Kept in the order of the options, because a button's position in this list becomes the
    // result.
    QList<QAbstractButton *> buttons;
    for (const QString &o : options)
        buttons << box.addButton(o, QMessageBox::AcceptRole);
    // Left out of the list on purpose, so that cancelling is not found there and becomes 0.
    box.addButton(QMessageBox::Cancel);
    box.exec();
    // With custom buttons the value of exec() does not identify the choice, so the clicked button
    // is looked up: the second option has index 1 and returns 2, while Cancel has index -1 and
    // returns 0.
    const qsizetype i = buttons.indexOf(box.clickedButton());
    return i < 0 ? 0 : int(i) + 1;
}

int StandinHostUI::GetOption2(const QString &text, const QString &option1, const QString &option2, const QString &title)
{
    return chooseOption("GetOption2", text, {option1, option2}, title);
}

int StandinHostUI::GetOption3(const QString &text, const QString &o1, const QString &o2, const QString &o3, const QString &title)
{
    return chooseOption("GetOption3", text, {o1, o2, o3}, title);
}

int StandinHostUI::GetOptions(const QString &text, const Collection<QString> &options, const QString &title)
{
    QStringList list;
    // The collection's iteration order sets the numbers the caller gets back.
    for (const QString &o : options)
        list << o;
    return chooseOption("GetOptions", text, list, title);
}

// ---- The screens' services

double StandinHostUI::ShowCalculator(QWidget *form)
{
    // A null form is allowed and is recorded with an empty text.
    m_shown.append({QStringLiteral("ShowCalculator"), form ? form->objectName() : QString(), QString()});
    // These values have their own queue, apart from the answers to questions, and running out is
    // not a failure here.
    if (m_mode == Mode::Scripted)
        return m_calculatorValues.isEmpty() ? 0.0 : m_calculatorValues.takeFirst();
    bool ok = false;
    // Starts at 0, accepts values from -1e15 to 1e15 and keeps two decimals.
    const double v = QInputDialog::getDouble(form ? form : QApplication::activeWindow(), QStringLiteral("Calculator"), QStringLiteral("Value"), 0,
                                             -1e15, 1e15, 2, &ok);
    // Cancelling gives 0, which the caller cannot tell from an entered zero.
    return ok ? v : 0.0;
}

} // namespace vendora::standin
