#pragma once

#include "controls/tavo_control.h"

#include <QWidget>

class QPushButton;

namespace vendora {

class IScriptHost;

// The add-on's push button (Save, Quit, Download...): one button (Command1) that fills the control, with
// the host's button font and a back colour. It is never a default button, so Enter never clicks it; a
// disabled one raises no Click. With CustomClick, a click first runs the script procedure ControlName +
// "_Click" (its errors ignored). Click handlers run guarded: an error is shown and goes no further.
class TavoCommand : public QWidget, public TavoControl
{
    Q_OBJECT
public:
    explicit TavoCommand(QWidget *parent = nullptr);
    ~TavoCommand() override;

    QString TavoControlType() const override { return QStringLiteral("TavoCommand"); }

    qint32 BackColor() const { return m_backColor; }
    void setBackColor(qint32 colour);
    QString Caption() const;
    void setCaption(const QString &caption);
    QString ToolTip() const { return m_toolTip; }
    void setToolTip(const QString &text);
    // Loads the picture file and shows it on the button.
    void Picture(const QString &path);
    void SetFocus();
    // An id of the inner button for the host (not a window-system handle).
    qint64 hwnd() const;
    void setCustomClick(bool on) { m_customClick = on; }
    void setControlName(const QString &name) { m_controlName = name; }
    void SetScriptControlObject(IScriptHost *script) { m_script = script; }

    QPushButton *button() const { return m_button; }

signals:
    void Click();
    // Button 1 left, 2 right, 4 middle; the shift mask; the position in 1/1440 inch.
    void MouseDown(qint16 button, qint16 shift, int x, int y);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void clicked();

    QPushButton *m_button = nullptr;
    qint32 m_backColor = 0;
    QString m_toolTip;
    bool m_customClick = false;
    QString m_controlName;
    IScriptHost *m_script = nullptr;
};

} // namespace vendora
