// The desktop host of Blocksplash: stands in for the phone's host application.
#include <cstdio>
#include <string>

#include "HeadlessHost.h"
#include "HostOptions.h"
#include "WindowHost.h"
#include "engine/net/HttpClient.h"
#include "scenes/AppDelegate.h"

int main(int argc, char** argv) {
    std::string error;
    auto options = HostOptions::parse(argc, argv, &error);
    if (!options) {
        std::fprintf(stderr, "blocksplash: %s\n%s", error.c_str(), HostOptions::usage());
        return 2;
    }
    if (options->help) {
        std::fputs(HostOptions::usage(), stdout);
        return 0;
    }
    // The game server, web login and update service of a campaign run only in the test build's
    // blocksplash_campaign; none answers this host.
    if (options->campaign && !options->offline) {
        std::fprintf(stderr, "blocksplash: --campaign runs only with --offline: no game server answers this host\n");
        return 2;
    }
    AppDelegate app;
    const bool window = options->window && !options->headless && !options->autoplayLevel && !options->campaign;
    const int status = window ? WindowHost(*options).run(app) : HeadlessHost(*options).run(app);
    // The HTTP worker must be joined before static objects go away at exit.
    engine::HttpClient::destroyInstance();
    return status;
}
