#include "controls/key_codes.h"

#include "runtime/runtime_error.h"

#include <QHash>

namespace vendora::keys {

namespace {

struct KeyPair
{
    int qtKey;
    qint16 code;
};

// Keys whose code is not their character. The first entry of a code is the one qtKeyOf gives.
const KeyPair kSpecialKeys[] = {
    {Qt::Key_Backspace, Back},
    {Qt::Key_Tab, Tab},
    {Qt::Key_Backtab, Tab},
    {Qt::Key_Return, Return},
    {Qt::Key_Enter, Return},
    {Qt::Key_Shift, ShiftKey},
    {Qt::Key_Control, ControlKey},
    {Qt::Key_Alt, Menu},
    {Qt::Key_Pause, 19},
    {Qt::Key_CapsLock, 20},
    {Qt::Key_Escape, Escape},
    {Qt::Key_Space, Space},
    {Qt::Key_PageUp, PageUp},
    {Qt::Key_PageDown, PageDown},
    {Qt::Key_End, End},
    {Qt::Key_Home, Home},
    {Qt::Key_Left, Left},
    {Qt::Key_Up, Up},
    {Qt::Key_Right, Right},
    {Qt::Key_Down, Down},
    {Qt::Key_Print, 44},
    {Qt::Key_Insert, Insert},
    {Qt::Key_Delete, Delete},
    {Qt::Key_Help, 47},
    {Qt::Key_Menu, 93},
    {Qt::Key_NumLock, 144},
    {Qt::Key_ScrollLock, 145},
    // Punctuation keys of the US layout, unshifted and shifted.
    {Qt::Key_Semicolon, 186},
    {Qt::Key_Colon, 186},
    {Qt::Key_Equal, 187},
    {Qt::Key_Plus, 187},
    {Qt::Key_Comma, 188},
    {Qt::Key_Less, 188},
    {Qt::Key_Minus, 189},
    {Qt::Key_Underscore, 189},
    {Qt::Key_Period, 190},
    {Qt::Key_Greater, 190},
    {Qt::Key_Slash, 191},
    {Qt::Key_Question, 191},
    {Qt::Key_QuoteLeft, 192},
    {Qt::Key_AsciiTilde, 192},
    {Qt::Key_BracketLeft, 219},
    {Qt::Key_BraceLeft, 219},
    {Qt::Key_Backslash, 220},
    {Qt::Key_Bar, 220},
    {Qt::Key_BracketRight, 221},
    {Qt::Key_BraceRight, 221},
    {Qt::Key_Apostrophe, 222},
    {Qt::Key_QuoteDbl, 222},
    // Shifted digits.
    {Qt::Key_ParenRight, '0'},
    {Qt::Key_Exclam, '1'},
    {Qt::Key_At, '2'},
    {Qt::Key_NumberSign, '3'},
    {Qt::Key_Dollar, '4'},
    {Qt::Key_Percent, '5'},
    {Qt::Key_AsciiCircum, '6'},
    {Qt::Key_Ampersand, '7'},
    {Qt::Key_Asterisk, '8'},
    {Qt::Key_ParenLeft, '9'},
};

// The keypad's own codes, for keys that carry the keypad modifier.
const KeyPair kKeypadKeys[] = {
    {Qt::Key_Asterisk, 106}, {Qt::Key_Plus, 107}, {Qt::Key_Minus, 109}, {Qt::Key_Period, 110}, {Qt::Key_Slash, 111},
};

const QHash<int, qint16> &codeByQtKey()
{
    static const QHash<int, qint16> table = [] {
        QHash<int, qint16> t;
        for (const KeyPair &k : kSpecialKeys)
            t.insert(k.qtKey, k.code);
        return t;
    }();
    return table;
}

const QHash<qint16, int> &qtKeyByCode()
{
    static const QHash<qint16, int> table = [] {
        QHash<qint16, int> t;
        for (const KeyPair &k : kSpecialKeys)
            if (!t.contains(k.code) && (k.code < '0' || k.code > '9'))
                t.insert(k.code, k.qtKey);
        return t;
    }();
    return table;
}

// The names of "{...}" in a key string.
const QHash<QString, qint16> &codeByName()
{
    static const QHash<QString, qint16> table = [] {
        QHash<QString, qint16> t = {
            {QStringLiteral("BACKSPACE"), Back}, {QStringLiteral("BS"), Back},        {QStringLiteral("BKSP"), Back},
            {QStringLiteral("BREAK"), 19},        {QStringLiteral("CAPSLOCK"), 20},    {QStringLiteral("DELETE"), Delete},
            {QStringLiteral("DEL"), Delete},      {QStringLiteral("DOWN"), Down},      {QStringLiteral("END"), End},
            {QStringLiteral("ENTER"), Return},    {QStringLiteral("ESC"), Escape},     {QStringLiteral("HELP"), 47},
            {QStringLiteral("HOME"), Home},       {QStringLiteral("INSERT"), Insert},  {QStringLiteral("INS"), Insert},
            {QStringLiteral("LEFT"), Left},       {QStringLiteral("NUMLOCK"), 144},    {QStringLiteral("PGDN"), PageDown},
            {QStringLiteral("PGUP"), PageUp},     {QStringLiteral("PRTSC"), 44},       {QStringLiteral("RIGHT"), Right},
            {QStringLiteral("SCROLLLOCK"), 145},  {QStringLiteral("TAB"), Tab},        {QStringLiteral("UP"), Up},
            {QStringLiteral("ADD"), 107},         {QStringLiteral("SUBTRACT"), 109},   {QStringLiteral("MULTIPLY"), 106},
            {QStringLiteral("DIVIDE"), 111},
        };
        for (int i = 1; i <= 16; ++i)
            t.insert(QStringLiteral("F%1").arg(i), qint16(F1 + i - 1));
        return t;
    }();
    return table;
}

[[noreturn]] void badKeys(const QString &keys)
{
    throw RuntimeError(ErrorNumber::InvalidProcedureCall, QStringLiteral("SendKeyStrokes"),
                       QStringLiteral("Invalid key string \"%1\"").arg(keys));
}

// The stroke of one character of a key string: its key and, for a capital or a shifted symbol, Shift.
KeyStroke charStroke(QChar c)
{
    KeyStroke k;
    k.ascii = c.unicode();
    if (c.isLetter() && c.unicode() < 128) {
        k.code = qint16(c.toUpper().unicode());
        k.shift = c.isUpper() ? ShiftMask : 0;
    } else if (c.isDigit() && c.unicode() < 128) {
        k.code = qint16(c.unicode());
    } else if (c.unicode() == ' ') {
        k.code = Space;
    } else if (auto it = codeByQtKey().constFind(int(c.unicode())); c.unicode() < 128 && it != codeByQtKey().cend()) {
        k.code = *it;
        // The second key of a pair in the punctuation table is the shifted one.
        static const QString shifted = QStringLiteral(":+<_>?~{|}\"!@#$%^&*()");
        if (shifted.contains(c))
            k.shift = ShiftMask;
    } else {
        k.code = Packet;
    }
    return k;
}

} // namespace

qint16 shiftState(Qt::KeyboardModifiers modifiers)
{
    qint16 s = 0;
    if (modifiers & Qt::ShiftModifier)
        s |= ShiftMask;
    if (modifiers & Qt::ControlModifier)
        s |= CtrlMask;
    if (modifiers & Qt::AltModifier)
        s |= AltMask;
    return s;
}

Qt::KeyboardModifiers modifiersOf(qint16 shift)
{
    Qt::KeyboardModifiers m;
    if (shift & ShiftMask)
        m |= Qt::ShiftModifier;
    if (shift & CtrlMask)
        m |= Qt::ControlModifier;
    if (shift & AltMask)
        m |= Qt::AltModifier;
    return m;
}

qint16 keyCodeOf(int qtKey, Qt::KeyboardModifiers modifiers)
{
    if (modifiers & Qt::KeypadModifier) {
        if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
            return qint16(96 + qtKey - Qt::Key_0);
        for (const KeyPair &k : kKeypadKeys)
            if (k.qtKey == qtKey)
                return k.code;
    }
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return qint16(qtKey);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return qint16(F1 + qtKey - Qt::Key_F1);
    if (auto it = codeByQtKey().constFind(qtKey); it != codeByQtKey().cend())
        return *it;
    // Any other character key (a letter with an accent, another script).
    if (qtKey > 0 && qtKey < Qt::Key_Escape)
        return Packet;
    return 0;
}

int qtKeyOf(qint16 code)
{
    if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9'))
        return code;
    if (code >= F1 && code < F1 + 24)
        return Qt::Key_F1 + (code - F1);
    return qtKeyByCode().value(code, 0);
}

int keyAsciiOf(int qtKey, const QString &text, Qt::KeyboardModifiers modifiers)
{
    switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return Return;
    case Qt::Key_Backspace:
        return Back;
    case Qt::Key_Escape:
        return Escape;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return 0;
    default:
        break;
    }
    if (modifiers & Qt::AltModifier)
        return 0;
    if (modifiers & Qt::ControlModifier)
        return qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z ? qtKey - Qt::Key_A + 1 : 0;
    if (text.isEmpty())
        return 0;
    const char16_t c = text.at(0).unicode();
    return c >= 32 && c != 127 ? int(c) : 0;
}

QList<KeyStroke> parseKeyStrokes(const QString &keys)
{
    QList<KeyStroke> out;
    qint16 held = 0;        // modifiers for the next key
    QList<qint16> groups;   // modifiers held over a parenthesised group
    auto heldNow = [&] {
        qint16 s = held;
        for (qint16 g : groups)
            s |= g;
        return s;
    };
    auto add = [&](KeyStroke k, int count = 1) {
        k.shift |= heldNow();
        if (k.shift & (CtrlMask | AltMask))
            k.ascii = 0;
        for (int i = 0; i < count; ++i)
            out.append(k);
        held = 0;
    };
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const QChar c = keys.at(i);
        switch (c.unicode()) {
        case '+':
            held |= ShiftMask;
            continue;
        case '^':
            held |= CtrlMask;
            continue;
        case '%':
            held |= AltMask;
            continue;
        case '~':
            add({Return, 0, Return});
            continue;
        case '(':
            groups.append(held);
            held = 0;
            continue;
        case ')':
            if (groups.isEmpty())
                badKeys(keys);
            groups.removeLast();
            held = 0;
            continue;
        case '{': {
            // "{}}" and the like: a brace right after the opening one is the character itself.
            const qsizetype close = keys.indexOf(QLatin1Char('}'), i + 2);
            if (close < 0)
                badKeys(keys);
            QString inner = keys.mid(i + 1, close - i - 1);
            i = close;
            int count = 1;
            const qsizetype blank = inner.lastIndexOf(QLatin1Char(' '));
            if (blank > 0) {
                bool ok = false;
                count = inner.mid(blank + 1).toInt(&ok);
                if (!ok || count < 0)
                    badKeys(keys);
                inner = inner.left(blank);
            }
            if (inner.size() == 1 && !codeByName().contains(inner.toUpper())) {
                add(charStroke(inner.at(0)), count);
                continue;
            }
            const auto it = codeByName().constFind(inner.toUpper());
            if (it == codeByName().cend())
                badKeys(keys);
            const qint16 code = *it;
            add({code, 0, code == Return || code == Back || code == Escape ? int(code) : 0}, count);
            continue;
        }
        case '}':
        case ']':
        case '[':
            badKeys(keys);
        default:
            add(charStroke(c));
        }
    }
    if (!groups.isEmpty())
        badKeys(keys);
    return out;
}

} // namespace vendora::keys
