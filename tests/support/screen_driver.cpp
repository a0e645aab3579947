/*
 * Sends key and mouse events to one top-level window and reports where the focus went. Keys go to
 * the window's handle, not to a chosen widget, so the window's focus decides which control
 * receives them. show() comes first, since a widget gets its window handle when its native window
 * is created. A missing or hidden control and an unwritten picture are reported through
 * ADD_FAILURE, which marks the test failed but lets it run on.
 */
#include "support/screen_driver.h"

#include "controls/focus_model.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace vendora::test {

ScreenDriver::ScreenDriver(QWidget *window) : m_window(window) {}

bool ScreenDriver::show()
{
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
    return QTest::qWaitForWindowActive(m_window);
}

void ScreenDriver::type(const QString &text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // A capital goes with Shift and types itself, as a keyboard gives it.
        if (u < 128 && QChar(u).isUpper())
            QTest::keyClick(m_window->windowHandle(), char(u), Qt::ShiftModifier);
        else
            QTest::keyClick(m_window->windowHandle(), char(u));
    }
}

void ScreenDriver::press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(m_window->windowHandle(), key, modifiers);
}

QWidget *ScreenDriver::find(const QString &objectName) const
{
    // findChild() searches only below the window, so the window's own name is compared first.
    auto *w = m_window->objectName() == objectName ? m_window.data() : m_window->findChild<QWidget *>(objectName);
    if (!w)
        ADD_FAILURE() << "no widget named " << objectName.toStdString();
    return w;
}

void ScreenDriver::click(const QString &objectName, Qt::MouseButton button)
{
    QWidget *w = find(objectName);
    if (!w)
        return;
    // isVisible() is also false when a parent is hidden, so a control on a page that is not
    // showing stops here.
    if (!w->isVisible()) {
        ADD_FAILURE() << objectName.toStdString() << " is not visible";
        return;
    }
    // Through the window, as a mouse does: the deepest widget under the point takes the click.
    const QPoint at = w->mapTo(m_window->window(), w->rect().center());
    QTest::mouseClick(m_window->windowHandle(), button, Qt::NoModifier, at);
}

QString ScreenDriver::focusedName() const
{
    QWidget *control = controls::ActiveControl(m_window);
    return control ? control->objectName() : QString();
}

bool ScreenDriver::waitForFocus(const QString &objectName, int timeoutMs) const
{
    // A timeout only returns false and records no failure, so the caller has to check the result.
    return QTest::qWaitFor([&] { return focusedName() == objectName; }, timeoutMs);
}

::testing::AssertionResult ScreenDriver::tabOrder(const QStringList &names)
{
    if (names.isEmpty())
        return ::testing::AssertionFailure() << "no names given";
    QStringList seen{focusedName()};
    if (seen.first() != names.first())
        return ::testing::AssertionFailure() << "the focus is on \"" << seen.first().toStdString() << "\", not \""
                                             << names.first().toStdString() << "\"";
    // One press more than there are steps between the names: for A, B, C three presses give A > B
    // > C > A, which also proves the wrap-around.
    for (qsizetype i = 1; i <= names.size(); ++i) {
        press(Qt::Key_Tab);
        seen << focusedName();
    }
    QStringList expected = names;
    expected << names.first();
    if (seen != expected)
        return ::testing::AssertionFailure() << "Tab went " << seen.join(QStringLiteral(" > ")).toStdString() << ", expected "
                                             << expected.join(QStringLiteral(" > ")).toStdString();
    // The comparison above has proved that the focus is back on the first name, so the way back
    // starts there.
    QStringList back{focusedName()};
    for (qsizetype i = 1; i <= names.size(); ++i) {
        // Qt reports Shift+Tab as its own key, Key_Backtab, with the Shift modifier still set.
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        back << focusedName();
    }
    // The first name stands at both ends, so A > B > C > A turns into A > C > B > A and still
    // begins where the focus is.
    std::reverse(expected.begin(), expected.end());
    if (back != expected)
        return ::testing::AssertionFailure() << "Shift+Tab went " << back.join(QStringLiteral(" > ")).toStdString()
                                             << ", expected " << expected.join(QStringLiteral(" > ")).toStdString();
    return ::testing::AssertionSuccess();
}

QString ScreenDriver::screenshot(const QString &label, const QString &screen, const QString &state) const
{
    const QString folder = QStringLiteral(VENDORA_SCREENSHOT_ROOT "/") + label;
    QDir().mkpath(folder);
    const QString path = QStringLiteral("%1/%2-%3.png").arg(folder, screen, state);
    // save() takes the format from the .png ending and replaces an earlier picture of the same
    // name.
    if (!m_window->grab().save(path)) {
        ADD_FAILURE() << "cannot write " << path.toStdString();
        return QString();
    }
    return path;
}

} // namespace vendora::test
