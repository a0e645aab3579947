/*
 * Resets a record by assigning a freshly built one, so the defaults declared beside the fields
 * decide each reset value.
 */
#include "records/store_records.h"

namespace vendora::CCommonFunctions {

void InitUdtPhyGoodsRet(udtPhyGoodsRet &udtGoodsRet)
{
    udtGoodsRet = udtPhyGoodsRet{};
}

void InitPymtSumUDT(udtPymtSum &udtSum)
{
    udtSum = udtPymtSum{};
}

void InitPymtDetUDT(udtPymtDet &udtDet)
{
    udtDet = udtPymtDet{};
}

void InitUDTExpense(udtExpense &udtExp)
{
    udtExp = udtExpense{};
}

} // namespace vendora::CCommonFunctions
