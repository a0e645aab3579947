#pragma once

#include "records/general_records.h"
#include "records/user_records.h"

#include <QString>

namespace vendora {

// Conversions of the host's shared records to and from record XML. Keeps no state: every call makes its own
// document. The add-on calls it through the shared instance udt2Xml(); a conversion that embeds another
// record calls that one's conversion on the same instance. Values go through the host library that start-up
// created (the working state's gCommonLibrary), run-time error boxes through its message object (gHostUI).
class CUdt2Xml
{
public:
    // The user's printer configuration, root "tmpPriterConfig" (PageType is not carried). Both trap
    // run-time errors: the box is shown, and the writer gives "", the reader the empty record.
    QString PrinterConfigUdt2XML(const udtPrinterConfig &p_PrinterConfig);
    udtPrinterConfig PrinterConfigXML2Udt(const QString &p_XMLStr);

    // The signed-in user's profile (root "UserProfile") into the two user records. Every field starts from
    // the host's initial values of a user; a step that fails is skipped and the rest still run, without a
    // message, so a profile that cannot be read gives a user without rights who is not a super user. The
    // user's passwords are not read.
    udtUserProfile UserProfileXML2UDT(const QString &p_XMLStr, udtUserProfile1 &p_UserProfile1);

    // The all-purpose record (root "UdtGeneral") as the host's mapping screen takes it: the Booleans, numbers,
    // dates, integers, longs and texts it carries, then its two text collections. I8 to I10, L10 and S17 to
    // S20 are not written. Nothing is trapped: an error reaches the caller.
    QString UdtGeneralUdt2XML(const udtgeneral &p_udtGen);
};

// The shared default instance.
CUdt2Xml &udt2Xml();

} // namespace vendora
