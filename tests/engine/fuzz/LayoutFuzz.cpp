// A layout file as the layout reader reads it; the loaded tree is attached to the running scene
// and a few frames run over it before it is removed.
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Widget.h"
#include "support/engine/fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::startHeadlessEngine();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string json(reinterpret_cast<const char*>(data), size);
    engine::ui::Widget* root = engine::ui::LayoutReader::loadFromString(json, "fuzz.json");
    if (!root) return 0;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    scene->addChild(root);
    fuzz::stepFrames(3);
    root->removeFromParent();
    fuzz::stepFrames(1);
    return 0;
}
