#pragma once

#include "records/mast_config.h"
#include "runtime/collection.h"

#include <QString>
#include <QVariant>

namespace vendora {

// The source of a master list's lines (a TavoText of kind 5): one page at a time for a typed text, paging on
// and back from a boundary line, whether a text is a known name, and the master's name for a chosen line.
// CBrHelp1 reads the host's master index; tests give the box doubles of their own.
class CBrowse
{
public:
    virtual ~CBrowse() = default;

    // True when the exact name or alias exists.
    virtual bool SeekEntry(const QString &text) = 0;
    virtual bool SoftSeek(const QString &textBoxStr) = 0;
    // The page for the typed text after the boundary line (blank: from the start); with enableEndOfList the
    // end-of-list line comes first.
    virtual Collection<QString> GetList(const QString &textBoxStr, const QString &listBoxStr, bool enableEndOfList) = 0;
    // The one line after (before) the boundary, "" when there is none.
    virtual QString GetNext(const QString &listBoxStr, const QString &textBoxStr) = 0;
    virtual QString GetPrev(const QString &listBoxStr, const QString &textBoxStr) = 0;
    // The page after the boundary; the page before it, nearest line first.
    virtual Collection<QString> GetNextList(const QString &listBoxStr, const QString &textBoxStr) = 0;
    virtual Collection<QString> GetPrevList(const QString &listBoxStr, const QString &textBoxStr) = 0;
    virtual QString GoTop() = 0;
    // The alphabetically last name or alias.
    virtual QString GoBottom() = 0;
    virtual bool ValidRecord() = 0;
    // Lines per page.
    virtual qint16 GetMaxElmt() = 0;
    // The master's name (or alias) for a chosen line; ifItemMultiAlias becomes True for an item's further
    // alias.
    virtual QString GetActualValue(const QString &valueSelected, bool &ifItemMultiAlias) = 0;
    // Lines with additional information, and with additional-information button texts.
    virtual void ShowAddnInfo(bool on) = 0;
    virtual void ShowAddnInfoBt(bool on) = 0;
    virtual void Mastertype(qint16 masterType) = 0;
    virtual void SetAddInfoFilter(const QString &filter) = 0;
    virtual QString GetAddInfoFilter() = 0;
    virtual bool AddInfoEnabled() = 0;
    // Names and aliases: 0 both, 1 names only, 2 aliases only.
    virtual void SetNAType(qint16 naType) = 0;
    virtual qint16 GetRecType() = 0;
    virtual udtMastConfig GetMastConfig() = 0;
    virtual QVariant CurrentListCol(const Collection<QString> &listCol) = 0;
};

} // namespace vendora
