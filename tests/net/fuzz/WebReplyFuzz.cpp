// The replies of the web services: the web login's token reply and the update check's pack list,
// each handed to the code that reads it as a successful HTTP response.
#include <vector>

#include "data/DataModelOperater.h"
#include "engine/net/HttpResponse.h"
#include "net/login/WebLogin.h"
#include "net/update/UpgradeScene.h"
#include "support/engine/fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::startHeadlessEngine();
    DataModelOperater::getInstance()->initAllDataModel();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input input(data, size);
    const bool update = input.byte() & 1;
    const std::string body = input.rest();
    engine::HttpResponse response("fuzz", true, 200, std::vector<char>(body.begin(), body.end()), "");
    if (update) {
        UpgradeScene* scene = UpgradeScene::create();
        scene->retain();
        scene->PraseJson(body);
        scene->release();
    } else {
        WebLogin::onHttpRequestCompleted(nullptr, &response);
    }
    // Toasts and dialogs the replies raised run their frames and go.
    fuzz::stepFrames(2);
    return 0;
}
