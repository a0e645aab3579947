// The lists of the entry box: the static list of kind 4 (lines the screen put into its list box) and the
// master list of kind 5 (pages from a CBrowse, asked again on every key).

#include "controls/tavo_text_core.h"

#include "controls/key_codes.h"
#include "state/working_state.h"

namespace vendora {

namespace {

host::CCommonLibrary &lib()
{
    return ws().commonLibrary();
}

bool blank(const QString &s)
{
    return lib().blankstr(s);
}

const QChar kButtonsMark = QChar(254);
const QChar kButtonSeparator = QChar(255);
constexpr int kNameWidth = 40;
// The text colour of a list filtered on its additional information.
constexpr qint32 kFilteredListColour = 4210816;

qint32 listTextColour()
{
    const auto &c = ws().gColorComponents;
    return c ? c->ListBox_FG : ColorSchemes::GetDefaultColorComponents().ListBox_FG;
}

} // namespace

// ---- Binding

void TavoTextCore::UpdateListBox(TavoTextListBox *listBox)
{
    m_list = listBox;
    if (!m_list)
        return;
    m_list->setVisible(false);
    if (m_showAddnInfo) {
        m_list->setTag(QStringLiteral("PB"));
        if (m_browse)
            m_browse->Mastertype(m_mastertype);
    } else {
        m_list->setTag(QString());
    }
}

void TavoTextCore::UpdateBrowse(std::shared_ptr<CBrowse> source, bool clearList)
{
    m_browse = std::move(source);
    if (clearList && m_list)
        m_list->Clear();
    m_lastChosenValue.clear();
    m_lastMasterName.clear();
    m_lastMasterNameFetched = false;
}

void TavoTextCore::UpdateTextBoxBt(TavoTextInfoBox *infoBox)
{
    m_infoBox = infoBox;
    if (m_infoBox)
        m_infoBox->prepare();
}

bool TavoTextCore::listOpen() const
{
    return m_list && m_list->Visible();
}

void TavoTextCore::SplitListItem(const QString &item, QString &showInList, QString &addnInfoBt, int &addnInfoBtLineSize) const
{
    const qsizetype mark = item.indexOf(kButtonsMark);
    showInList = mark < 0 ? item : item.left(mark);
    // The ten blanks before the mark belong to the button part.
    if (m_showAddnInfoBt && showInList.size() > 10)
        showInList.chop(10);
    addnInfoBt = mark < 0 ? QString() : item.mid(mark + 1);
    addnInfoBtLineSize = int(addnInfoBt.section(kButtonSeparator, 0, 0).size());
}

QString TavoTextCore::AddnInfoBtVal(int index) const
{
    if (index < 0 || !m_list || index >= m_list->ListCount())
        return QString();
    QString show, buttons;
    int size = 0;
    SplitListItem(m_list->List(index), show, buttons, size);
    return buttons;
}

void TavoTextCore::SetListWidthFromChars(int n)
{
    if (m_list)
        m_list->setWidth(n * 145 + 435);
}

// ---- Finding, opening, filling

int TavoTextCore::findLine(const QString &text, bool wholeField, int startLine, bool forward) const
{
    if (!m_list || blank(text))
        return -1;
    const int n = m_list->ListCount();
    if (!(m_boxType == StaticList && m_intellisenseBoxType4 && !wholeField)) {
        const int length = wholeField ? m_maxChar : int(text.size());
        for (int i = 0; i < n; ++i)
            if (lib().comparestr(m_list->List(i).left(length), text) == 0)
                return i;
        return -1;
    }
    const int step = forward ? 1 : -1;
    for (int i = startLine; i >= 0 && i < n; i += step)
        if (m_list->List(i).startsWith(text, Qt::CaseInsensitive))
            return i;
    for (int i = startLine; i >= 0 && i < n; i += step)
        if (m_list->List(i).contains(text, Qt::CaseInsensitive))
            return i;
    return -1;
}

void TavoTextCore::showList(bool pageFromSelected)
{
    if (!m_list)
        return;
    if (m_boxType == StaticList) {
        const int i = findLine(Text(), false, 0, true);
        if (i < 0) {
            setInnerText(QString());
            if (m_list->ListCount() > 0)
                m_list->setListIndex(0);
        } else {
            m_list->setListIndex(i);
        }
    } else if (m_boxType == MasterList) {
        fillDropDownList(Text(), pageFromSelected);
    }
    setListVisible(true);
}

void TavoTextCore::setListVisible(bool show)
{
    if (!m_list)
        return;
    m_list->setVisible(show);
    if (m_infoBox) {
        const bool visible = show && m_showAddnInfoBt && m_list->ListCount() > 0;
        m_infoBox->setVisible(visible);
        if (visible)
            showSelectedButtons();
        else
            m_infoBox->setText(QString());
    }
    if (show && m_boxType == MasterList && m_showAddnInfo && m_browse) {
        const QString filter = m_browse->GetAddInfoFilter();
        const qint32 colour = filter.isEmpty() ? listTextColour() : kFilteredListColour;
        const QString tip = filter.isEmpty() ? QString() : QStringLiteral("List being filtered on '") + filter.trimmed() + u'\'';
        m_list->setForeColor(colour);
        m_list->setToolTip(tip);
        if (m_infoBox && m_infoBox->Visible()) {
            m_infoBox->setForeColor(colour);
            m_infoBox->setToolTip(tip);
        }
    }
}

void TavoTextCore::showSelectedButtons()
{
    if (!m_infoBox || !m_infoBox->Visible() || !m_list)
        return;
    QString buttons = AddnInfoBtVal(m_list->ListIndex());
    buttons.replace(kButtonSeparator, QLatin1Char('\n'));
    m_infoBox->setText(buttons);
}

void TavoTextCore::fillDropDownList(const QString &text, bool pageFromSelected, const Collection<QString> *lines)
{
    if (!m_browse || !m_list)
        return;
    m_browse->ShowAddnInfo(m_showAddnInfo);
    m_browse->ShowAddnInfoBt(m_showAddnInfoBt);
    Collection<QString> fetched;
    if (!lines) {
        const bool endOfList = m_enableEndOfList && ws().company().EnableEndOfList() && blank(text);
        if (m_list->ListCount() > 0 && pageFromSelected) {
            const int i = m_list->ListIndex();
            fetched = m_browse->GetList(text, i >= 0 ? m_list->List(i) : QString(), endOfList);
        } else {
            // An empty cell of a grid column opens its list at the master chosen last in the column.
            const QString from = inGrid() && blank(text) ? m_lastChosenValue : text;
            fetched = m_browse->GetList(from, QString(), endOfList);
        }
        lines = &fetched;
    }
    // Everything is fetched before the list changes: a failed query leaves the list as it was.
    m_list->Clear();
    QStringList shown;
    for (int i = 1; i <= lines->Count(); ++i) {
        const QString &line = lines->Item(i);
        const QString key = line.left(m_maxChar);
        bool listed = false;
        for (const QString &s : std::as_const(shown))
            if (lib().comparestr(s, key) == 0) {
                listed = true;
                break;
            }
        if (listed)
            continue;
        shown << key;
        m_list->AddItem(line);
    }
    if (m_list->ListCount() > 0) {
        m_list->setListIndex(0);
        const bool endLineFirst = m_list->ListCount() > 1 && m_list->List(0) == lib().GetEndOfListStr()
                                  && ws().company().EnableEndOfList();
        QString show, buttons;
        int lineSize = 0;
        SplitListItem(m_list->List(endLineFirst ? 1 : 0), show, buttons, lineSize);
        if (m_infoBox) {
            m_infoBox->setLeft(m_list->Left());
            m_infoBox->setWidth(lineSize * 107);
        }
        if (m_showAddnInfo) {
            const int width = std::max(int(show.size()) * 145 + 435, site().innerWidth());
            m_list->setWidth(width);
            if (m_infoBox) {
                m_infoBox->setLeft(m_list->Left());
                if (m_infoBox->Width() < width)
                    m_infoBox->setWidth(width);
            }
        }
    }
    if (!m_lastMasterNameFetched) {
        m_lastMasterName = m_browse->GoBottom();
        m_lastMasterNameFetched = true;
    }
}

void TavoTextCore::refillFromTop()
{
    fillDropDownList(QString(), false);
}

void TavoTextCore::sizeList()
{
    if (!m_list || !m_autoResizeList)
        return;
    if (!m_showAddnInfo)
        m_list->setWidth(site().innerWidth());
    if (m_boxType == MasterList) {
        const int lines = m_browse ? m_browse->GetMaxElmt() : 0;
        m_list->setHeight(lines * (m_showAddnInfo ? 290 : 280));
    } else {
        int n = m_maxElementInStaticList;
        if (n == 0) {
            const int count = m_list->ListCount();
            n = count <= 2 ? 3 : (count <= 6 ? count : 6);
        }
        m_list->setHeight(n * 350);
    }
}

// ---- Typing into a list

bool TavoTextCore::listKeyPress(QChar key)
{
    return m_boxType == StaticList ? staticListKey(key) : masterListKey(key);
}

bool TavoTextCore::staticListKey(QChar key)
{
    const QString text = Text();
    // A line may have a separator between what was typed and the next character ("North-East" for
    // "NorthE"): the separator goes into the text before the typed character.
    static const QStringList separators = {QString(), QStringLiteral(" "), QStringLiteral("."),
                                           QStringLiteral("-"), QStringLiteral("/"), QStringLiteral("\\")};
    for (const QString &sep : separators) {
        if (!sep.isEmpty() && text.size() + 2 > m_maxChar)
            continue;
        const int i = findLine(text + sep + key, false, 0, true);
        if (i < 0)
            continue;
        m_list->setListIndex(i);
        if (!sep.isEmpty()) {
            setInnerText(text + sep);
            site().setCursorPosition(int(text.size() + sep.size()));
            site().processEvents();
            m_list->setListIndex(i);
        }
        if (!listOpen())
            setListVisible(true);
        return true;
    }
    if (!listOpen())
        showList(false);
    return false;
}

bool TavoTextCore::masterListKey(QChar key)
{
    if (!m_browse)
        return true;
    QString text = Text();
    TavoTextSite &s = site();
    if (s.selectionLength() > 0) {
        text.replace(s.selectionStart(), s.selectionLength(), key);
    } else {
        text.insert(std::clamp(s.cursorPosition(), 0, int(text.size())), key);
    }
    const Collection<QString> lines = m_browse->GetList(text, QString(), false);
    if (lines.isEmpty()) {
        if (!listOpen())
            showList(false);
        return false;
    }
    fillDropDownList(text, false, &lines);
    if (!listOpen())
        setListVisible(true);
    return true;
}

// ---- Keys on an open list

QString TavoTextCore::boundaryOf(const QString &line) const
{
    return m_showAddnInfo ? line.left(kNameWidth) : line;
}

void TavoTextCore::listUp()
{
    if (m_boxType == MasterList && m_browse && m_list->ListIndex() == 0) {
        const QString prev = m_browse->GetPrev(boundaryOf(m_list->List(0)), Text());
        if (!blank(prev)) {
            m_list->AddItem(prev, 0);
            m_list->setListIndex(1);
        }
    }
    const int i = m_list->ListIndex();
    if (m_boxType == StaticList && m_intellisenseBoxType4 && Text().trimmed().size() > 1) {
        const int hit = findLine(Text(), false, i - 1, false);
        if (hit >= 0)
            m_list->setListIndex(hit);
    } else if (i > 0) {
        m_list->setListIndex(i - 1);
    }
    showSelectedButtons();
}

void TavoTextCore::listDown()
{
    const int n = m_list->ListCount();
    if (m_boxType == MasterList && m_browse && n > 0 && m_list->ListIndex() == n - 1) {
        const QString last = boundaryOf(m_list->List(n - 1));
        // The alphabetically last master has nothing after it: no need to ask.
        if (lib().comparestr(last, m_lastMasterName) != 0) {
            const QString next = m_browse->GetNext(last, Text());
            bool listed = false;
            for (int i = 0; i < n && !listed; ++i)
                listed = m_list->List(i) == next;
            if (!blank(next) && !listed)
                m_list->AddItem(next);
        }
    }
    const int i = m_list->ListIndex();
    if (m_boxType == StaticList && m_intellisenseBoxType4 && Text().trimmed().size() > 1) {
        const int hit = findLine(Text(), false, i + 1, true);
        if (hit >= 0)
            m_list->setListIndex(hit);
    } else if (i < m_list->ListCount() - 1) {
        m_list->setListIndex(i + 1);
    }
    showSelectedButtons();
}

void TavoTextCore::listPageUp()
{
    const int n = m_list->ListCount();
    if (n == 0)
        return;
    const int i = m_list->ListIndex();
    if (i > 0) {
        int to = 0;
        if (m_boxType == MasterList && m_browse)
            to = i - m_browse->GetMaxElmt() + 1;
        else if (m_boxType == StaticList && n > 6)
            to = i - 6;
        m_list->setListIndex(std::max(0, to));
    } else if (m_boxType == MasterList && m_browse) {
        const QString first = m_showAddnInfo ? m_list->List(0).left(kNameWidth).trimmed() : m_list->List(0);
        const Collection<QString> lines = m_browse->GetPrevList(first, Text());
        if (!lines.isEmpty()) {
            m_list->setListIndex(-1);
            // The page comes nearest line first: each goes to the top in turn.
            for (int k = 1; k <= lines.Count(); ++k)
                m_list->AddItem(lines.Item(k), 0);
            m_list->Refresh();
            m_list->setListIndex(0);
        }
    }
    showSelectedButtons();
}

void TavoTextCore::listPageDown()
{
    const int n = m_list->ListCount();
    if (n == 0)
        return;
    const int i = std::max(0, m_list->ListIndex());
    if (i < n - 1) {
        int to = n - 1;
        if (m_boxType == MasterList && m_browse)
            to = i + m_browse->GetMaxElmt() - 1;
        else if (m_boxType == StaticList && n > 6)
            to = i + 6;
        m_list->setListIndex(std::min(n - 1, to));
    } else if (m_boxType == MasterList && m_browse) {
        const QString last = m_showAddnInfo ? m_list->List(n - 1).left(kNameWidth).trimmed() : m_list->List(n - 1);
        const Collection<QString> lines = m_browse->GetNextList(last, Text());
        m_list->setListIndex(-1);
        for (int k = 1; k <= lines.Count(); ++k) {
            const QString &line = lines.Item(k);
            bool listed = false;
            for (int j = 0; j < m_list->ListCount() && !listed; ++j)
                listed = m_list->List(j) == line;
            if (!listed)
                m_list->AddItem(line);
        }
        m_list->Refresh();
        m_list->setListIndex(m_list->ListCount() - 1);
    }
    showSelectedButtons();
}

// ---- Filter, names-and-aliases and master keys

bool TavoTextCore::filterKeys(qint16 code, qint16 shift)
{
    if (m_boxType != MasterList || !m_browse || !listOpen())
        return false;
    const bool ctrlOrAlt = shift == keys::CtrlMask || shift == keys::AltMask;
    if (!ctrlOrAlt)
        return false;
    const auto reopen = [this] {
        setListVisible(false);
        m_list->setListIndex(-1);
    };
    if (code == 'F' && m_showAddnInfo) {
        m_filterDialogOpen = true;
        bool ok = false;
        QString filter;
        try {
            filter = requireHost(ws().gHostApp, "gHostApp", "TavoText").GetDropDownFilterText(m_browse->GetAddInfoFilter(), ok);
        } catch (...) {
            m_filterDialogOpen = false;
            throw;
        }
        reopen();
        if (ok) {
            m_browse->SetAddInfoFilter(filter);
            setInnerText(QString());
        }
        site().takeFocus();
        if (!inGrid())
            showList(false);
        m_filterDialogOpen = false;
        return true;
    }
    qint16 naType = -1;
    if (code == 'B')
        naType = 0;
    else if (code == 'N')
        naType = 1;
    else if (code == 'A' || code == 'C')
        naType = 2;
    if (naType < 0)
        return false;
    m_browse->SetNAType(naType);
    reopen();
    setInnerText(QString());
    site().takeFocus();
    if (!inGrid())
        showList(false);
    return true;
}

bool TavoTextCore::masterKeys(qint16 &code, qint16 shift)
{
    if (code == keys::F3 && shift == 0 && m_mastertype == 0) {
        requireHost(ws().gHostApp, "gHostApp", "TavoText").AddMaster(0);
        code = 0;
        return true;
    }
    if ((m_boxType != FreeText && m_boxType != StaticList && m_boxType != MasterList) || m_mastertype == 0)
        return false;
    if (code == 'M' && shift == keys::AltMask) {
        bool flag = false;
        QString name;
        requireHost(ws().gHostApp, "gHostApp", "TavoText").ModifyMasterByNameDuringDataEntry(m_mastertype, Text(), flag, name);
        code = 0;
        return true;
    }
    if (code == 'N' && shift == keys::AltMask) {
        code = 0;
        addNewMaster(false);
        return true;
    }
    if (code == keys::F3 && shift == 0) {
        // Master type 18 is never added here, and its F3 goes on to the screen.
        if (m_mastertype != 18)
            code = 0;
        addNewMaster(true);
        return true;
    }
    return false;
}

void TavoTextCore::addNewMaster(bool fromF3)
{
    if (m_mastertype == 18)
        return;
    const QString oldVal = m_oldVal;
    const QString before = Text();
    const bool wasOpen = listOpen();
    setListVisible(false);
    bool saved = false;
    QString name = requireHost(ws().gHostApp, "gHostApp", "TavoText").AddMaster(m_mastertype, 1, saved, fromF3);
    setListVisible(false);
    if ((m_mastertype == 2 || m_mastertype == 6) && !saved)
        name.clear();
    TavoTextSite &s = site();
    s.processEvents();
    if (inGrid())
        s.takeFocus();
    if (blank(name)) {
        setInnerText(before);
        if (wasOpen)
            setListVisible(true);
        return;
    }
    setInnerText(m_canBeChanged ? name : before);
    s.processEvents();
    m_oldVal = oldVal;
    m_keepOldValOnce = true;
    if (inGrid()) {
        m_validEntry = true;
        s.raiseValidateEntry();
        if (s.innerVisible())
            s.takeFocus();
        if (m_validEntry)
            nextCell();
    } else {
        s.sendKeys(QStringLiteral("{TAB}"), true);
    }
}

// ---- Validation and the chosen line

bool TavoTextCore::validateListEntry()
{
    m_validEntry = true;
    if (!m_canBeChanged || !hasList())
        return true;
    const QString text = Text();
    if (m_boxType == StaticList) {
        if (findLine(text, true, 0, true) >= 0)
            return true;
        m_validEntry = false;
        showList(false);
        return false;
    }
    if (!blank(text) && (findLine(text, false, 0, true) >= 0 || (m_browse && m_browse->SeekEntry(text))))
        return true;
    const bool wasOpen = listOpen();
    m_validEntry = false;
    showList(!blank(text) && wasOpen);
    return false;
}

void TavoTextCore::takeChosenLine()
{
    if (m_filterDialogOpen || !m_list)
        return;
    const int i = m_list->ListIndex();
    if (listOpen() && i >= 0) {
        const QString line = m_list->List(i);
        QString value;
        if (m_boxType == StaticList) {
            value = m_startingCharToUpdateTextBox > 0 ? line.mid(m_startingCharToUpdateTextBox - 1, m_maxChar).trimmed()
                                                      : line.left(m_maxChar);
        } else if (m_browse) {
            bool multiAlias = false;
            value = m_browse->GetActualValue(m_showAddnInfo ? line.left(kNameWidth).trimmed() : line, multiAlias).left(m_maxChar);
            m_lastChosenValue = value;
        } else {
            value = line.left(m_maxChar);
        }
        setInnerText(value);
    }
    setListVisible(false);
}

} // namespace vendora
