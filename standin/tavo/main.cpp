#include "activation.h"
#include "host_window.h"
#include "sample_company.h"
#include "settings.h"

#include "state/service_settings.h"

#include <QApplication>
#include <QCommandLineParser>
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
    parser.process(app);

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
        company = standin::openSampleCompany(kind, prefix, options);
    } catch (const RuntimeError &e) {
        return fail(QStringLiteral("The company \"%1\" could not be opened: %2").arg(prefix, e.description()));
    }
    company->registerProgIds();
    standin::setAddOnLauncher(standin::entryObjectLauncher());

    standin::HostWindow window(*company, services::serviceSettings().MarketplaceServiceAddress);
    window.show();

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
