#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace vendora::standin {

// The settings of one voucher series that the host's series dialog edits (config rows of record types 6
// and 1).
struct SeriesSettings
{
    qint16 numberingType = 2; // 2 = Manual
    bool billingDetails = false;
    bool transportDetails = false;
    qint16 gstReportBasis = 2;
};

// Answers a test queues for the dialogs of the host application in scripted mode, one queue per kind of
// dialog, taken in the order given. A dialog with no answer queued is left as a user who cancels leaves it.
class HostAppScript
{
public:
    struct NewMaster
    {
        QString name;
        qint16 masterType = 0; // for AddMaster(0), which lets the user choose the type
    };

    void answerOption(int choice) { m_options.append(choice); }
    void answerNewMaster(const QString &name, qint16 masterType = 0) { m_masters.append({name, masterType}); }
    void answerFilterText(const QString &text) { m_filters.append(text); }
    void answerSeriesSettings(const SeriesSettings &settings) { m_series.append(settings); }
    // The new value of the setting ShowCompConfigVAT or ShowCompConfigInventory changes.
    void answerCompanySetting(bool on) { m_settings.append(on); }

    int pendingAnswers() const
    {
        return int(m_options.size() + m_masters.size() + m_filters.size() + m_series.size() + m_settings.size());
    }

    std::optional<int> takeOption() { return take(m_options); }
    std::optional<NewMaster> takeNewMaster() { return take(m_masters); }
    std::optional<QString> takeFilterText() { return take(m_filters); }
    std::optional<SeriesSettings> takeSeriesSettings() { return take(m_series); }
    std::optional<bool> takeCompanySetting() { return take(m_settings); }

private:
    template<typename T>
    static std::optional<T> take(QList<T> &queue)
    {
        if (queue.isEmpty())
            return std::nullopt;
        return queue.takeFirst();
    }

    QList<int> m_options;
    QList<NewMaster> m_masters;
    QList<QString> m_filters;
    QList<SeriesSettings> m_series;
    QList<bool> m_settings;
};

} // namespace vendora::standin
