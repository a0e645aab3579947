#pragma once

#include "platform/dao/dao.h"

namespace vendora {

// A walk over the company's financial years: remembers the host's open database on construction, opens
// one year after another, and makes the remembered database current again when it ends, on every path
// (a failing statement inside the walk included).
class FinYearWalk
{
public:
    FinYearWalk();
    ~FinYearWalk();
    FinYearWalk(const FinYearWalk &) = delete;
    FinYearWalk &operator=(const FinYearWalk &) = delete;

    // Opens a year of GetAllFinYears: the remembered database for the current year, that year's otherwise.
    void open(qint16 year);
    // Makes the remembered database current again now; a failure here reaches the caller.
    void restore();

private:
    dao::DatabasePtr m_db;
    dao::ConnectionPtr m_conn;
    bool m_restored = false;
};

} // namespace vendora
