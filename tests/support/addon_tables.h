#pragma once

// For tests that link tavo_standin: the add-on's tables in every financial year of a sample company, as
// the data-version upgrade makes them when the company is first opened in each year.

#include "tavo/demo_company.h"
#include "tavo/sample_company.h"

#include "runtime/runtime_error.h"

#include <gtest/gtest.h>

namespace vendora::test {

// The upgrade in each year (the working state must be activated already); the open year is current again
// afterwards.
inline void createAddOnTablesInEveryYear(standin::SampleCompany &co)
{
    try {
        standin::upgradeEveryYear(co);
    } catch (const RuntimeError &e) {
        ADD_FAILURE() << e.description().toStdString();
    }
}

} // namespace vendora::test
