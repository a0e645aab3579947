// The host members of voucher posting: the message object's voucher service and master creation, the
// application object's mapping screen, and the voucher-series-group condition of the query services.

#include "host_objects.h"
#include "mapping_screen.h"
#include "master_entry.h"
#include "voucher_members.h"
#include "voucher_service.h"

namespace vendora::standin {

// Posts a new voucher through a VoucherService made for this one call. The result travels back in
// vchCode and errStr; flag, mode and mode2 have no effect here.
bool StandinMessageObject::SaveVchFromXML(qint16 vchType, const QString &xml, QString &errStr, bool flag, qint16 mode,
                                   qint32 &vchCode, qint16 mode2)
{
    Q_UNUSED(flag);
    Q_UNUSED(mode);
    Q_UNUSED(mode2);
    return VoucherService(core()).save(vchType, xml, errStr, vchCode);
}

// vchCode goes in by value: a replaced voucher keeps its code, so there is no new one to hand
// back.
bool StandinMessageObject::ModifyVchFromXMLByCode(qint16 vchType, qint32 vchCode, const QString &xml, QString &errStr,
                                           bool flag, qint16 mode2)
{
    Q_UNUSED(flag);
    Q_UNUSED(mode2);
    return VoucherService(core()).modify(vchType, vchCode, xml, errStr);
}

bool StandinMessageObject::DeleteVchByCode(qint32 vchCode, QString &errStr)
{
    return VoucherService(core()).remove(vchCode, errStr);
}

// Works on the current database directly, without VoucherService. The database pointer is
// dereferenced here, so it must be set before the call.
bool StandinMessageObject::addmasterfromxml(qint16 masterType, const QString &xml, QString &errStr)
{
    return addMasterFromXml(*core()->current().database, masterType, xml, errStr);
}

bool StandinHostApp::ShowForMappingFromXML(qint16 masterType, Collection<QString> &rowsXml, const host::ObjectPtr &owner)
{
    Q_UNUSED(owner);
    MappingScreen screen(m_core, masterType, rowsXml);
    // Logged before an answer is taken, so a declined screen is recorded too.
    m_core->calls().append(QStringLiteral("ShowForMappingFromXML(%1, %2 rows)").arg(masterType).arg(screen.rows().size()));
    if (m_core->scripted) {
        if (m_mappingAnswers.isEmpty())
            throw RuntimeError(ErrorNumber::InvalidProcedureCall, QStringLiteral("HostApp"),
                               QStringLiteral("The mapping screen was shown with no answer queued"));
        // Each showing uses up one queued answer, in queue order, even when that answer declines.
        const MappingAnswer answer = m_mappingAnswers.takeFirst();
        if (!answer.confirm)
            return false;
        // A choice that choose() turns down raises an error unless the answer sets anyListed,
        // which lets such choices pass.
        for (auto it = answer.choices.cbegin(); it != answer.choices.cend(); ++it)
            if (!screen.choose(it.key(), it.value()) && !answer.anyListed)
                throw RuntimeError(ErrorNumber::InvalidProcedureCall, QStringLiteral("HostApp"),
                                   QStringLiteral("The mapping screen has no row '%1' or no master '%2'").arg(it.key(), it.value()));
    } else {
        MappingDialog dialog(screen);
        if (dialog.exec() != QDialog::Accepted)
            return false;
    }
    // Reached after a confirmed answer or an accepted dialog; the false returns above leave before
    // it.
    screen.store();
    return true;
}

} // namespace vendora::standin
