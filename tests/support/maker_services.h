#pragma once

// For tests that link makerweb_standin: the stand-in maker services on a loopback port for as long as the
// object lives, with the add-on's service address pointed at them.

#include "makerweb/account_codes.h"
#include "makerweb/server.h"
#include "state/service_settings.h"
#include "support/test_settings.h"

namespace vendora::test {

class MakerServicesOnLoopback
{
public:
    MakerServicesOnLoopback()
    {
        server.start();
        store = makerweb::installAccountCodes(server);
        settings.set("VENDORA_MAKERSERVICE_ADDRESS", server.serviceUrl(makerweb::Server::MarketplacePath));
        services::reloadServiceSettings();
    }
    ~MakerServicesOnLoopback()
    {
        server.stop();
        settings.restore();
    }
    MakerServicesOnLoopback(const MakerServicesOnLoopback &) = delete;
    MakerServicesOnLoopback &operator=(const MakerServicesOnLoopback &) = delete;

    makerweb::Server server;
    std::shared_ptr<makerweb::AccountStore> store;
    TestSettings settings;
};

} // namespace vendora::test
