#include "records/config_records.h"

namespace vendora::CCommonFunctions {

void InitMPDetUDT(udtEEMPDet &udtMPDet)
{
    const bool cashBack = udtMPDet.MaintainCashBackEntries;
    const bool active = udtMPDet.Active;
    udtMPDet = udtEEMPDet{};
    udtMPDet.MaintainCashBackEntries = cashBack;
    udtMPDet.Active = active;
}

} // namespace vendora::CCommonFunctions
