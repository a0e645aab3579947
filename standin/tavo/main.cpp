#include "activation.h"
#include "demo_company.h"
#include "host_window.h"
#include "sample_company.h"
#include "settings.h"

#include "state/service_settings.h"

#include <QAction>
#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>

using namespace vendora;

namespace {

bool kindFromSetting(const QString &text, dao::Kind &kind)
{
    const QString t = text.trimmed().toLower();
    if (t == u"postgresql" || t == u"postgres" || t == u"3")
        kind = dao::Kind::PostgreSQL;
    else if (t == u"mariadb" || t == u"mysql" || t == u"4")
        kind = dao::Kind::MySQL;
    else
        return false;
    return true;
}

bool yearsFromSetting(const QString &text, QList<qint16> &years)
{
    years.clear();
    for (const QString &part : text.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int year = part.trimmed().toInt(&ok);
        if (!ok || year < 1900 || year > 9999)
            return false;
        years.append(qint16(year));
    }
    std::sort(years.begin(), years.end());
    return !years.isEmpty();
}

int fail(const QString &text)
{
    std::fprintf(stderr, "tavo: %s\n", text.toUtf8().constData());
    if (qEnvironmentVariable("QT_QPA_PLATFORM") != u"offscreen")
        QMessageBox::critical(nullptr, QStringLiteral("Tavo"), text);
    return 1;
}

// --start-add-on with --screenshot: the first window the add-on shows (its home screen, or the message
// or screen of a first-run path) is saved into the file and closed, once the splash is gone; the add-on
// then ends as that window's closing ends it. Nothing shown within a minute is a failure.
class FirstWindowShot
{
public:
    explicit FirstWindowShot(QString file) : m_file(std::move(file))
    {
        m_clock.start();
        QObject::connect(&m_poll, &QTimer::timeout, [this] { look(); });
        m_poll.start(100);
    }
    // 0 when the picture was saved.
    int status() const { return m_saved ? 0 : 1; }

private:
    void look()
    {
        QWidget *w = QApplication::activeModalWidget();
        if (!w || !w->isVisible()) {
            if (m_clock.elapsed() > 60000) {
                std::fprintf(stderr, "tavo: the add-on showed no window within a minute\n");
                m_poll.stop();
            }
            return;
        }
        if (!m_saved) {
            m_saved = w->grab().save(m_file);
            const QString name = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
            std::fprintf(m_saved ? stdout : stderr, "tavo: %s %s (%s)\n", m_saved ? "saved" : "could not save",
                         m_file.toUtf8().constData(), name.toUtf8().constData());
        }
        // This window and whatever the add-on shows after it are closed, so that it ends.
        w->close();
    }

    QString m_file;
    QTimer m_poll;
    QElapsedTimer m_clock;
    bool m_saved = false;
};

} // namespace

// The stand-in host program. Opens (creating it on first use) the company its settings name on the server
// the environment names (VENDORA_PG_* or VENDORA_MYSQL_*), and shows its main window, from which the add-on
// is started. Settings: standin::HostSettings (Company/Prefix, Company/Years, Company/User, Server/Kind, ...).
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavo"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("The stand-in host program."));
    parser.addHelpOption();
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                        QStringLiteral("Save a picture of the main window to <file> and quit."),
                                        QStringLiteral("file"));
    parser.addOption(screenshot);
    const QCommandLineOption demo(QStringLiteral("demo"),
                                  QStringLiteral("Make the company afresh as the demo company: registered at the maker "
                                                 "services, an Amazon and a Flipkart account linked and configured, "
                                                 "orders posted in each financial year."));
    parser.addOption(demo);
    const QCommandLineOption firstRun(QStringLiteral("first-run"),
                                      QStringLiteral("Make the company afresh without the add-on's account, for the "
                                                     "first-run paths."));
    parser.addOption(firstRun);
    const QCommandLineOption startAddOn(QStringLiteral("start-add-on"),
                                        QStringLiteral("Start the add-on as Add-ons > Start TAVO Pelan does, once the "
                                                       "window is shown; with --screenshot, the add-on's first window "
                                                       "is saved instead and the program quits."));
    parser.addOption(startAddOn);
    parser.process(app);
    if (parser.isSet(demo) && parser.isSet(firstRun))
        return fail(QStringLiteral("--demo and --first-run cannot be given together."));

    standin::HostSettings settings;
    dao::Kind kind = dao::Kind::PostgreSQL;
    if (!kindFromSetting(settings.text(standin::HostSettings::ServerKind), kind))
        return fail(QStringLiteral("The server kind \"%1\" is not known (postgresql or mariadb).")
                        .arg(settings.text(standin::HostSettings::ServerKind)));
    standin::SampleCompanyOptions options;
    if (!yearsFromSetting(settings.text(standin::HostSettings::CompanyYears), options.years))
        return fail(QStringLiteral("The financial years \"%1\" are not a list of years.")
                        .arg(settings.text(standin::HostSettings::CompanyYears)));
    options.openYear = 0; // the latest
    options.userName = settings.text(standin::HostSettings::CompanyUser);
    options.scripted = false;
    options.settingsPath = settings.path();
    const QString prefix = settings.text(standin::HostSettings::CompanyPrefix);

    std::unique_ptr<standin::SampleCompany> company;
    try {
        // The maker services keep nothing from one start to the next: the demo company is made again for
        // each run, so that the two agree.
        if (parser.isSet(demo) || parser.isSet(firstRun)) {
            dao::ServerAddress address;
            QString missing;
            if (!dao::ServerAddress::fromEnvironment(kind, address, missing))
                return fail(QStringLiteral("The database server is not set up (%1 is missing).").arg(missing));
            standin::dropCompanyDatabases(address, prefix, options.years);
        }
        company = standin::openSampleCompany(kind, prefix, options);
    } catch (const RuntimeError &e) {
        return fail(QStringLiteral("The company \"%1\" could not be opened: %2").arg(prefix, e.description()));
    }
    company->registerProgIds();
    if (parser.isSet(demo)) {
        std::printf("tavo: making the demo company (account, links, configurations, orders of each year)\n");
        std::fflush(stdout);
        try {
            const standin::DemoCompanySeed seed = standin::seedDemoCompany(*company);
            for (auto it = seed.posted.cbegin(); it != seed.posted.cend(); ++it)
                std::printf("tavo: %d orders posted in %s\n", it.value(),
                            standin::HostWindow::financialYearText(it.key()).toUtf8().constData());
        } catch (const RuntimeError &e) {
            return fail(QStringLiteral("The demo company could not be made: %1").arg(e.description()));
        }
    }
    standin::setAddOnLauncher(standin::entryObjectLauncher());

    standin::HostWindow window(*company, services::serviceSettings().MarketplaceServiceAddress);
    window.show();

    if (parser.isSet(startAddOn)) {
        std::unique_ptr<FirstWindowShot> shot;
        if (parser.isSet(screenshot))
            shot = std::make_unique<FirstWindowShot>(parser.value(screenshot));
        QTimer::singleShot(200, &window, [&window, &shot] {
            window.startAddOnAction()->trigger();
            if (shot)
                QApplication::exit(shot->status());
        });
        const int status = app.exec();
        company->unregisterProgIds();
        return status;
    }

    if (parser.isSet(screenshot)) {
        const QString file = parser.value(screenshot);
        QTimer::singleShot(200, &window, [&window, file] {
            const bool saved = window.grab().save(file);
            std::fprintf(saved ? stdout : stderr, "tavo: %s %s\n", saved ? "saved" : "could not save",
                         file.toUtf8().constData());
            QApplication::exit(saved ? 0 : 1);
        });
    }
    const int status = app.exec();
    company->unregisterProgIds();
    return status;
}
