#pragma once

#include "host/host_object.h"
#include "host/report_engine.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

namespace vendora {

class ScreenFactory;
class StartupServices;

// The drill-down of a report row: report id, row, report wrapper, for-group, for-custom-column.
using OnEnterDispatcher = std::function<void(qint16 &, qint32 &, host::ObjectPtr &, bool &, bool &)>;
// The reports install theirs; returns the one it replaces.
OnEnterDispatcher setOnEnterDispatcher(OnEnterDispatcher dispatcher);

// The add-on's entry object, created by the host by ProgID "Vendora.ITavoWin". The host activates it with
// its databases and objects, then starts it; the other members are call-backs of the host's report engine.
// No failure leaves a member as an exception: what goes wrong is shown through the host's message object.
class ITavoWin : public host::Object, public host::ReportCallbacks
{
public:
    static inline const QString ProgID = QStringLiteral("Vendora.ITavoWin");

    // The product's start-up services and screens.
    ITavoWin();
    // Other services and screens (tests). The factory must outlive the object.
    ITavoWin(std::shared_ptr<StartupServices> services, const ScreenFactory &screens);
    ~ITavoWin() override;

    // Slot 1. Takes the items it uses by position into the working state; the first item that is missing
    // or of another kind ends the call, the items taken before it stay set.
    void ActivateDB(host::ActivationItems &p_Data);
    // Slot 2. The add-on's whole user interface; returns when the user leaves the home screen.
    void Start();
    // Slots 3 to 12: the report engine's call-backs, on the add-on's own report wrapper p_CSR.
    void ActionOnEnter(qint16 &p_RepID, qint32 &p_Row, host::ObjectPtr &p_CSR, bool &p_ForGrp,
                       bool &p_ForCustomColumn) override;
    void HideEntry(qint32 &p_Row, QString &p_Key, host::ObjectPtr &p_CSR, bool &p_IfCustomColumn) override;
    QVariant RemoveEntryFromSRRepData(qint32 &p_Row, host::ObjectPtr &p_CSR, bool &p_IfCustomColumn) override;
    void ShowEntry(qint32 &p_Row, QString &p_Key, host::ObjectPtr &p_CSR, bool &p_IfCustomColumn) override;
    QVariant InitSRRepDataGrpCol(host::ObjectPtr &p_CSR) override;
    QVariant UpdateSRRepDataForGroup(qint32 &p_OrgRowNo, QString &p_Key, bool &p_StuffMode, qint32 &p_Pos,
                                     host::ObjectPtr &p_CSR, bool &p_IfCustomColumn) override;
    QVariant UpdateSRRepDataCol4CustomCol(bool &p_UserDefinedRow, qint32 &p_RC, host::ObjectPtr &p_CSR) override;
    QVariant InitSRRepDataCol4CustomCol(host::ObjectPtr &p_CSR) override;
    QVariant DeleteSubDetailEntryFromGrpCol(qint32 &p_Pos, host::ObjectPtr &p_CSR) override;
    QVariant UpdateBigNum(bool &p_Val) override;

private:
    template<typename F>
    void guarded(F &&body);
    template<typename F>
    QVariant onWrapper(host::ObjectPtr &p_CSR, F &&call);

    std::shared_ptr<StartupServices> m_services;
    const ScreenFactory &m_screens;
    bool m_bigNum = false;
};

// Makes "Vendora.ITavoWin" creatable through host::Runtime.
void registerITavoWin();

} // namespace vendora
