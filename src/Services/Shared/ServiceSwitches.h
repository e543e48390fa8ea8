#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Services {

// How a local service starts, for tests and for trying failures by hand.
enum class StartMode {
    Normal,  // starts on the next frame
    Never,   // never reports that it started
    Late,    // starts after `LateSeconds` of real (unscaled) time
    Fail,    // reports a failed start
};

struct ServiceSwitch {
    StartMode Start = StartMode::Normal;
    double LateSeconds = 3.0;
};

// The switches of the local services. Code sets them (tests); a player sets them in "services/switches.json" of
// the data folder, read once per run on first use:
//     {"ad-mediation": {"start": "late", "seconds": 8},
//      "social": {"start": "never"},
//      "mobile-analytics": {"start": "fail"},
//      "attribution": {"network": null}}
// Services: "ad-mediation", "game-analytics", "mobile-analytics", "attribution", "social"; "start" is "normal",
// "never", "late" or "fail". The attribution's "network" is the network the player was attributed to, or null
// for no attribution. What code sets wins over the file. A damaged file is logged and ignored.
class ServiceSwitches {
public:
    static constexpr std::string_view FileName = "switches.json";
    static constexpr std::string_view DefaultAttributionNetwork = "Organic";

    static ServiceSwitch For(std::string_view service);
    static void Set(std::string_view service, ServiceSwitch value);

    // The attributed network; empty when the player has no attribution.
    static std::optional<std::string> AttributionNetwork();
    static void SetAttributionNetwork(std::optional<std::string> network);

    // Forgets what code set and what the file said (the file is read again on next use).
    static void Reset();
};

}  // namespace Services
