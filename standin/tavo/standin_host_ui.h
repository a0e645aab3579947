#pragma once

#include "company_core.h"

#include "host/host_ui.h"

#include <QList>
#include <QStringList>

#include <functional>

namespace vendora::standin {

// The signed-in user's profile as record XML, root "UserProfile". It never holds a password.
QString userProfileXml(const HostUser &user);

// The host's message object. Interactive mode shows real message boxes. Scripted mode (tests) shows
// nothing: it records every message and title, and answers each question from a queue of answers the test
// gave beforehand; a question with no answer of its kind queued is a failure: it is recorded in failures()
// and raises, so the test sees it whatever the caller traps.
class StandinHostUI : public host::HostUI
{
public:
    enum class Mode { Interactive, Scripted };

    struct Shown
    {
        QString member; // "ShowSorryMsg", "AskYesNo", ...
        QString text;
        QString title;
    };

    StandinHostUI(CorePtr core, Mode mode);

    Mode mode() const { return m_mode; }
    void setMode(Mode mode) { m_mode = mode; }

    // Scripted answers, taken in the order given.
    void answerYesNo(bool yes) { m_answers.append({Answer::YesNo, yes ? 1 : 0}); }
    void answerOption(int choice) { m_answers.append({Answer::Option, choice}); }
    int pendingAnswers() const { return int(m_answers.size() + m_calculatorValues.size()); }

    // Called with the text of every failure as it happens (tests: ADD_FAILURE), besides the raise.
    void setFailureHandler(std::function<void(const QString &)> handler) { m_onFailure = std::move(handler); }

    const QList<Shown> &shown() const { return m_shown; }
    const QStringList &failures() const { return m_failures; }
    void clearRecords()
    {
        m_shown.clear();
        m_failures.clear();
    }

    QString GetCurrentUserXML() override;
    void ShowSorryMsg(const QString &text, const QString &title = QString()) override;
    void showhappymsg(const QString &text, const QString &title = QString()) override;
    void ShowMsg(const QString &text, const QString &title = QString()) override;
    void FieldInvalidMsg(const QString &text, const QString &title = QStringLiteral("Error !")) override;
    bool AskYesNo(const QString &text, bool flag, bool defaultYes, const QString &title) override;
    int GetOption2(const QString &text, const QString &option1, const QString &option2, const QString &title) override;
    int GetOption3(const QString &text, const QString &o1, const QString &o2, const QString &o3, const QString &title) override;
    int GetOptions(const QString &text, const Collection<QString> &options, const QString &title) override;
    void MsgBox(const QString &text) override;

    // ---- The screens' services.
    // Scripted: the next queued value, 0 when none is queued (the user took nothing); recorded with the
    // form's name as its text.
    double ShowCalculator(QWidget *form) override;
    void answerCalculator(double value) { m_calculatorValues.append(value); }

protected:
    const CorePtr &core() const { return m_core; }

private:
    enum class Answer { YesNo, Option };
    void message(const char *member, const QString &text, const QString &title, int icon);
    int scriptedAnswer(Answer kind, const char *member, const QString &text, const QString &title);
    int chooseOption(const char *member, const QString &text, const QStringList &options, const QString &title);

    CorePtr m_core;
    Mode m_mode;
    QList<std::pair<Answer, int>> m_answers;
    QList<Shown> m_shown;
    QStringList m_failures;
    std::function<void(const QString &)> m_onFailure;
    QList<double> m_calculatorValues;
};

} // namespace vendora::standin
