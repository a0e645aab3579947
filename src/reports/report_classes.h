#pragma once

#include "reports/report_class.h"

#include <QHash>
#include <QString>

#include <functional>

namespace vendora {

// Makes report classes by class name ("CSR_Orders_Listing"), as the launchers create them. A class whose
// maker is not installed is missing: make() gives null, and the launcher tells the user that the report is
// not available. The product's factory has every report class built so far; tests install fakes.
class ReportClassFactory
{
public:
    using Maker = std::function<ReportClassPtr()>;

    void install(const QString &className, Maker maker) { m_makers.insert(className, std::move(maker)); }
    // Returns the maker it removes (none: an empty one).
    Maker remove(const QString &className) { return m_makers.take(className); }
    bool has(const QString &className) const { return m_makers.contains(className); }
    ReportClassPtr make(const QString &className) const;

private:
    QHash<QString, Maker> m_makers;
};

// The product's factory.
ReportClassFactory &reportClasses();

} // namespace vendora
