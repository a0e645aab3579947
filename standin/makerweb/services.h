#pragma once

namespace vendora::makerweb {

class Server;

// Registers the handlers every server starts with. Each service keeps its codes in a function of its own
// (see README.md); add a new one here.
void installDefaultServices(Server &server);

void installMarketplaceCodes(Server &server);
void installHostProductCodes(Server &server);

} // namespace vendora::makerweb
