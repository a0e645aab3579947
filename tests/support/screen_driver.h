#pragma once

// Drives a real window offscreen as a user does: keys through the window (to whatever has the focus, after
// ShortcutOverride, as a keyboard delivers them), clicks at a control's centre (hit-tested, so a click on a
// TavoCommand lands on its inner button), the name of the control that has the focus, the tab order, and
// screenshots for a person to look at. Use it for every screen test; never call slots in place of input.

#include <QPointer>
#include <QString>
#include <QStringList>
#include <Qt>

#include <gtest/gtest.h>

class QWidget;

namespace vendora::test {

class ScreenDriver
{
public:
    explicit ScreenDriver(QWidget *window);

    // Shows the window and waits until it is active, so keys reach its focused control.
    [[nodiscard]] bool show();

    // Types the text, one key per character.
    void type(const QString &text);
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // A left click (or the button given) at the centre of the named control. The control must be visible.
    void click(const QString &objectName, Qt::MouseButton button = Qt::LeftButton);

    // The named widget of the window; the test fails when there is none.
    QWidget *find(const QString &objectName) const;
    template<typename T>
    T *find(const QString &objectName) const
    {
        return qobject_cast<T *>(find(objectName));
    }

    // The objectName of the control that has the focus ("" when none): for an own control, the control,
    // not its inner box.
    QString focusedName() const;
    // Waits (letting events run) until the named control has the focus, as after a queued focus move;
    // QTRY_COMPARE reports to QTest, not to GoogleTest, so use this instead.
    [[nodiscard]] bool waitForFocus(const QString &objectName, int timeoutMs = 2000) const;

    // From the control that has the focus, which must be names.first(): Tab visits names in order and comes
    // back round to the first, and Shift+Tab goes the same way back.
    ::testing::AssertionResult tabOrder(const QStringList &names);

    // The window's picture as screenshots/<label>/<screen>-<state>.png in the build folder; the path, or ""
    // (and a failed test) when it could not be written.
    QString screenshot(const QString &label, const QString &screen, const QString &state) const;

private:
    QPointer<QWidget> m_window;
};

} // namespace vendora::test
