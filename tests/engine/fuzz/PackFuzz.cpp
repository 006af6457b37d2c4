// A downloaded resource pack as the unzipper unpacks it into a storage folder of its own.
#include <atomic>
#include <string>

#include "engine/net/PackUnzipper.h"
#include "engine/services/FileUtils.h"
#include "support/engine/fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::startHeadlessEngine();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string zip = fuzz::scratchDir() + "pack.zip";
    const std::string storage = fuzz::scratchDir() + "storage/";
    files->writeStringToFile(std::string(reinterpret_cast<const char*>(data), size), zip);
    files->createDirectory(storage);
    const std::atomic<bool> cancel{false};
    std::string error;
    engine::PackUnzipper::unpack(zip, storage, cancel, error);
    files->removeDirectory(storage);
    files->removeFile(zip);
    return 0;
}
