/*
 * Stands between the host program and the add-on: it takes the host's databases, connections and
 * objects into the shared working state, runs the start-up sequence and forwards the report
 * engine's call-backs. Activation has to come before the start, because the message object that
 * failures are shown through is itself one of the items it takes. Call-backs about report rows and
 * groups go to the wrapper that arrives with the call, while the drill-down goes to one dispatcher
 * held for the whole process.
 */
#include "entry/itavowin.h"

#include "controls/screens.h"
#include "entry/screen_factory.h"
#include "entry/startup_sequence.h"
#include "entry/startup_services.h"
#include "state/working_state.h"

#include <any>
#include <limits>

namespace vendora {

namespace {

// A function-local static is built on first use, so a dispatcher can be installed during another
// file's static initialisation, whatever the order of the files.
OnEnterDispatcher &installedDispatcher()
{
    static OnEnterDispatcher d;
    return d;
}

// A failure inside a member, told to the user as the host would show a run-time error.
void tell(const QString &text)
{
    // Until an activation has got as far as item 50 there may be no message object, and the
    // failure is then dropped without a word.
    auto &ui = ws().gHostUI;
    if (!ui)
        return;
    try {
        ui->ShowSorryMsg(text.trimmed().isEmpty() ? QStringLiteral("Unexpected error.") : text, QStringLiteral("Error !"));
    } catch (...) {
        // The message object itself failed: nothing more can be told.
    }
}

// The text of the failure being handled (call inside a catch block); empty for an exception of unknown kind.
QString pendingFailureText()
{
    // Rethrowing the current exception lets one place sort the kinds for the catch-all blocks.
    // With no exception being handled, the bare throw would end the program through
    // std::terminate.
    try {
        throw;
    } catch (const RuntimeError &e) {
        return e.description();
    } catch (const std::exception &e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QString();
    }
}

// An item of the host's collection as one kind; raises when it is missing or of another kind.
template<typename T>
T itemAs(host::ActivationItems &items, int index)
{
    const std::any &item = items.Item(index);
    // The pointer form of any_cast gives null for another type instead of throwing. It matches the
    // exact type only: a shared pointer stored under a derived class is not accepted as one to the
    // base.
    if (const T *value = std::any_cast<T>(&item))
        return *value;
    throw RuntimeError(ErrorNumber::TypeMismatch, QStringLiteral("ITavoWin"),
                       QStringLiteral("Type mismatch (item %1)").arg(index));
}

// Integer items may come as any integral type that fits.
qint16 integerItem(host::ActivationItems &items, int index)
{
    const std::any &item = items.Item(index);
    long long v = 0;
    if (const auto *a = std::any_cast<qint16>(&item))
        v = *a;
    else if (const auto *b = std::any_cast<int>(&item))
        v = *b;
    else if (const auto *c = std::any_cast<long long>(&item))
        v = *c;
    else if (const auto *d = std::any_cast<long>(&item))
        v = *d;
    else
        throw RuntimeError(ErrorNumber::TypeMismatch, QStringLiteral("ITavoWin"),
                           QStringLiteral("Type mismatch (item %1)").arg(index));
    // Checked before narrowing, so 40000 held as an int raises error 6 instead of turning into
    // -25536.
    if (v < std::numeric_limits<qint16>::min() || v > std::numeric_limits<qint16>::max())
        throw RuntimeError(6, QStringLiteral("ITavoWin"), QStringLiteral("Overflow (item %1)").arg(index));
    return qint16(v);
}

// A real bool is looked for first, because integerItem accepts no bool and would raise a type
// mismatch. Any integer but zero counts as true, so 1 and -1 both do.
bool booleanItem(host::ActivationItems &items, int index)
{
    if (const auto *b = std::any_cast<bool>(&items.Item(index)))
        return *b;
    return integerItem(items, index) != 0;
}

} // namespace

// Passing an empty dispatcher uninstalls the current one; ActionOnEnter then tells the user that
// the screen is not available.
OnEnterDispatcher setOnEnterDispatcher(OnEnterDispatcher dispatcher)
{
    OnEnterDispatcher previous = std::move(installedDispatcher());
    installedDispatcher() = std::move(dispatcher);
    return previous;
}

ITavoWin::ITavoWin() : ITavoWin(std::make_shared<StartupServices>(), screenFactory()) {}

ITavoWin::ITavoWin(std::shared_ptr<StartupServices> services, const ScreenFactory &screens)
    : m_services(std::move(services)), m_screens(screens)
{
}

ITavoWin::~ITavoWin() = default;

// Whatever body throws becomes a message, and the member then returns normally. Changes that body
// made before the failure stay in place.
template<typename F>
void ITavoWin::guarded(F &&body)
{
    try {
        body();
    } catch (...) {
        tell(pendingFailureText());
    }
}

// Each value is assigned as soon as it is read, so the order of the lines decides what a bad item
// leaves behind. If item 22 is of another kind, the second and company databases, the company code
// and the database type are new, while both connections, the message object and the rest keep
// their earlier values.
void ITavoWin::ActivateDB(host::ActivationItems &p_Data)
{
    WorkingState &s = ws();
    try {
        s.gSecondDB = itemAs<dao::DatabasePtr>(p_Data, 2);
        s.gCompanyCode = itemAs<QString>(p_Data, 4);
        s.gCompanyDB = itemAs<dao::DatabasePtr>(p_Data, 5);
        s.gDBType = integerItem(p_Data, 6);
        s.gSecondConn = itemAs<dao::ConnectionPtr>(p_Data, 22);
        s.gCompanyConn = itemAs<dao::ConnectionPtr>(p_Data, 25);
        s.gHostUI = itemAs<std::shared_ptr<host::HostUI>>(p_Data, 50);
        s.gReportDB = itemAs<dao::DatabasePtr>(p_Data, 53);
        s.gQueryLogNumber = integerItem(p_Data, 63);
        s.gHostApp = itemAs<std::shared_ptr<host::HostApp>>(p_Data, 68);
        s.gHostVersion = integerItem(p_Data, 71);
        s.gOnlineMode = booleanItem(p_Data, 85);
    } catch (...) {
        // The host's collection is as the host made it; a bad item ends the activation without a word.
    }
}

void ITavoWin::Start()
{
    // Declared outside the try block so that the handler can still reach it to close the splash.
    StartupSequence sequence(*m_services, m_screens);
    try {
        sequence.run();
        return;
    } catch (...) {
        // The splash goes first, so that it does not stay on the screen while the user reads the
        // message.
        sequence.closeSplash();
        tell(pendingFailureText());
    }
    // Whatever failed, the add-on leaves nothing of this run behind.
    try {
        // The failure has already been told, so a second one during this clean-up is swallowed. A
        // normal end has returned above and does not come here.
        CCommonFunctions::FlushGlobalCols();
        ws().gRestartHome = false;
    } catch (...) {
    }
}

void ITavoWin::ActionOnEnter(qint16 &p_RepID, qint32 &p_Row, host::ObjectPtr &p_CSR, bool &p_ForGrp,
                             bool &p_ForCustomColumn)
{
    guarded([&] {
        // Works on a copy, so a dispatcher that installs another one during the call does not
        // destroy the function object that is running.
        const OnEnterDispatcher dispatcher = installedDispatcher();
        if (!dispatcher) {
            if (auto &ui = ws().gHostUI)
                ui->ShowSorryMsg(kScreenNotAvailableText, kScreenNotAvailableTitle);
            return;
        }
        dispatcher(p_RepID, p_Row, p_CSR, p_ForGrp, p_ForCustomColumn);
    });
}

// Finds the wrapper behind p_CSR and runs call on it under guarded. The result is an invalid
// QVariant whether the call worked or failed, so the caller cannot tell the two apart from it.
template<typename F>
QVariant ITavoWin::onWrapper(host::ObjectPtr &p_CSR, F &&call)
{
    guarded([&] {
        // The cast gives null both for an empty pointer and for an object of another class; the
        // test of p_CSR below separates them, with error 91 for the first and 438 for the second.
        auto *wrapper = dynamic_cast<host::ReportWrapperCallbacks *>(p_CSR.get());
        if (!wrapper)
            throw RuntimeError(p_CSR ? 438 : 91, QStringLiteral("ITavoWin"),
                               p_CSR ? QStringLiteral("Object doesn't support this property or method")
                                     : QStringLiteral("Object variable or With block variable not set"));
        call(*wrapper);
    });
    return QVariant();
}

void ITavoWin::HideEntry(qint32 &p_Row, QString &p_Key, host::ObjectPtr &p_CSR, bool &p_IfCustomColumn)
{
    onWrapper(p_CSR, [&](host::ReportWrapperCallbacks &w) { w.HideEntry(p_Row, p_Key, p_IfCustomColumn); });
}

QVariant ITavoWin::RemoveEntryFromSRRepData(qint32 &p_Row, host::ObjectPtr &p_CSR, bool &p_IfCustomColumn)
{
    return onWrapper(p_CSR, [&](host::ReportWrapperCallbacks &w) { w.RemoveEntryFromSRRepData(p_Row, p_IfCustomColumn); });
}

void ITavoWin::ShowEntry(qint32 &p_Row, QString &p_Key, host::ObjectPtr &p_CSR, bool &p_IfCustomColumn)
{
    onWrapper(p_CSR, [&](host::ReportWrapperCallbacks &w) { w.ShowEntry(p_Row, p_Key, p_IfCustomColumn); });
}

QVariant ITavoWin::InitSRRepDataGrpCol(host::ObjectPtr &p_CSR)
{
    return onWrapper(p_CSR, [&](host::ReportWrapperCallbacks &w) { w.InitSRRepDataGrpCol(); });
}

QVariant ITavoWin::UpdateSRRepDataForGroup(qint32 &p_OrgRowNo, QString &p_Key, bool &p_StuffMode, qint32 &p_Pos,
                                           host::ObjectPtr &p_CSR, bool &p_IfCustomColumn)
{
    return onWrapper(p_CSR, [&](host::ReportWrapperCallbacks &w) {
        w.UpdateSRRepDataForGroup(p_OrgRowNo, p_Key, p_StuffMode, p_Pos, p_IfCustomColumn);
    });
}

QVariant ITavoWin::UpdateSRRepDataCol4CustomCol(bool &p_UserDefinedRow, qint32 &p_RC, host::ObjectPtr &p_CSR)
{
    return onWrapper(p_CSR, [&](host::ReportWrapperCallbacks &w) { w.UpdateSRRepDataCol4CustomCol(p_UserDefinedRow, p_RC); });
}

QVariant ITavoWin::InitSRRepDataCol4CustomCol(host::ObjectPtr &p_CSR)
{
    // The wrapper's member has GrpCol in its name where the call-back has not; it is not the one
    // that InitSRRepDataGrpCol calls.
    return onWrapper(p_CSR, [&](host::ReportWrapperCallbacks &w) { w.InitSRRepDataGrpCol4CustomCol(); });
}

QVariant ITavoWin::DeleteSubDetailEntryFromGrpCol(qint32 &p_Pos, host::ObjectPtr &p_CSR)
{
    return onWrapper(p_CSR, [&](host::ReportWrapperCallbacks &w) { w.DeleteSubDetailEntryFromGrpCol(p_Pos); });
}

QVariant ITavoWin::UpdateBigNum(bool &p_Val)
{
    // Needs neither a wrapper nor guarded: the flag is only stored, and each entry object has its
    // own.
    m_bigNum = p_Val;
    return QVariant();
}

void registerITavoWin()
{
    // Each run of the lambda makes a new entry object with its own StartupServices; the installed
    // dispatcher is still shared by them all.
    host::Runtime::Register(ITavoWin::ProgID, [] { return std::make_shared<ITavoWin>(); });
}

} // namespace vendora
