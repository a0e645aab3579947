#pragma once

#include "controls/tavo_control.h"
#include "controls/tavo_text_core.h"

#include <QWidget>

#include <memory>

class QLineEdit;
class QListWidget;
class QPlainTextEdit;

namespace vendora {

// The add-on's entry box: one borderless line edit (Text1) that fills the control, over the rules of
// TavoTextCore (kinds, keys, commit, focus moves, lists). The key model hands it each key after the form's
// KeyDown; the screen's ControlKeyDown, ControlKeyPress and ControlKeyUp for the box are its KeyDown,
// KeyPress and KeyUp events and run after its rules. Its other events are the signals below; a
// ValidateEntry handler that finds the entry wrong calls setValidEntry(false), which keeps the focus in the
// box. The list box (and the additional-information box) of kinds 4 and 5 are the form's own widgets,
// handed over with UpdateListBox and UpdateTextBoxBt; the box makes no pop-up of its own.
class TavoText : public QWidget, public TavoControl, public TavoTextHooks, public TavoTextCore
{
    Q_OBJECT
public:
    explicit TavoText(QWidget *parent = nullptr);
    ~TavoText() override;

    QString TavoControlType() const override { return QStringLiteral("TavoText"); }
    void controlKeyDown(qint16 &keyCode, qint16 shift) override;
    void controlKeyPress(int &keyAscii) override;

    // ---- What the form look and F2 ask
    void InitControl() override { TavoTextCore::InitControl(); }
    void applyLook(const MainModule::TextBoxLook &look) override;
    bool ProportionalFont() const override { return TavoTextCore::ProportionalFont(); }
    void setTabOrder(qint16 number) override { TavoTextCore::setTabOrder(number); }
    bool ValidEntry() const override { return TavoTextCore::ValidEntry(); }
    void setValidEntry(bool valid) override { TavoTextCore::setValidEntry(valid); }
    void UpdateTextBoxVals() override { TavoTextCore::UpdateTextBoxVals(); }
    bool InHouseValidated() const override { return TavoTextCore::InHouseValidated(); }
    void RaiseValidatEentry() override { TavoTextCore::RaiseValidatEentry(); }

    // ---- The form's list box and additional-information box (kinds 4 and 5)
    void UpdateListBox(QListWidget *listBox);
    QListWidget *listWidget() const;
    void UpdateTextBoxBt(QPlainTextEdit *textBox);

    // ---- The inner box
    QLineEdit *Text1() const { return m_edit; }
    int SelStart() const;
    void setSelStart(int start);
    int SelLength() const;
    void setSelLength(int length);
    QString SelText() const;
    void setSelText(const QString &text);
    void setPasswordChar(const QString &c);
    qint32 BackColor() const;
    void setBackColor(qint32 colour);
    qint32 Forecolor() const;
    void setForecolor(qint32 colour);
    // An id of the inner box for the host (not a window-system handle).
    qint64 hwnd() const;
    void Refresh();

signals:
    void Change();
    void EntryDone();
    void ValidateEntry();
    void GotFocus();
    void LostFocus();
    void Click();
    void DblClick();
    // Button 1 left, 2 right, 4 middle; the shift mask; the position in 1/1440 inch.
    void MouseDown(qint16 button, qint16 shift, int x, int y);
    void MouseMove(qint16 button, qint16 shift, int x, int y);
    void MouseUp(qint16 button, qint16 shift, int x, int y);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class Site;
    class ListBox;
    class InfoBox;
    QLineEdit *m_edit = nullptr;
    std::unique_ptr<Site> m_site;
    std::unique_ptr<ListBox> m_listBox;
    std::unique_ptr<InfoBox> m_infoBox;
    bool m_leaving = false;
};

} // namespace vendora
