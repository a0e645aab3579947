/*
 * Builds the HELP1 statements behind a master pick list and turns the rows into display lines. The
 * page methods and the one-step methods all go through FillList, which keeps no position between
 * calls: boundaryStage works out from the last shown line which search had produced it, and the
 * page resumes there. addRecords runs each statement and listLine renders its rows, adding
 * balances and button texts when these are switched on. The settings are read while a statement is
 * built, so they must be in place before a page is asked for; until setMaxElmt is called, the page
 * size of 0 lets no row through.
 */
#include "controls/br_help1.h"

#include "state/working_state.h"

namespace vendora {

namespace {

// Opens the button part of a line. Four texts follow it, parted by kButtonSeparator, so a reader
// can split a line without knowing how wide the name or the balances are.
const QChar kButtonsMark = QChar(254);
const QChar kButtonSeparator = QChar(255);
// A list line's name: the first 40 characters (the name or alias column is that wide).
constexpr int kNameWidth = 40;

host::CCommonLibrary &lib()
{
    return ws().commonLibrary();
}

QString q(const QString &text)
{
    return lib().MakeQueryStr(text);
}

// QString::number writes plain digits without locale grouping, so the result can go straight into
// a statement.
QString num(qint64 n)
{
    return QString::number(n);
}

bool blank(const QString &s)
{
    return lib().blankstr(s);
}

// "(" the lines cut to 40 characters as literals ")", or "('')" for none.
QString inList(const Collection<QString> &lines)
{
    // SQL accepts no empty IN list, so a page without lines still yields one element and the
    // statement parses.
    if (lines.isEmpty())
        return QStringLiteral("('')");
    QStringList items;
    for (int i = 1; i <= lines.Count(); ++i)
        items << q(lines.Item(i).left(kNameWidth));
    return QLatin1Char('(') + items.join(QLatin1Char(',')) + QLatin1Char(')');
}

QStringList words(const QString &text)
{
    return text.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace

// The kind and the IntelliSenseType are read once, here; an object made before the working state
// changes keeps the old wildcards and statement forms.
CBrHelp1::CBrHelp1()
{
    m_dbType = ws().gDBType;
    // Access writes its wildcards "*" and "?"; the servers "%" and "_".
    m_many = m_dbType == 1 ? QLatin1Char('*') : QLatin1Char('%');
    m_one = m_dbType == 1 ? QLatin1Char('?') : QLatin1Char('_');
    m_intelliSenseType = ws().company().IntelliSenseType();
}

// ---- Settings

void CBrHelp1::setRecType(qint16 recType)
{
    m_recType = recType;
    // Call setShowAllMastForUser before setRecType: the flag is tested only here, and switching it
    // on later does not undo a group already stored. On each early return m_msCode keeps the value
    // it had.
    if (m_showAllMastForUser)
        return;
    auto &masters = requireHost(ws().gMasterServices, "gMasterServices", "CBrHelp1");
    const qint32 group = masters.GetMasterSeriesGrpCodeForCurUser();
    if (group == 0)
        return;
    host::COtherServices &other = ws().otherServices();
    if (other.IfMasterSeriesTaggingEnableInMasterType(other.GetMasterTypeFromRecType(recType)))
        m_msCode = group;
}

void CBrHelp1::setShowAllMasters(bool on)
{
    m_showAllMasters = on;
    if (!on)
        m_status = 0;
}

void CBrHelp1::setItemCode(qint32 code)
{
    m_itemCode = code;
    auto &masters = requireHost(ws().gMasterServices, "gMasterServices", "CBrHelp1");
    // The unit is kept so that itemBalanceText need not look it up for each line of a page.
    m_itemMainUnit = masters.GetItemMainUnitName(masters.mastercode2nameifexist(code));
}

void CBrHelp1::setMastConfig(const udtMastConfig &config)
{
    m_mastConfig = config;
    // A later SetNAType call replaces this value, so the last of the two calls decides which rows
    // are listed.
    m_naType = config.NAType;
}

QVariant CBrHelp1::CurrentListCol(const Collection<QString> &listCol)
{
    (void)listCol;
    return {};
}

// ---- Text functions

QString CBrHelp1::CheckSpecialChar(const QString &s) const
{
    if (s.isEmpty())
        return s;
    // Escapes one character at a time, before the callers add their own wildcards; escaping a
    // finished pattern would turn those into literals. For example "5%_a" becomes "5\%\_a" for
    // PostgreSQL, and "a#1*" becomes "a[#]1[*]" where the wildcard is "*".
    QString out;
    out.reserve(s.size() + 8);
    for (const QChar c : s) {
        if (pg()) {
            // PostgreSQL's LIKE escapes with the backslash; brackets and "#" are plain characters there.
            if (c == u'\\' || c == u'%' || c == u'_')
                out += QLatin1Char('\\');
            out += c;
        } else if (c == u'[' || c == u'#' || c == m_many || c == m_one) {
            // The host's one-character classes: "[" as "[[]", "#" (a digit in Access) as "[#]", and the
            // wildcards as themselves.
            out += QLatin1Char('[') + c + QLatin1Char(']');
        } else {
            out += c;
        }
    }
    return out;
}

bool CBrHelp1::MultiWord(const QString &text)
{
    if (text::isBlank(text) || text.trimmed().size() <= 2)
        return false;
    // The text is not trimmed here, so a space at the end counts and one at the start does not:
    // "abc " is multi-word, " abc" is not. "ab " already failed above, its trimmed length being 2;
    // the last stages of FillList deal with such texts.
    return text.indexOf(QLatin1Char(' ')) > 0;
}

// Puts the wildcard in place of each space, so the words must occur in the typed order with
// anything between them. With "%", "ram lal" gives "ram%lal%" when the first wildcard is skipped,
// and "%ram%lal%" otherwise.
QString CBrHelp1::GetMultiWordQryStr(const QString &text, bool skipInitialWildChar) const
{
    QString pattern = CheckSpecialChar(text).trimmed();
    pattern.replace(QLatin1Char(' '), m_many);
    return q((skipInitialWildChar ? QString() : QString(m_many)) + pattern + m_many);
}

// Lets exactly one arbitrary character stand between each two typed ones: "abc" gives "a_b_c%"
// with the server wildcards, which finds "a b c" and "axbxcd" but not "abc".
QString CBrHelp1::LikeQryStrFullSearch(const QString &s, bool wildCardBeforeFirstChar) const
{
    // Each character escaped on its own, so that the one-character wildcards put between them stay wild.
    QStringList chars;
    for (const QChar c : s)
        chars << CheckSpecialChar(QString(c));
    QString pattern = chars.join(m_one) + m_many;
    if (wildCardBeforeFirstChar)
        pattern.prepend(m_many);
    return q(pattern);
}

// Gives the patterns for the typed words in the orders other than the typed one, which the earlier
// word stages search. Texts of one word or of more than three give an empty collection, and
// FillList then skips the stage.
Collection<QString> CBrHelp1::GetCrossMultiWordQryStrCol(const QString &text) const
{
    Collection<QString> out;
    QStringList w = words(text);
    if (w.size() != 2 && w.size() != 3)
        return out;
    for (QString &word : w)
        word = CheckSpecialChar(word);
    QList<QStringList> orders;
    if (w.size() == 2) {
        orders = {{w[1], w[0]}};
    } else {
        const QString &a = w[0], &b = w[1], &c = w[2];
        // The five remaining orders of three words; with two patterns for each, the statement gets
        // ten alternatives.
        orders = {{a, c, b}, {b, a, c}, {b, c, a}, {c, a, b}, {c, b, a}};
    }
    const QString many(m_many);
    for (const QStringList &order : orders) {
        QString rest;
        for (qsizetype i = 1; i < order.size(); ++i)
            rest += QLatin1Char(' ') + order[i] + many;
        // Two patterns for each order, since a word counts only at the start of the name or after
        // a space. "ram lal" gives "lal% ram%" for names starting with "lal", and "% lal% ram%"
        // for names having it further on.
        out.Add(q(order[0] + many + rest));
        out.Add(q(many + QLatin1Char(' ') + order[0] + many + rest));
    }
    return out;
}

int CBrHelp1::boundaryStage(const QString &boundary, const QString &text)
{
    // A blank boundary means the first page. A boundary that begins with the text came from the
    // prefix search, so both resume at the first stage.
    if (blank(boundary) || lib().comparestr(boundary.left(text.size()), text) == 0)
        return 0;
    const QString b = boundary.toLower();
    const QString t = text.toLower();
    if (MultiWord(text)) {
        const QStringList w = words(t);
        // The name must start with the first word, and each further word must occur somewhere
        // after it; their order among themselves is not checked.
        bool match = b.startsWith(w.first());
        for (qsizetype i = 1; match && i < w.size(); ++i)
            match = b.indexOf(w[i], w.first().size()) >= 0;
        if (match)
            return 1;
    } else {
        // The counterpart of LikeQryStrFullSearch: the typed letters must sit at positions 0, 2, 4
        // and so on. For "rm" and the boundary "Ram Lal", position 0 is "r" and position 2 is "m",
        // so the stage is 1. For "am" position 0 fails, but the name contains the text, so the
        // stage is 2.
        const QString letters = t.trimmed();
        bool match = !letters.isEmpty();
        for (qsizetype i = 0; match && i < letters.size(); ++i)
            match = 2 * i < b.size() && b[2 * i] == letters[i];
        if (match)
            return 1;
    }
    return b.contains(t) ? 2 : 3;
}

// ---- Statements

QString CBrHelp1::likeWord() const
{
    return pg() ? QStringLiteral(" ILike ") : QStringLiteral(" Like ");
}

// Shared by the first and the later stages, so that a looser search cannot bring in rows the
// settings exclude. Each part begins with AND because it follows masterWhere.
QString CBrHelp1::conditions() const
{
    QString c;
    if (!m_showAllMasters)
        c += QStringLiteral(" AND STATUS = ") + num(m_status);
    if (m_naType == 1)
        c += QStringLiteral(" AND NAMEORALIAS = 1");
    else if (m_naType == 2)
        c += QStringLiteral(" AND NAMEORALIAS In (2,4)");
    // The filter takes effect only while the additional information is shown, and it may match
    // anywhere in that column.
    if (m_addnInfo && !m_filter.isEmpty())
        c += QStringLiteral(" AND ADDITIONALINFO ") + likeWord() + q(m_many + CheckSpecialChar(m_filter) + m_many);
    return c;
}

// Starts with the bare series code, because each caller's text ends in "MASTERSERIES = ".
QString CBrHelp1::masterWhere() const
{
    return num(m_msCode) + QStringLiteral(" AND RECTYPE = ") + num(m_recType);
}

// Only the TOP form carries the row limit here. PostgreSQL wants it after ORDER BY, so whoever
// completes the statement must append the Fetch First clause.
QString CBrHelp1::head(int n) const
{
    return (pg() ? QStringLiteral("SELECT * FROM HELP1 WHERE MASTERSERIES = ")
                 : QStringLiteral("SELECT TOP %1 * FROM HELP1 WHERE MASTERSERIES = ").arg(n))
           + masterWhere() + conditions();
}

QString CBrHelp1::laterHead(int m) const
{
    return (pg() ? QStringLiteral("Select * From Help1 Where MASTERSERIES = ")
                 : QStringLiteral("Select Top %1 * From Help1 Where MASTERSERIES = ").arg(m))
           + masterWhere() + conditions();
}

Collection<QString> CBrHelp1::FillList(const QString &text, int pageSize, const QString &boundaryIn, bool forward,
                                       bool endOfList)
{
    Collection<QString> lines;
    // Cuts off the balances and buttons that follow the name column in a full list line, as
    // NAMEALIAS is compared with the name.
    const QString boundary = boundaryIn.left(kNameWidth);
    int stage = boundaryStage(boundary, text);
    const QString dir = forward ? QStringLiteral(">") : QStringLiteral("<");
    QString d = blank(boundary) ? QString() : QStringLiteral(" And NameAlias ") + dir + QLatin1Char(' ') + q(boundary);
    QString query = head(pageSize);

    bool laterMayFollow = false;
    bool positionedEmpty = false;
    if (!endOfList && !blank(text)) {
        const QString from = QStringLiteral(" And NameAlias ") + dir + QStringLiteral("= ") + q(text);
        // Type 9 positions the list instead of filtering it: if some name begins with the text,
        // the page runs on from the text's place in the order, past the names that begin with it.
        // If none does, the page stays empty. Position alone decides here, so the stage is set to
        // 0.
        if (m_intelliSenseType == 9) {
            const QString exists = pg()
                ? QStringLiteral("SELECT CODE FROM HELP1 WHERE MASTERSERIES = ") + masterWhere() + conditions()
                      + QStringLiteral(" AND NAMEALIAS  ILike ") + q(CheckSpecialChar(text) + m_many)
                      + QStringLiteral(" Fetch First 1 Row Only")
                : QStringLiteral("SELECT TOP 1 CODE FROM HELP1 WHERE MASTERSERIES = ") + masterWhere() + conditions()
                      + QStringLiteral(" AND NAMEALIAS  Like ") + q(CheckSpecialChar(text) + m_many);
            if (ws().otherServices().RecordExist(exists))
                query += from;
            else
                positionedEmpty = true;
            stage = 0;
        } else {
            // A text that is itself a complete entry also positions the list, and no looser stage
            // follows. Otherwise the names are filtered by prefix and the later stages may fill up
            // the page.
            const QString exact = pg()
                ? QStringLiteral("SELECT CODE FROM HELP1 WHERE MASTERSERIES = ") + masterWhere() + conditions()
                      + QStringLiteral(" AND LOWER(NAMEALIAS) = ") + q(text.toLower()) + QStringLiteral(" Fetch First 1 Row Only")
                : QStringLiteral("SELECT TOP 1 CODE FROM HELP1 WHERE MASTERSERIES = ") + masterWhere() + conditions()
                      + QStringLiteral(" AND NAMEALIAS = ") + q(text);
            if (ws().otherServices().RecordExist(exact)) {
                query += from;
                stage = 0;
            } else {
                query += QStringLiteral(" And NameAlias ") + likeWord() + q(CheckSpecialChar(text) + m_many);
                laterMayFollow = true;
            }
        }
    }
    // Backward pages are read in descending order, so the row limit keeps the names nearest to the
    // boundary. The lines stay in that order, which is why GetPrev can take the first one.
    query += d + QStringLiteral(" ORDER BY NAMEALIAS") + (forward ? QString() : QStringLiteral(" DESC"));
    if (pg())
        query += QStringLiteral(" Fetch First %1 Rows Only").arg(pageSize);

    // A stage above 0 means the prefix names were used up on earlier pages, so this search is
    // skipped and d still holds the boundary for the stage that resumes. Going backward from a
    // text that is only a prefix runs no search at all and returns an empty page.
    if ((forward || !laterMayFollow) && stage == 0 && !positionedEmpty && boundary != lib().GetEndOfListStr()) {
        addRecords(query, lines, pageSize, endOfList);
        // The boundary belonged to the first stage; the later stages start from their own beginning.
        d.clear();
    }

    if (!forward || !laterMayFollow || m_intelliSenseType == 9)
        return lines;
    // Runs one looser search for the rows still missing. Both lines and d are captured by
    // reference, so each call sees what the page holds by then and whether the boundary still
    // applies. The Not IN list keeps a name found by an earlier stage from appearing twice on the
    // page.
    const auto stageQuery = [&](const QString &condition, bool withInList = true) {
        const int m = pageSize - lines.Count();
        QString sql = laterHead(m) + condition;
        if (withInList)
            sql += QStringLiteral(" And NameAlias Not IN ") + inList(lines);
        sql += d + QStringLiteral(" Order By NameAlias");
        if (pg())
            sql += QStringLiteral(" Fetch First %1 Rows Only").arg(m);
        addRecords(sql, lines, m, false);
    };
    const auto room = [&] { return pageSize - lines.Count() > 0; };
    const QString like = QStringLiteral(" And NameAlias like ");

    if (MultiWord(text)) {
        // The boundary stays in force through the word stages.
        if (room())
            stageQuery(like + GetMultiWordQryStr(text, true));
        if (room())
            stageQuery(like + GetMultiWordQryStr(text, false));
        if (room() && m_intelliSenseType == 5) {
            const Collection<QString> crossed = GetCrossMultiWordQryStrCol(text);
            if (!crossed.isEmpty()) {
                QStringList alternatives;
                for (int i = 1; i <= crossed.Count(); ++i)
                    alternatives << QStringLiteral("NameAlias Like ") + crossed.Item(i);
                // The parentheses keep the OR alternatives together; without them AND would bind
                // tighter, and the series and status conditions would apply to the first
                // alternative only. The condition has its own Not IN part, hence the false.
                stageQuery(QStringLiteral(" And (") + alternatives.join(QStringLiteral(" OR "))
                               + QStringLiteral(") And NameAlias Not IN ") + inList(lines),
                           false);
            }
        }
        return lines;
    }

    const QString trimmedText = text.trimmed();
    const QString likeWordStage = pg() ? QStringLiteral(" And NameAlias ILike ") : like;
    // With a single letter this pattern would equal the prefix search. A boundary of stage 2 or 3
    // lies beyond this search, so it is skipped and d is left for the stage the boundary came
    // from; once the search has run, d is cleared so that the next one starts at its beginning.
    if (room() && text.size() > 1 && stage < 2) {
        stageQuery(likeWordStage + LikeQryStrFullSearch(trimmedText, false));
        d.clear();
    }
    // Names beginning with the text are excluded by pattern as well as by the Not IN list, because
    // that list knows only the current page and the prefix names may have been shown on an earlier
    // one.
    if (room() && stage < 3) {
        const QString notLike = pg() ? QStringLiteral(" And NameAlias Not ILike ") : QStringLiteral(" And NameAlias Not Like ");
        stageQuery(likeWordStage + q(m_many + CheckSpecialChar(text) + m_many) + QStringLiteral(" And NameAlias Not IN ")
                       + inList(lines) + notLike + q(CheckSpecialChar(text) + m_many),
                   false);
        d.clear();
    }
    // Reached by texts that MultiWord turned down, such as "ab ". The earlier prefix and contains
    // searches included the space; GetMultiWordQryStr trims it, so these look for "ab%" and then
    // "%ab%".
    if (text.endsWith(QLatin1Char(' ')) && text.size() > 1) {
        if (room()) {
            stageQuery(like + GetMultiWordQryStr(text, true));
            d.clear();
        }
        if (room()) {
            stageQuery(like + GetMultiWordQryStr(text, false));
            d.clear();
        }
    }
    return lines;
}

void CBrHelp1::addRecords(const QString &sql, Collection<QString> &lines, int room, bool endOfList)
{
    // Kept as a member for ValidRecord, which therefore speaks of the latest page statement; the
    // single look-ups use recordsets of their own.
    m_last = ws().otherServices().GetRecordset(sql);
    dao::Recordset &rs = *m_last;
    if (rs.EOF_())
        return;
    if (endOfList)
        lines.Add(lib().GetEndOfListStr());
    // The count covers rows only, so with the end-of-list line a page can hold one line more than
    // room. The row test comes first, as the statement may return fewer rows than asked for.
    for (int added = 0; !rs.EOF_() && added < room; ++added) {
        lines.Add(listLine(rs));
        rs.MoveNext();
    }
}

QString CBrHelp1::listLine(const dao::Recordset &rs)
{
    const QString name = rs.Fields(QStringLiteral("NAMEALIAS")).toText();
    const qint32 code = qint32(rs.Fields(QStringLiteral("CODE")).toLong());
    // Starts with four empty texts, so a master without a button row still gets all three
    // separators and the fields keep their places.
    QStringList buttons(4);
    if (m_addnInfo && m_addnInfoBt) {
        // A row of kind 4 has button texts of its own, found by code and name; the other rows of a
        // master share the one that is not of kind 4.
        const bool furtherAlias = rs.Fields(QStringLiteral("NAMEORALIAS")).toLong() == 4 && !name.isEmpty();
        const QString sql = QStringLiteral("Select * From Help1AddnInfo Where Code = ") + num(code)
                            + (furtherAlias ? QStringLiteral(" And NameAlias = ") + q(name) + QStringLiteral(" And NameOrAlias = 4")
                                            : QStringLiteral(" And NameOrAlias <> 4"));
        dao::RecordsetPtr bt = ws().otherServices().GetRecordset(sql);
        if (!bt->EOF_())
            for (int i = 0; i < 4; ++i)
                buttons[i] = bt->Fields(QStringLiteral("AddnInfoBt%1").arg(i + 1)).toText();
    }
    QString line;
    if (m_addnInfo) {
        // Here the listed masters are the centres, so the row's code is passed on as the centre
        // and the balance is that of the item given to setItemCode.
        if (m_masterType == 11 && ws().company().MCAtItemLevel())
            line = lib().PadRight(name, kNameWidth) + itemBalanceText(code);
        else
            line = lib().PadRight(name, kNameWidth)
                   + addnInfoWithBalances(rs.Fields(QStringLiteral("ADDITIONALINFO")).toText(), code);
    } else {
        line = name;
    }
    if (m_addnInfoBt && !blank(line))
        line += QString(10, QLatin1Char(' ')) + kButtonsMark + buttons.join(kButtonSeparator);
    return line;
}

// A chosen centre, or a user without a branch, takes one balance call with m_mcCode as it stands.
// A branch user with no centre chosen gets the sum over the branch's centres, which is 0 if there
// are none.
double CBrHelp1::itemQuantity(qint32 itemCode, double &second)
{
    auto &masters = requireHost(ws().gMasterServices, "gMasterServices", "CBrHelp1");
    const qint32 branch = ws().gUserProfile.BranchCode;
    if (m_mcCode != 0 || branch == 0)
        return masters.GetItemMCClosingBals(itemCode, m_mcCode, m_balDate, second, m_vchCode);
    double total = 0;
    const Collection<qint32> centres = masters.GetMCCodesForBranch(branch);
    for (int i = 1; i <= centres.Count(); ++i)
        total += masters.GetItemMCClosingBals(itemCode, centres.Item(i), m_balDate, second, m_vchCode);
    return total;
}

QString CBrHelp1::addnInfoWithBalances(QString text, qint32 code)
{
    auto &masters = requireHost(ws().gMasterServices, "gMasterServices", "CBrHelp1");
    host::CCompany &company = ws().company();
    // Writes a right-aligned value over one configured column of the text. A column without width
    // is left out before value is called, so no balance is computed for it.
    const auto fill = [&](qint16 columnCode, const std::function<QString(int width)> &value) {
        qint16 position = 0;
        const int width = ws().otherServices().GetAddnInfoLength(m_mastConfig, columnCode, position);
        if (width <= 0)
            return;
        const int end = position + width + 1;
        // The columns to be overwritten must exist first. With position 10 and width 12, a shorter
        // text is padded to 23 characters and characters 10 to 21 are replaced.
        if (text.size() < end)
            text = lib().PadRight(text, end);
        text.replace(position, width, lib().PadLeft(value(width), width));
    };
    // Types 2 and 6 have balance columns to fill: account balances for 2, item quantities for 6.
    // For other types the text is returned as it came.
    switch (m_mastConfig.tmpMastType) {
    case 2:
        fill(6, [&](int width) {
            double second = 0;
            return lib().FormatNumWithDC(masters.GetAccClosingBals(code, m_balDate, second, m_vchCode), width,
                                         company.CurDecimal(), true, false, true);
        });
        break;
    case 6:
        fill(8, [&](int width) {
            double second = 0;
            return lib().FormatNum(itemQuantity(code, second), width, company.QtyDecimal(), false, true);
        });
        fill(17, [&](int width) {
            double second = 0;
            masters.GetItemMCClosingBals(code, m_mcCode, m_balDate, second, m_vchCode);
            return lib().FormatNum(second, width, company.QtyDecimal(), false, true);
        });
        break;
    default:
        break;
    }
    return text;
}

QString CBrHelp1::itemBalanceText(qint32 mcCode)
{
    // Without a centre or an item there is no balance to ask for, and the line keeps just its
    // padded name.
    if (mcCode == 0 || m_itemCode == 0)
        return QString();
    auto &masters = requireHost(ws().gMasterServices, "gMasterServices", "CBrHelp1");
    double second = 0;
    const double qty = masters.GetItemMCClosingBals(m_itemCode, mcCode, m_balDate, second, m_vchCode);
    return lib().PadLeft(lib().FormatNum(qty, 12, ws().company().QtyDecimal(), false, true), 12) + QLatin1Char(' ')
           + m_itemMainUnit;
}

// ---- Pages

Collection<QString> CBrHelp1::GetList(const QString &textBoxStr, const QString &listBoxStr, bool enableEndOfList)
{
    return FillList(textBoxStr, m_maxElmt, listBoxStr, true, enableEndOfList);
}

Collection<QString> CBrHelp1::GetNextList(const QString &listBoxStr, const QString &textBoxStr)
{
    return FillList(textBoxStr, m_maxElmt, listBoxStr, true, false);
}

// The lines come nearest first, in descending order; a caller that shows them in ascending order
// has to reverse them.
Collection<QString> CBrHelp1::GetPrevList(const QString &listBoxStr, const QString &textBoxStr)
{
    return FillList(textBoxStr, m_maxElmt, listBoxStr, false, false);
}

QString CBrHelp1::GetNext(const QString &listBoxStr, const QString &textBoxStr)
{
    const Collection<QString> one = FillList(textBoxStr, 1, listBoxStr, true, false);
    return one.isEmpty() ? QString() : one.Item(1);
}

QString CBrHelp1::GetPrev(const QString &listBoxStr, const QString &textBoxStr)
{
    const Collection<QString> one = FillList(textBoxStr, 1, listBoxStr, false, false);
    return one.isEmpty() ? QString() : one.Item(1);
}

// ---- Single look-ups

QString CBrHelp1::GetActualValue(const QString &valueSelected, bool &ifItemMultiAlias)
{
    // Turns the picked entry into the value to store. It searches under the same series and status
    // as the list but leaves out the names and aliases filter; an entry that is not found is
    // returned unchanged.
    QString sql = (pg() ? QStringLiteral("SELECT CODE,NAMEORALIAS FROM HELP1 WHERE RECTYPE = ")
                        : QStringLiteral("SELECT TOP 1 CODE,NAMEORALIAS FROM HELP1 WHERE RECTYPE = "))
                  + num(m_recType) + QStringLiteral(" AND NAMEALIAS = ") + q(valueSelected)
                  + QStringLiteral(" AND MasterSeries = ") + num(m_msCode);
    if (!m_showAllMasters)
        sql += QStringLiteral(" AND STATUS = ") + num(m_status);
    if (pg())
        sql += QStringLiteral(" Fetch First 1 Row Only");
    dao::RecordsetPtr rs = ws().otherServices().GetRecordset(sql);
    if (rs->EOF_())
        return valueSelected;
    const qint32 code = qint32(rs->Fields(QStringLiteral("CODE")).toLong());
    const qint64 kind = rs->Fields(QStringLiteral("NAMEORALIAS")).toLong();
    // Set to true for a further alias and otherwise left alone, so the caller must start it as
    // false.
    if (kind == 4)
        ifItemMultiAlias = true;
    auto &masters = requireHost(ws().gMasterServices, "gMasterServices", "CBrHelp1");
    // Asks the host only when the picked text is of the other kind. In alias mode an entry of kind
    // 2 already is the answer; in name mode one of kind 1 is, while kinds 2 and 4 are turned into
    // the master's name.
    if (m_showAliasAsActualValue)
        return kind == 2 ? valueSelected : masters.MasterCode2Alias(code, m_masterType);
    return kind == 1 ? valueSelected : masters.mastercode2name(code);
}

// Tells whether the text is an exact entry. It uses masterWhere and the status but not
// conditions(), so a name hidden by the NAType or by the information filter still counts as
// existing.
bool CBrHelp1::SeekEntry(const QString &text)
{
    if (blank(text))
        return false;
    QString sql = (pg() ? QStringLiteral("Select NameAlias From Help1 Where MASTERSERIES = ")
                        : QStringLiteral("Select Top 1 NameAlias From Help1 Where MASTERSERIES = "))
                  + masterWhere();
    if (!m_showAllMasters)
        sql += QStringLiteral(" AND STATUS = ") + num(m_status);
    sql += QStringLiteral(" AND NAMEALIAS = ") + q(text);
    if (pg())
        sql += QStringLiteral(" Fetch First 1 Row Only");
    return ws().otherServices().RecordExist(sql);
}

bool CBrHelp1::SoftSeek(const QString &textBoxStr)
{
    (void)textBoxStr;
    return true;
}

QString CBrHelp1::GoBottom()
{
    QString sql = QStringLiteral("SELECT TOP 1 NAMEALIAS FROM HELP1 WHERE MASTERSERIES = ") + masterWhere()
                  + QStringLiteral(" ORDER BY NAMEALIAS DESC");
    if (pg()) {
        // The statement is written with TOP in capitals, so the replacement matches only because
        // it ignores case. PostgreSQL gets its limit at the end instead.
        sql.replace(QStringLiteral("SELECT Top 1"), QStringLiteral("SELECT"), Qt::CaseInsensitive);
        sql += QStringLiteral(" Fetch First 1 Row Only");
    }
    dao::RecordsetPtr rs = ws().otherServices().GetRecordset(sql);
    return rs->EOF_() ? QString() : rs->Fields(QStringLiteral("nameAlias")).toText();
}

bool CBrHelp1::ValidRecord()
{
    // False until a page statement has run. addRecords moves on after each row it adds, so the
    // position tested is the one behind the last line shown.
    return m_last && !m_last->BOF() && !m_last->EOF_();
}

} // namespace vendora
