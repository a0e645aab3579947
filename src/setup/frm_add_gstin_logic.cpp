/*
 * Checks, stores and deletes the GSTIN typed in the dialog, and brings the collection gGSTINs in
 * line after a save. A save validates, writes the row and then updates the collection, so a failed
 * write leaves the collection as it was. The outcome stays in m_added, m_deleted and m_gstinId for
 * the caller to read after closing.
 */
#include "setup/frm_add_gstin_logic.h"

#include "records/config_records.h"
#include "runtime/text.h"
#include "state/working_state.h"
#include "store/config_rows.h"

namespace vendora {

namespace CF = CCommonFunctions;

namespace {

bool exists(const QString &gstin)
{
    for (const QString &g : ws().gGSTINs)
        if (g == gstin)
            return true;
    return false;
}

} // namespace

QString frmAddGSTINLogic::heading() const
{
    return m_inputMode == 2 ? QStringLiteral("Modify GSTIN") : QStringLiteral("Add GSTIN");
}

QString frmAddGSTINLogic::startText() const
{
    if (m_inputMode != 2)
        return QString();
    // gGSTINs is keyed by the id as decimal text, "7" for id 7. An unknown id gives null and
    // therefore an empty start text.
    const QString *g = ws().gGSTINs.Find(QString::number(m_gstinId));
    return g ? *g : QString();
}

bool frmAddGSTINLogic::ValidateGSTIN(const QString &text, QString &err) const
{
    // Brought to the same form that SaveGSTIN stores, so " 27ab" is compared as "27AB" and a
    // difference in case does not hide a duplicate.
    const QString gstin = text::trim(text).toUpper();
    if (gstin.isEmpty()) {
        err = QStringLiteral("GSTIN cannot be blank.");
        return false;
    }
    // In modify mode the GSTIN may keep its own text.
    const bool own = m_inputMode == 2 && gstin == startText();
    if (!own && exists(gstin)) {
        err = QStringLiteral("This GSTIN already exists.");
        return false;
    }
    return true;
}

bool frmAddGSTINLogic::SaveGSTIN(const QString &text)
{
    // Cleared first, so that a refused save cannot leave an earlier true behind.
    m_added = false;
    QString err;
    if (!ValidateGSTIN(text, err)) {
        ws().hostUI().ShowSorryMsg(err, QStringLiteral("Error"));
        return false;
    }
    udtGSTINDet det;
    det.GSTIN = text::trim(text).toUpper();
    // With 4 as the last id, a new GSTIN gets 5; a changed one keeps its id.
    det.ID = m_inputMode == 2 ? m_gstinId : qint16(CF::GetLastGSTINID() + 1);
    try {
        CF::SaveGSTINDet(det, m_inputMode == 2 ? CF::UpdateMode : CF::InsertMode);
    } catch (const RuntimeError &e) {
        ws().hostUI().ShowSorryMsg(e.description(), QStringLiteral("Error !"));
        return false;
    }
    Collection<QString> &gstins = ws().gGSTINs;
    const QString key = QString::number(det.ID);
    // Position 0 means that the key is not in the collection yet.
    const int pos = ws().commonLibrary().FindItemKeyInCol(key, gstins);
    if (pos != 0)
        ws().commonLibrary().ReplaceItemInColWithKey(gstins, det.GSTIN, key, pos);
    else
        gstins.Add(det.GSTIN, key);
    m_gstinId = det.ID;
    m_added = true;
    return true;
}

bool frmAddGSTINLogic::DeleteGSTINDet()
{
    m_deleted = false;
    if (m_inputMode != 2)
        return false;
    if (!ws().hostUI().AskYesNo(QStringLiteral("Are you sure you want to delete this GSTIN ?"), false, true, QStringLiteral("Delete ?")))
        return false;
    // Asked after the user's yes and before the delete, so a linked GSTIN keeps its row.
    if (CF::CheckIfConfigExists4GSTINID(m_gstinId)) {
        ws().hostUI().ShowSorryMsg(QStringLiteral("This GSTIN cannot be deleted since there exists some configuration linked to it. "
                                                  "Please delete all configurations linked with this GSTIN to delete it."),
                                   QStringLiteral("Error"));
        return false;
    }
    try {
        CF::DeleteGSTIN(m_gstinId);
    } catch (const RuntimeError &e) {
        ws().hostUI().ShowSorryMsg(e.description(), QStringLiteral("Error !"));
        return false;
    }
    m_deleted = true;
    return true;
}

} // namespace vendora
