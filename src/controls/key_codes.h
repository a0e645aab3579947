#pragma once

#include <QList>
#include <QString>
#include <Qt>

// Key codes and the Shift/Ctrl/Alt mask as the screens compare them: the host's numbers (F1 112, Enter 13,
// Esc 27, letters their capital's code, Shift 1, Ctrl 2, Alt 4), mapped from Qt's keys in one table. No
// widget here: the tables are tested as tables.
namespace vendora::keys {

inline constexpr qint16 Back = 8;
inline constexpr qint16 Tab = 9;
inline constexpr qint16 Return = 13;
inline constexpr qint16 ShiftKey = 16;
inline constexpr qint16 ControlKey = 17;
inline constexpr qint16 Menu = 18; // Alt
inline constexpr qint16 Escape = 27;
inline constexpr qint16 Space = 32;
inline constexpr qint16 PageUp = 33;
inline constexpr qint16 PageDown = 34;
inline constexpr qint16 End = 35;
inline constexpr qint16 Home = 36;
inline constexpr qint16 Left = 37;
inline constexpr qint16 Up = 38;
inline constexpr qint16 Right = 39;
inline constexpr qint16 Down = 40;
inline constexpr qint16 Insert = 45;
inline constexpr qint16 Delete = 46;
inline constexpr qint16 F1 = 112;
inline constexpr qint16 F2 = 113;
inline constexpr qint16 F3 = 114;
inline constexpr qint16 F4 = 115;
inline constexpr qint16 F10 = 121;
// A printable character that has no key of its own on the host's keyboard (a letter of another script).
inline constexpr qint16 Packet = 231;

// The shift-state mask.
inline constexpr qint16 ShiftMask = 1;
inline constexpr qint16 CtrlMask = 2;
inline constexpr qint16 AltMask = 4;

qint16 shiftState(Qt::KeyboardModifiers modifiers);
Qt::KeyboardModifiers modifiersOf(qint16 shift);

// The key code of a Qt key; 0 for a key the host has no code for (it is not previewed). Shifted symbols
// give the code of their key ("!" is the key "1"), keypad keys the keypad's codes.
qint16 keyCodeOf(int qtKey, Qt::KeyboardModifiers modifiers);
// The Qt key of a code (0 when there is none); the inverse of keyCodeOf for unshifted keys.
int qtKeyOf(qint16 code);

// The character a key types, as KeyPress sees it: Enter 13, Backspace 8, Esc 27, Ctrl with a letter its
// control character (Ctrl+C 3), else the typed text's character; 0 when the key types nothing (Tab,
// arrows, function keys, Alt combinations).
int keyAsciiOf(int qtKey, const QString &text, Qt::KeyboardModifiers modifiers);

// One key of a key string: its code and shift state, and the character it types (0 for none).
struct KeyStroke
{
    qint16 code = 0;
    qint16 shift = 0;
    int ascii = 0;
    bool operator==(const KeyStroke &) const = default;
};

// The keys of a text in the standard key-string notation: characters, "~" Enter, "{NAME}" and
// "{NAME count}" ("{TAB}", "{ENTER}", "{PGUP}", "{F10}", "{+}" a literal plus), and "+", "^", "%" for
// Shift, Ctrl and Alt held over the next key or a group in parentheses. Raises 5 for a text it cannot read.
QList<KeyStroke> parseKeyStrokes(const QString &keys);

} // namespace vendora::keys
