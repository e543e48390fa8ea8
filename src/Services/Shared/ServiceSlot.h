#pragma once

#include <memory>

namespace Services {

// Holds the implementation of one outside service in use: the desktop one unless a test or a platform build
// installs another. A fresh engine (the process start, each test) gets a fresh desktop one.
template <class Interface, class Desktop>
class ServiceSlot {
public:
    static Interface& Current() { return *Installed(); }
    static std::shared_ptr<Interface> Shared() { return Installed(); }
    // An empty pointer restores a fresh desktop implementation.
    static void SetCurrent(std::shared_ptr<Interface> service) {
        Installed() = service ? std::move(service) : std::make_shared<Desktop>();
    }
    static void Reset() { Installed() = std::make_shared<Desktop>(); }

private:
    static std::shared_ptr<Interface>& Installed() {
        static std::shared_ptr<Interface> service = std::make_shared<Desktop>();
        return service;
    }
};

}  // namespace Services
