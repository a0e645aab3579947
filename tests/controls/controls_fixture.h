#pragma once

// The controls' tests without a database: the stand-in's scripted message object and application object
// over a company that is never opened, and the standard colour scheme, as start-up leaves them.

#include "controls/color_schemes.h"
#include "state/working_state.h"
#include "tavo/host_objects.h"
#include "tavo/standin_host_ui.h"

#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>

// Texts in failure messages as text.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace vendora::test {

// The stand-in's application object, which records the keys it is handed; a test may make it take some.
class KeyTakingHostApp : public standin::StandinHostApp
{
public:
    using StandinHostApp::StandinHostApp;

    void GlobalKeyDownHandler(qint16 &keyCode, qint16 &shift, QWidget *form, Collection<QVariant> *extra) override
    {
        StandinHostApp::GlobalKeyDownHandler(keyCode, shift, form, extra);
        if (log)
            log->append(QStringLiteral("host %1 %2").arg(keyCode).arg(shift));
        if (taken.contains(keyCode * 16 + shift))
            keyCode = 0;
    }
    void take(qint16 keyCode, qint16 shift) { taken.insert(keyCode * 16 + shift); }

    QStringList *log = nullptr;
    QSet<int> taken;
};

class ControlsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        resetWorkingState();
        core = std::make_shared<standin::CompanyCore>(dao::ServerAddress{}, QStringLiteral("controls"), QList<qint16>{2024}, 2024);
        core->scripted = true;
        ui = std::make_shared<standin::StandinHostUI>(core, standin::StandinHostUI::Mode::Scripted);
        ui->setFailureHandler([](const QString &failure) { ADD_FAILURE() << failure.toStdString(); });
        app = std::make_shared<KeyTakingHostApp>(core);
        ws().gHostUI = ui;
        ws().gHostApp = app;
        ws().gColorComponents = std::make_shared<udtColorComponents>(ColorSchemes::GetDefaultColorComponents());
        ColorSchemes::SetSchemeFonts();
    }

    void TearDown() override
    {
        EXPECT_EQ(ui->pendingAnswers(), 0) << "answers were queued for questions never asked";
        resetWorkingState();
    }

    // The messages shown, as "member: text".
    QStringList shown() const
    {
        QStringList out;
        for (const auto &m : ui->shown())
            out << m.member + QStringLiteral(": ") + m.text;
        return out;
    }

    std::shared_ptr<standin::CompanyCore> core;
    std::shared_ptr<standin::StandinHostUI> ui;
    std::shared_ptr<KeyTakingHostApp> app;
};

} // namespace vendora::test
