#include "server.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

// Serves the stand-in maker web services on 127.0.0.1 until interrupted (Ctrl+C or SIGTERM).
// Usage: makerweb [--port N]   (N = 0 or none: an ephemeral port; the address is printed)
int main(int argc, char **argv)
{
    unsigned long port = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--port") == 0 && i + 1 < argc) {
            char *end = nullptr;
            port = std::strtoul(argv[++i], &end, 10);
            if (*end != '\0' || port > 65535) {
                std::fprintf(stderr, "makerweb: not a port: %s\n", argv[i]);
                return 2;
            }
        } else {
            std::fprintf(stderr, "usage: makerweb [--port N]\n");
            return 2;
        }
    }

    // The signals are waited for on this thread; every thread started later inherits the blocked mask.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    vendora::makerweb::Server server;
    try {
        server.start(quint16(port));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::printf("makerweb: serving on %s\n", server.baseUrl().toUtf8().constData());
    std::fflush(stdout);

    int received = 0;
    sigwait(&stopSignals, &received);
    server.stop();
    return 0;
}
