/*
 * Wraps a single QPushButton as a host-style control and turns Qt's events into the signals Click
 * and MouseDown. A press is seen first in eventFilter, which reports it and lets the button have
 * it; the button's own clicked signal then leads to clicked(), which may run a script before it
 * emits Click. Caption, icon and focus go straight to the inner button.
 */
#include "controls/tavo_command.h"

#include "controls/host_calls.h"
#include "controls/key_codes.h"
#include "controls/look_units.h"
#include "controls/script_host.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QMouseEvent>
#include <QPushButton>

namespace vendora {

TavoCommand::TavoCommand(QWidget *parent) : QWidget(parent)
{
    m_button = new QPushButton(QStringLiteral("Command"), this);
    m_button->setObjectName(QStringLiteral("Command1"));
    // Never a default button: Enter on a form clicks nothing (Space on a focused button still does).
    m_button->setAutoDefault(false);
    m_button->setDefault(false);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_button);
    setFocusPolicy(m_button->focusPolicy());
    setFocusProxy(m_button);
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSize(8);
    f.setBold(true);
    setFont(f);
    // Read from the palette so that BackColor() gives the real colour before setBackColor is
    // called.
    m_backColor = controls::hostColorValue(m_button->palette().color(QPalette::Button));
    connect(m_button, &QPushButton::clicked, this, &TavoCommand::clicked);
    // The button fills the control, so presses land on it and not on this widget.
    m_button->installEventFilter(this);
}

TavoCommand::~TavoCommand() = default;

void TavoCommand::setBackColor(qint32 colour)
{
    m_backColor = colour;
    controls::setColour(m_button, QPalette::Button, colour);
}

QString TavoCommand::Caption() const
{
    return m_button->text();
}

void TavoCommand::setCaption(const QString &caption)
{
    m_button->setText(caption);
}

void TavoCommand::setToolTip(const QString &text)
{
    m_toolTip = text;
    m_button->setToolTip(text);
}

void TavoCommand::Picture(const QString &path)
{
    m_button->setIcon(QIcon(path));
}

void TavoCommand::SetFocus()
{
    m_button->setFocus(Qt::OtherFocusReason);
}

qint64 TavoCommand::hwnd() const
{
    return qint64(reinterpret_cast<quintptr>(m_button));
}

void TavoCommand::clicked()
{
    if (!isEnabled())
        return;
    controls::guarded([this] {
        if (m_customClick && m_script) {
            try {
                QVariantList args;
                // The argument list is empty and the result is dropped, so Click follows whatever
                // the script returns.
                m_script->Run(m_controlName + QStringLiteral("_Click"), args);
            } catch (...) {
                // A script's failure does not stop the click.
            }
        }
        emit Click();
    });
}

bool TavoCommand::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_button && event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // Any button other than left or right counts as 4.
        const qint16 button = mouse->button() == Qt::LeftButton ? 1 : mouse->button() == Qt::RightButton ? 2 : 4;
        const QPoint at = mouse->position().toPoint();
        controls::guarded([&] {
            emit MouseDown(button, keys::shiftState(mouse->modifiers()), controls::pixelsToTwips(at.x()),
                           controls::pixelsToTwips(at.y()));
        });
    }
    // Returning true would keep the press from the button, and no click would follow.
    return false;
}

} // namespace vendora
