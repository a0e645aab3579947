#pragma once

#include <QString>

namespace vendora {

// The rules of the GSTIN dialog (frmAddGSTIN) without widgets: adds a seller GSTIN (InputMode 1) or
// changes the text of one (2), and deletes one no configuration holds. GSTINs are kept in capitals and
// compared exactly; a new one gets the highest id plus 1. The row is written before gGSTINs changes.
class frmAddGSTINLogic
{
public:
    qint16 InputMode() const { return m_inputMode; }
    void setInputMode(qint16 mode) { m_inputMode = mode; }
    qint16 GSTINID() const { return m_gstinId; }
    void setGSTINID(qint16 id) { m_gstinId = id; }
    bool GSTINAdded() const { return m_added; }
    bool GSTINDeleted() const { return m_deleted; }

    QString heading() const;
    // The text the box starts with: the GSTIN of the id in modify mode.
    QString startText() const;

    // False with the reason.
    bool ValidateGSTIN(const QString &text, QString &err) const;
    // The check (its failure shown under "Error"), then the row and gGSTINs. True when saved (the dialog
    // then closes); a host or database failure is shown under "Error !" and changes nothing.
    bool SaveGSTIN(const QString &text);
    // Modify mode only: asks, and deletes the GSTIN unless a configuration holds it. True when deleted.
    bool DeleteGSTINDet();

private:
    qint16 m_inputMode = 1;
    qint16 m_gstinId = 0;
    bool m_added = false;
    bool m_deleted = false;
};

} // namespace vendora
