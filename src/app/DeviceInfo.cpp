#include "app/DeviceInfo.h"

#include "engine/host/HostBridge.h"

DeviceInfo* DeviceInfo::getInstance() {
    static DeviceInfo info;
    return &info;
}

std::string DeviceInfo::getDeviceId() {
    engine::HostBridge* bridge = engine::HostBridge::getInstance();
    return bridge ? bridge->getDeviceId() : std::string();
}
