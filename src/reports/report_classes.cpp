/*
 * Looks up a class's maker by name and runs it, giving null for an unknown name or empty maker.
 * The shared factory is filled once, at its first use.
 */
#include "reports/report_classes.h"

#include "reports/csr_orders_listing.h"

namespace vendora {

ReportClassPtr ReportClassFactory::make(const QString &className) const
{
    const auto it = m_makers.constFind(className);
    return it == m_makers.cend() || !*it ? nullptr : (*it)();
}

ReportClassFactory &reportClasses()
{
    static ReportClassFactory factory = [] {
        ReportClassFactory f;
        f.install(CSR_Orders_Listing::ClassName, [] { return std::make_shared<CSR_Orders_Listing>(); });
        return f;
    }();
    return factory;
}

} // namespace vendora
