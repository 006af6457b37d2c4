#pragma once

#include <string>

// What the host application knows about the device.
class DeviceInfo {
public:
    static DeviceInfo* getInstance();
    // The host's device id; empty when no host bridge is installed or it has none.
    std::string getDeviceId();

private:
    DeviceInfo() = default;
};
