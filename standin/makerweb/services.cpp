#include "services.h"

#include "account_codes.h"
#include "aggregator_codes.h"
#include "linking_codes.h"
#include "server.h"
#include "update_codes.h"

namespace vendora::makerweb {

void installDefaultServices(Server &server)
{
    installMarketplaceCodes(server);
    const auto accounts = installAccountCodes(server);
    installLinkingCodes(server, installAggregatorCodes(server, accounts), accounts);
    installHostProductCodes(server);
    installUpdateCodes(server);
}

void installMarketplaceCodes(Server &server)
{
    // Availability test: the body "T" and nothing else; the client asks with "SC" alone.
    server.registerCode(Server::MarketplacePath, 3028, [](const ServiceRequest &) { return Reply::text("T"); });
}

void installHostProductCodes(Server &server)
{
    // Availability test of the host-product service, same form as the marketplace one.
    server.registerCode(Server::HostProductPath, 15, [](const ServiceRequest &) { return Reply::text("T"); });
}

} // namespace vendora::makerweb
