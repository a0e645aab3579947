#pragma once

// For tests that link tavo_standin, makerweb_standin and standin/tavo/activation.cpp: a sample company on each
// server whose add-on can be started as the host's menu starts it (the entry object's launcher), with every
// service address of the add-on pointed at the stand-in maker services on loopback, so that the demo company of
// scripts/run can be made on it (standin::seedDemoCompany).

#include "tavo/activation.h"

#include "makerweb/server.h"
#include "state/service_settings.h"
#include "state/working_state.h"
#include "support/company_fixture.h"
#include "support/test_settings.h"

namespace vendora::test {

class DemoCompanyOnServer : public CompanyOnServer
{
protected:
    // The company's financial years; the last one is open.
    virtual QList<qint16> demoYears() const { return {2024, 2025}; }

    standin::SampleCompanyOptions options() const override
    {
        standin::SampleCompanyOptions o = CompanyOnServer::options();
        o.years = demoYears();
        o.openYear = o.years.last();
        return o;
    }

    void SetUp() override
    {
        using makerweb::Server;
        web.start();
        settings.set("VENDORA_MAKERSERVICE_ADDRESS", web.serviceUrl(Server::MarketplacePath));
        settings.set("VENDORA_UPDATESERVICE_ADDRESS", web.serviceUrl(Server::UpdatePath));
        settings.set("VENDORA_AGGREGATOR_WEBAPPADDRESS", web.baseUrl());
        settings.set("VENDORA_LINKING_OAUTHSUCCESSPAGE", web.baseUrl() + QStringLiteral("/tavoamz.html"));
        settings.set("VENDORA_LINKSHORTENER_ADDRESS", web.baseUrl() + QStringLiteral("/api-create.php"));
        services::reloadServiceSettings();
        CompanyOnServer::SetUp();
        if (HasFatalFailure())
            return;
        co().registerProgIds();
        previousLauncher = standin::setAddOnLauncher(standin::entryObjectLauncher());
    }

    void TearDown() override
    {
        standin::setAddOnLauncher(previousLauncher);
        resetWorkingState();
        CompanyOnServer::TearDown();
        web.stop();
        settings.restore();
    }

    // A screenshot's state with the server's name.
    QString shot(const QString &state) const
    {
        return state + (kind() == dao::Kind::PostgreSQL ? QStringLiteral("-pg") : QStringLiteral("-mysql"));
    }

    makerweb::Server web;
    TestSettings settings;
    standin::AddOnLauncher previousLauncher;
};

} // namespace vendora::test
