#include "store/fin_year_walk.h"

#include "state/working_state.h"

namespace vendora {

FinYearWalk::FinYearWalk()
{
    ws().gOtherServices->SaveCurrentDB(m_db, m_conn);
}

FinYearWalk::~FinYearWalk()
{
    if (m_restored)
        return;
    try {
        ws().gOtherServices->RestoreCurrentDB(m_db, m_conn);
    } catch (...) {
        // Already unwinding from the walk's own failure, which is the one the caller must see.
    }
}

void FinYearWalk::open(qint16 year)
{
    WorkingState &s = ws();
    if (year == s.gCompany->CurFY().date().year())
        s.gOtherServices->RestoreCurrentDB(m_db, m_conn);
    else
        s.gOtherServices->ChangeDB(year);
}

void FinYearWalk::restore()
{
    m_restored = true;
    ws().gOtherServices->RestoreCurrentDB(m_db, m_conn);
}

} // namespace vendora
