#pragma once

// For tests that link tavo_standin: the add-on's tables in every financial year of a sample company, as
// the data-version upgrade makes them when the company is first opened in each year.

#include "state/working_state.h"
#include "store/data_manager.h"
#include "tavo/sample_company.h"

#include <gtest/gtest.h>

namespace vendora::test {

// Runs the upgrade in each year (the working state pointed at that year's database, the host's query
// services too), then points both back at the open year. The working state must be activated already.
inline void createAddOnTablesInEveryYear(standin::SampleCompany &co)
{
    WorkingState &w = ws();
    const dao::DatabasePtr openDb = w.gCompanyDB;
    const dao::ConnectionPtr openConn = w.gCompanyConn;
    for (qint16 year : co.core->years()) {
        const dao::ServerDatabase &pair = co.core->yearPair(year);
        w.gCompanyDB = pair.database;
        w.gCompanyConn = pair.connection;
        w.gDataVersion = 0;
        w.gOtherServices->ChangeDB(year);
        QString err;
        EXPECT_TRUE(UpgradeCompanyData(err)) << "year " << year << ": " << err.toStdString();
    }
    w.gCompanyDB = openDb;
    w.gCompanyConn = openConn;
    w.gOtherServices->RestoreCurrentDB(openDb, openConn);
    w.gDataVersion = CDataManager::CurrentDataVersion;
}

} // namespace vendora::test
