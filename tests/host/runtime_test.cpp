/*
 * Checks that host objects are made from a registered ProgID in any letter case, and that an
 * unknown ProgID or a wrong type raises.
 */
#include "host/common_library.h"
#include "host/company.h"
#include "host/host_app.h"
#include "host/host_ui.h"
#include "host/master_services.h"
#include "host/other_services.h"
#include "host/query_generator.h"

#include <gtest/gtest.h>

using namespace vendora;

namespace {
class FakeConduit : public host::CConduit
{
};
} // namespace

TEST(HostRuntime, CreatesRegisteredObjectsByProgIdWithoutRegardToCase)
{
    host::Runtime::Register(host::progId(11, QStringLiteral("CConduit")), [] { return std::make_shared<FakeConduit>(); });
    auto a = host::Runtime::Create<host::CConduit>(QStringLiteral("TAVO2L11.cconduit"));
    auto b = host::Runtime::Create<host::CConduit>(QStringLiteral("Tavo2L11.CConduit"));
    EXPECT_NE(a, nullptr);
    EXPECT_NE(a, b) << "each creation gives a new object";
    try {
        host::Runtime::CreateObject(QStringLiteral("Tavo2L11.CNoSuchClass"));
        FAIL() << "an unknown ProgID must raise";
    } catch (const RuntimeError &e) {
        EXPECT_EQ(e.number(), 429);
    }
    // The ProgID is known, but its object is a CConduit and not a CCompany.
    EXPECT_THROW(host::Runtime::Create<host::CCompany>(QStringLiteral("Tavo2L11.CConduit")), RuntimeError);
    // The registrations are static and would otherwise remain for later tests in this process.
    host::Runtime::Clear();
}
