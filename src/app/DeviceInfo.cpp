/*
 * Asks the host bridge afresh on each call and keeps no copy.
 */
#include "app/DeviceInfo.h"

#include "engine/host/HostBridge.h"

std::string DeviceInfo::getDeviceId() {
    engine::HostBridge* bridge = engine::HostBridge::getInstance();
    return bridge ? bridge->getDeviceId() : std::string();
}
