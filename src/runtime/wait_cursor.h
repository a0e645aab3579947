#pragma once

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

namespace vendora {

// The hourglass for as long as a step runs. Without a GUI application (tests, a console run) it does
// nothing, as there is no cursor to change.
class WaitCursor
{
public:
    WaitCursor()
    {
        if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
            m_set = true;
        }
    }
    ~WaitCursor()
    {
        if (m_set)
            QGuiApplication::restoreOverrideCursor();
    }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;

private:
    bool m_set = false;
};

} // namespace vendora
