#pragma once

#include <string>

#include "base/Singleton.h"

// What the host application knows about the device.
class DeviceInfo : public Singleton<DeviceInfo> {
public:
    // The host's device id; empty when no host bridge is installed or it has none.
    std::string getDeviceId();

private:
    friend class Singleton<DeviceInfo>;
    DeviceInfo() = default;
};
