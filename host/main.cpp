// The desktop host of Blocksplash: stands in for the phone's host application.
#include <cstdio>
#include <string>

#include "app/AppDelegate.h"
#include "HeadlessHost.h"
#include "HostOptions.h"

int main(int argc, char** argv) {
    std::string error;
    auto options = HostOptions::parse(argc, argv, &error);
    if (!options) {
        std::fprintf(stderr, "blocksplash: %s\n%s", error.c_str(), HostOptions::usage());
        return 2;
    }
    AppDelegate app;
    return HeadlessHost(*options).run(app);
}
