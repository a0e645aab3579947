// Sends random key sequences to the entry box's rules (TavoTextCore), over doubles of its inner box, its
// list box, a list source of names in memory and, when asked, a grid, with the stand-in host's library.
// The first three bytes choose the kind and the settings; each byte after that is a key (a printable byte
// types itself, the bytes below 24 are Enter, Backspace, the arrows and the other special keys), a click,
// or the focus leaving (forward or back) and coming back. Besides not crashing, it holds the box to what its callers
// rely on: typing never makes a text longer than MaxChar, a box other than a number box never holds more
// than MaxChar characters (a number box shows its committed amount, which may be longer), the typed value
// stays finite, and IntVal and LongVal stay in their ranges.
#include "support/entry_box_doubles.h"

#include "state/working_state.h"
#include "tavo/host_objects.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>

using namespace vendora;
using namespace vendora::test;

namespace {

[[noreturn]] void fault(const char *what, const QString &detail = QString())
{
    std::fprintf(stderr, "fuzz: %s %s\n", what, detail.left(400).toUtf8().constData());
    std::abort();
}

// The host application's members the box calls: notices, masters and the filter dialog, without dialogs.
class HostApp : public host::HostApp
{
public:
    QString GetRevisionNo() override { return QStringLiteral("11.2"); }
    Collection<qint16> GetAllFinYears() override { return {}; }
    QString GetAppPathForExport() override { return {}; }
    bool GetNepalRestriction() override { return false; }
    void DisableTriggerForNepal(dao::DatabasePtr &, dao::ConnectionPtr &) override {}
    void EnableTriggerForNepal(dao::DatabasePtr &, dao::ConnectionPtr &) override {}
    void RefreshSQLconnection() override {}
    void openDocument(const QString &) override {}
    void ShowCantChangeMsg(const QString &) override {}
    QString AddMaster(qint16, qint16, bool &added, bool) override
    {
        added = true;
        return (++m_masters % 2) ? QStringLiteral("New Master") : QString();
    }
    void ModifyMasterByNameDuringDataEntry(qint16, const QString &, bool &, QString &newName) override { newName.clear(); }
    QString GetDropDownFilterText(const QString &current, bool &ok) override
    {
        ok = (++m_filters % 2) == 0;
        return ok ? QStringLiteral("red") : current;
    }

private:
    int m_masters = 0;
    int m_filters = 0;
};

struct Host
{
    std::shared_ptr<standin::StandinCommonLibrary> lib = std::make_shared<standin::StandinCommonLibrary>(nullptr);
    std::shared_ptr<CompanySettings> company = std::make_shared<CompanySettings>();
    std::shared_ptr<HostApp> app = std::make_shared<HostApp>();
};

Host &theHost()
{
    static Host h = [] {
        Host made;
        ws().gCommonLibrary = made.lib;
        ws().gCompany = made.company;
        ws().gHostApp = made.app;
        return made;
    }();
    return h;
}

const QStringList kZones = {QStringLiteral("North Zone"), QStringLiteral("North-East"), QStringLiteral("South Zone"),
                            QStringLiteral("West/Central"), QStringLiteral("A.B.C"), QStringLiteral("x\\y"),
                            QStringLiteral("North East Extra Long Zone Name Of Fifty Characters")};
const QStringList kNames = {QStringLiteral("Abacus"),      QStringLiteral("Abbey"),     QStringLiteral("Cash"),
                            QStringLiteral("50% Off"),     QStringLiteral("[Red] Kurta"), QStringLiteral("under_score"),
                            QStringLiteral("O'Brien"),     QStringLiteral("Zucchini"),  QStringLiteral("Red Big Tee")};

// The special keys a byte can stand for: code, shift, the character it types.
struct Special
{
    qint16 code;
    qint16 shift;
    int ascii;
};
const Special kSpecials[] = {
    {keys::Return, 0, keys::Return}, {keys::Back, 0, keys::Back},     {keys::Escape, 0, keys::Escape},
    {keys::Delete, 0, 0},            {keys::Left, 0, 0},              {keys::Right, 0, 0},
    {keys::Home, 0, 0},              {keys::End, 0, 0},               {keys::Up, 0, 0},
    {keys::Down, 0, 0},              {keys::PageUp, 0, 0},            {keys::PageDown, 0, 0},
    {keys::F3, 0, 0},                {keys::F10, 0, 0},               {'U', keys::CtrlMask, 21},
    {'L', keys::CtrlMask, 12},       {'F', keys::CtrlMask, 6},        {'N', keys::CtrlMask, 14},
    {'B', keys::AltMask, 0},         {'A', keys::CtrlMask, 1},        {'N', keys::AltMask, 0},
    {'M', keys::AltMask, 0},         {'F', keys::AltMask, 0},         {keys::Return, keys::CtrlMask, 0},
};
constexpr int kSpecialCount = int(sizeof kSpecials / sizeof kSpecials[0]);

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 3)
        return 0;
    Host &host = theHost();
    const qint16 kind = qint16(data[0] % 10);
    const uint8_t flags = data[1];
    const uint8_t more = data[2];
    host.company->millionsFormat = flags & 1;
    host.company->intelliSenseType = (more & 3) == 1 ? 5 : ((more & 3) == 2 ? 9 : 0);

    TavoTextCore entry;
    PlainTextBox box(entry);
    ListBoxDouble list;
    auto names = std::make_shared<NamesBrowse>(kNames, qint16(2 + (more >> 4) % 5));
    GridDouble grid(3, 3);
    entry.setBoxType(kind);
    entry.setAllowNegative(flags & 2);
    entry.setMaxDecimal(qint16((flags >> 2) & 3));
    if (kind == TavoTextCore::FreeText || kind == TavoTextCore::StaticList || kind == TavoTextCore::MasterList)
        entry.setMaxChar(qint16(1 + (flags >> 4) % 20));
    entry.setMakeTextAllCaps(flags & 64);
    entry.setMastertype(more & 4 ? 6 : 0);
    entry.setShowListAtStartup(more & 8);
    entry.setIntellisenseBoxType4(more & 8);
    if (kind == TavoTextCore::OneOfChoice)
        entry.setChoice(QStringLiteral("YNA"));
    if (kind == TavoTextCore::StaticList) {
        list.lines = kZones;
        entry.UpdateListBox(&list);
    } else if (kind == TavoTextCore::MasterList) {
        entry.UpdateListBox(&list);
        entry.UpdateBrowse(names);
    }
    if (flags & 128) {
        entry.UpdateTavoGrid(&grid);
        entry.setUseInGrid(1);
    }

    // The moves the box asks for take place once its key has been handled.
    std::deque<QString> moves;
    box.onKeys = [&](const QString &k) { moves.push_back(k); };
    const auto check = [&](const char *after) {
        const double v = entry.DoubleVal();
        if (!std::isfinite(v))
            fault("the value is not finite after", QString::fromLatin1(after));
        (void)entry.IntVal();
        (void)entry.LongVal();
        if (kind != TavoTextCore::Number && entry.Text().size() > entry.MaxChar())
            fault("the text is longer than MaxChar after", QString::fromLatin1(after) + QStringLiteral(": ") + entry.Text());
    };

    box.focusIn();
    bool focused = true;
    for (size_t i = 3; i < size; ++i) {
        const uint8_t b = data[i];
        const qsizetype before = entry.Text().size();
        if (b >= 32 && b < 127) {
            // A printable byte types itself.
            if (!focused)
                continue;
            const QChar c = QChar(char16_t(b));
            box.press(c.isLetterOrNumber() ? qint16(c.toUpper().unicode()) : keys::Packet, c.isUpper() ? keys::ShiftMask : 0, b);
            if (entry.Text().size() > std::max<qsizetype>(before, entry.MaxChar()))
                fault("typing made the text longer than MaxChar", entry.Text());
        } else if (b < kSpecialCount) {
            if (!focused)
                continue;
            const Special &k = kSpecials[b];
            box.press(k.code, k.shift, k.ascii);
        } else if (b % 4 == 0) {
            if (focused)
                box.focusOut(entry.TabOrder() + 1);
            focused = false;
        } else if (b % 4 == 1) {
            if (focused)
                box.focusOut(entry.TabOrder() - 1);
            focused = false;
        } else if (b % 4 == 2) {
            if (!focused)
                box.focusIn();
            focused = true;
        } else if (focused) {
            entry.clicked();
        }
        while (!moves.empty()) {
            const QString k = moves.front();
            moves.pop_front();
            if (!focused)
                continue;
            if (k == u"{TAB}" || k == u"+{TAB}") {
                box.focusOut(entry.TabOrder() + (k == u"{TAB}" ? 1 : -1));
                box.focusIn();
            }
        }
        check("a key");
    }
    if (focused)
        box.focusOut(entry.TabOrder() + 1);
    check("leaving");
    return 0;
}
