#pragma once

#include "controls/tavo_control.h"

#include <QListWidget>
#include <QPointer>
#include <QWidget>

class QLineEdit;

namespace vendora {

// The home screen's location box: an entry box over a static list (the entry box's kind 4), with the
// members, events and key rules of that kind that the home screen uses, under the entry box's names, so that
// the entry box can take its place. The list is the form's list box, handed over with UpdateListBox; the
// form places it (GotFocus) and the box sizes, fills, opens and closes it.
//
// Keys: a typed character is kept only when a line of the list begins with the text it makes (trying a
// separator between: "", " ", ".", "-", "/", "\"; a needed separator is put into the text before the
// character), and selects that line; any other character is refused with a beep and opens the list. The
// first character after the box gets the focus replaces the text. Up and Down move in an open list; Enter
// takes the selected line and, when the text is a line, leaves forward (EntryDone first); Down on a closed
// list does the same; Backspace cuts the text at the caret and reopens the list (at the start it leaves
// backward, as Up on a closed list does). Leaving forward (by TabIndex, not to a control tagged "NV")
// takes the selected line of an open list and raises ValidateEntry; a handler that sets ValidEntry False
// gets the focus put back.
class LocationBox : public QWidget, public TavoControl, public TavoTextHooks
{
    Q_OBJECT
public:
    explicit LocationBox(QWidget *parent = nullptr);
    ~LocationBox() override;

    QString TavoControlType() const override { return QStringLiteral("TavoText"); }

    qint16 BoxType() const { return m_boxType; }
    void setBoxType(qint16 type) { m_boxType = type; }
    void setMaxElementInStaticList(qint16 lines) { m_maxLines = lines; }
    void setShowListAtStartup(bool on) { m_showListAtStartup = on; }
    qint16 MaxChar() const { return m_maxChar; }
    void setMaxChar(qint16 maxChar);
    // Binds the list box (its lines are the choices) and closes it.
    void UpdateListBox(QListWidget *list);
    QListWidget *GetListBox() const { return m_list; }

    QString Text() const;
    void setText(const QString &text);
    void SetFocus();
    QLineEdit *Text1() const { return m_edit; }
    bool listOpen() const;

    // TavoTextHooks.
    void InitControl() override;
    void applyLook(const MainModule::TextBoxLook &look) override;
    bool ProportionalFont() const override { return false; }
    void setTabOrder(qint16 number) override { m_tabOrder = number; }
    bool ValidEntry() const override { return m_validEntry; }
    // False while the box is shown puts the focus back into it.
    void setValidEntry(bool valid) override;
    // The commit: the selected line of an open list becomes the text; the list closes.
    void UpdateTextBoxVals() override;
    bool InHouseValidated() const override { return true; }
    void RaiseValidatEentry() override { emit ValidateEntry(); }

    // Key rules, called by the key model.
    void controlKeyDown(qint16 &keyCode, qint16 shift) override;
    void controlKeyPress(int &keyAscii) override;

signals:
    void GotFocus();
    void ValidateEntry();
    void EntryDone();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void gotFocus();
    void lostFocus();
    // Opens the list on the line of the text; a text that is no line's start is cleared, the first line chosen.
    void ShowList();
    void closeList();
    // The first line whose first characters are the text (case ignored), or -1.
    int findLine(const QString &text, bool wholeField) const;
    bool validateListEntry();
    void leave(bool forward);
    void selectLine(int row);
    QString lineText(int row) const;

    QLineEdit *m_edit = nullptr;
    QPointer<QListWidget> m_list;
    qint16 m_boxType = 4;
    qint16 m_maxLines = 0;
    qint16 m_maxChar = 255;
    qint16 m_tabOrder = 0;
    bool m_showListAtStartup = false;
    bool m_validEntry = true;
    bool m_replaceOnType = false;
    MainModule::TextBoxLook m_look;
};

} // namespace vendora
