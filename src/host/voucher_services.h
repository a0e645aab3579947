#pragma once

#include "host/host_object.h"
#include "runtime/collection.h"

#include <QString>

// The host's voucher and master entry points that voucher posting calls: members of the message object
// (gHostUI) and of the application object (gHostApp), kept here as parts those objects take on.
namespace vendora::host {

// Part of the message object: posting voucher XML and creating a master from XML.
class HostUIVoucherServices
{
public:
    virtual ~HostUIVoucherServices() = default;

    // Posts a new voucher of the type from its XML; True with the new voucher's code, or False with the
    // host's reason (and nothing written). The flag and the two modes are passed through as the host wants
    // them (False, 5 and 13).
    virtual bool SaveVchFromXML(qint16 vchType, const QString &xml, QString &errStr, bool flag, qint16 mode,
                                qint32 &vchCode, qint16 mode2)
    {
        (void)vchType, (void)xml, (void)errStr, (void)flag, (void)mode, (void)vchCode, (void)mode2;
        notSupported("SaveVchFromXML");
    }
    // Replaces the voucher of that code with the XML, keeping its code; False with the reason otherwise.
    virtual bool ModifyVchFromXMLByCode(qint16 vchType, qint32 vchCode, const QString &xml, QString &errStr,
                                        bool flag, qint16 mode2)
    {
        (void)vchType, (void)vchCode, (void)xml, (void)errStr, (void)flag, (void)mode2;
        notSupported("ModifyVchFromXMLByCode");
    }
    // Removes a posted voucher; False with the reason when it cannot.
    virtual bool DeleteVchByCode(qint32 vchCode, QString &errStr)
    {
        (void)vchCode, (void)errStr;
        notSupported("DeleteVchByCode");
    }
    // Creates a master of the type (2: an account from "Account" XML).
    virtual bool addmasterfromxml(qint16 masterType, const QString &xml, QString &errStr)
    {
        (void)masterType, (void)xml, (void)errStr;
        notSupported("addmasterfromxml");
    }
};

// Part of the application object: the host's master-mapping screen.
class HostAppMapping
{
public:
    virtual ~HostAppMapping() = default;

    // Shows the mapping screen for outside names of a master type (6 items, 11 material centres), one
    // "UdtGeneral" record XML per name; stores the user's mappings in the host's mapping table and returns
    // True when the user confirmed them.
    virtual bool ShowForMappingFromXML(qint16 masterType, Collection<QString> &rowsXml, const ObjectPtr &owner)
    {
        (void)masterType, (void)rowsXml, (void)owner;
        notSupported("ShowForMappingFromXML");
    }
};

} // namespace vendora::host
