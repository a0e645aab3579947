#pragma once

// Settings a test gives the add-on through the environment. restore(), or the end of the object, takes every
// one of them away again and reloads, so the next test starts from the built-in values and the file.

#include "state/service_settings.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace vendora::test {

class TestSettings
{
public:
    TestSettings() = default;
    TestSettings(const TestSettings &) = delete;
    TestSettings &operator=(const TestSettings &) = delete;
    ~TestSettings()
    {
        if (!m_set.isEmpty())
            restore();
    }

    // Takes effect at the next services::reloadServiceSettings().
    void set(const char *name, const QString &value)
    {
        qputenv(name, value.toUtf8());
        m_set.append(name);
    }

    void restore()
    {
        for (const QByteArray &name : std::as_const(m_set))
            qunsetenv(name.constData());
        m_set.clear();
        services::reloadServiceSettings();
    }

private:
    QList<QByteArray> m_set;
};

} // namespace vendora::test
