#pragma once

#include "standin_host_ui.h"

namespace vendora::standin {

// The message object of a company as the host hands it out: its boxes (StandinHostUI) together with the
// host's voucher service (voucher_service.h) and master creation from XML (master_entry.h).
class StandinMessageObject : public StandinHostUI
{
public:
    using StandinHostUI::StandinHostUI;

    bool SaveVchFromXML(qint16 vchType, const QString &xml, QString &errStr, bool flag, qint16 mode, qint32 &vchCode,
                        qint16 mode2) override;
    bool ModifyVchFromXMLByCode(qint16 vchType, qint32 vchCode, const QString &xml, QString &errStr, bool flag,
                                qint16 mode2) override;
    bool DeleteVchByCode(qint32 vchCode, QString &errStr) override;
    bool addmasterfromxml(qint16 masterType, const QString &xml, QString &errStr) override;
};

} // namespace vendora::standin
