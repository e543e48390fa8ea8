#pragma once

#include "Engine/Platform/Clock.h"

namespace Engine {

// The machine's monotonic clock; sleeping hands the processor back to the system until the time has come.
class SteadyClock : public Clock {
public:
    double Now() override;
    void SleepUntil(double time) override;
};

}  // namespace Engine
