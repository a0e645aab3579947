#pragma once

#include "controls/browse.h"
#include "platform/dao/dao.h"

#include <QDateTime>

namespace vendora {

// The master lists' source over the host's master index HELP1 (one row per master name and per alias).
// A page for a typed text holds first the names beginning with it (or, for a complete name, the names from
// there on), then, while the page has room, the names the looser stages find: the words in order, the words
// crossed (IntelliSenseType 5), the letters one apart, the text anywhere. Every statement runs through the
// host's query services: for a PostgreSQL company (kind 3) in PostgreSQL's own form, for the others in the
// host's flavour, which the host translates. Typed texts reach SQL only through MakeQueryStr, and the
// wildcards in them are escaped for the kind (CheckSpecialChar), so every name is searched literally.
class CBrHelp1 : public CBrowse
{
public:
    // Reads the company's IntelliSenseType and the database kind (gDBType) of the working state.
    CBrHelp1();

    // ---- CBrowse
    bool SeekEntry(const QString &text) override;
    bool SoftSeek(const QString &textBoxStr) override;
    Collection<QString> GetList(const QString &textBoxStr, const QString &listBoxStr, bool enableEndOfList) override;
    QString GetNext(const QString &listBoxStr, const QString &textBoxStr) override;
    QString GetPrev(const QString &listBoxStr, const QString &textBoxStr) override;
    Collection<QString> GetNextList(const QString &listBoxStr, const QString &textBoxStr) override;
    Collection<QString> GetPrevList(const QString &listBoxStr, const QString &textBoxStr) override;
    QString GoTop() override { return QString(); }
    QString GoBottom() override;
    bool ValidRecord() override;
    qint16 GetMaxElmt() override { return m_maxElmt; }
    QString GetActualValue(const QString &valueSelected, bool &ifItemMultiAlias) override;
    void ShowAddnInfo(bool on) override { m_addnInfo = on; }
    void ShowAddnInfoBt(bool on) override { m_addnInfoBt = on; }
    void Mastertype(qint16 masterType) override { m_masterType = masterType; }
    void SetAddInfoFilter(const QString &filter) override { m_filter = filter; }
    QString GetAddInfoFilter() override { return m_filter; }
    bool AddInfoEnabled() override { return m_addnInfo; }
    void SetNAType(qint16 naType) override { m_naType = naType; }
    qint16 GetRecType() override { return m_recType; }
    udtMastConfig GetMastConfig() override { return m_mastConfig; }
    QVariant CurrentListCol(const Collection<QString> &listCol) override;

    // ---- Settings
    qint16 MaxElmt() const { return m_maxElmt; }
    void setMaxElmt(qint16 n) { m_maxElmt = n; }
    qint16 RecType() const { return m_recType; }
    // Stores the record type; a user tied to a master-series group then sees that group's masters only,
    // when masters of the type are tagged to groups (and ShowAllMastForUser is off).
    void setRecType(qint16 recType);
    qint32 MSCode() const { return m_msCode; }
    void setMSCode(qint32 code) { m_msCode = code; }
    bool ShowAllMasters() const { return m_showAllMasters; }
    // True drops the status condition; False lists the masters of status 0 only.
    void setShowAllMasters(bool on);
    bool ShowAllMastForUser() const { return m_showAllMastForUser; }
    void setShowAllMastForUser(bool on) { m_showAllMastForUser = on; }
    bool ShowAliasAsActualValue() const { return m_showAliasAsActualValue; }
    void setShowAliasAsActualValue(bool on) { m_showAliasAsActualValue = on; }
    bool ShowCurBalAlso() const { return m_showCurBalAlso; }
    void setShowCurBalAlso(bool on) { m_showCurBalAlso = on; }
    QDateTime BalDate() const { return m_balDate; }
    void setBalDate(const QDateTime &date) { m_balDate = date; }
    qint32 MCCode() const { return m_mcCode; }
    void setMCCode(qint32 code) { m_mcCode = code; }
    qint32 ItemCode() const { return m_itemCode; }
    // Also fetches the item's main unit, which material-centre lines show beside the balance.
    void setItemCode(qint32 code);
    qint32 VchCode() const { return m_vchCode; }
    void setVchCode(qint32 code) { m_vchCode = code; }
    // Also sets the names and aliases filter from its NAType.
    void setMastConfig(const udtMastConfig &config);
    qint16 IntelliSenseType() const { return m_intelliSenseType; }

    // ---- The text functions of the statements, for the kind (public for their tests).
    // The text with the kind's LIKE wildcards and escape characters escaped, so that it matches itself.
    QString CheckSpecialChar(const QString &s) const;
    static bool MultiWord(const QString &text);
    QString GetMultiWordQryStr(const QString &text, bool skipInitialWildChar) const;
    QString LikeQryStrFullSearch(const QString &s, bool wildCardBeforeFirstChar) const;
    Collection<QString> GetCrossMultiWordQryStrCol(const QString &text) const;
    // Which search produced the boundary line: 0 the first stage, 1 the looser word or letter pattern, 2
    // contains, 3 none of them.
    static int boundaryStage(const QString &boundary, const QString &text);

private:
    Collection<QString> FillList(const QString &text, int pageSize, const QString &boundary, bool forward, bool endOfList);
    QString conditions() const;
    QString head(int n) const;
    QString laterHead(int m) const;
    QString masterWhere() const;
    QString listLine(const dao::Recordset &rs);
    QString addnInfoWithBalances(QString text, qint32 code);
    QString itemBalanceText(qint32 mcCode);
    double itemQuantity(qint32 itemCode, double &second);
    // Adds up to room rows of the statement to the page; the end-of-list line first when asked and rows came.
    void addRecords(const QString &sql, Collection<QString> &lines, int room, bool endOfList);
    bool pg() const { return m_dbType == 3; }
    QString likeWord() const;

    qint16 m_dbType = 0;
    QChar m_many;
    QChar m_one;
    qint16 m_maxElmt = 0;
    qint16 m_recType = 0;
    qint32 m_msCode = 0;
    bool m_showAllMasters = false;
    qint16 m_status = 0;
    bool m_showAllMastForUser = false;
    bool m_showAliasAsActualValue = false;
    bool m_showCurBalAlso = false;
    QDateTime m_balDate;
    qint32 m_mcCode = 0;
    qint32 m_itemCode = 0;
    qint32 m_vchCode = 0;
    QString m_itemMainUnit;
    udtMastConfig m_mastConfig;
    qint16 m_masterType = 0;
    bool m_addnInfo = false;
    bool m_addnInfoBt = false;
    QString m_filter;
    qint16 m_naType = 0;
    qint16 m_intelliSenseType = 0;
    dao::RecordsetPtr m_last;
};

} // namespace vendora
