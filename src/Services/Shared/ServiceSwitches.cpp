/*
 * Answers how each local service should start and which network the player is attributed to.
 * Values come in two layers, one set by code and one read from a JSON file. Both lookups first see
 * that the file has been read, then try the code layer, the file layer and last a default. The
 * layers sit in one shared state that has no lock of its own.
 */
#include "Services/Shared/ServiceSwitches.h"

#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "Engine/Log.h"
#include "Services/Shared/ServiceLog.h"

namespace Services {
namespace {

// The layers are kept apart so that a value set by code holds whether the file is read before or
// after it.
struct Switches {
    bool bFileRead = false;
    std::map<std::string, ServiceSwitch, std::less<>> FromFile;
    // The outer optional tells whether the file spoke of the network, the inner one is its answer.
    // A null in the file gives a set outer and an empty inner: no attribution, not the default.
    std::optional<std::optional<std::string>> NetworkFromFile;
    std::map<std::string, ServiceSwitch, std::less<>> FromCode;
    std::optional<std::optional<std::string>> NetworkFromCode;
};

Switches& State() {
    static Switches state;
    return state;
}

std::optional<StartMode> ModeOf(const std::string& text) {
    if (text == "normal") return StartMode::Normal;
    if (text == "never") return StartMode::Never;
    if (text == "late") return StartMode::Late;
    if (text == "fail") return StartMode::Fail;
    return std::nullopt;
}

void ReadFileOnce() {
    Switches& s = State();
    if (s.bFileRead) return;
    // Set before the file is opened, so a missing or damaged file is not tried again at every
    // lookup.
    s.bFileRead = true;
    const auto path = ServiceLog::Folder() / ServiceSwitches::FileName;
    std::ifstream in(path, std::ios::binary);
    if (!in) return;
    const std::string where = path.string();
    try {
        const auto json = nlohmann::json::parse(in);
        if (!json.is_object()) throw std::runtime_error("expected an object of services");
        for (const auto& [service, entry] : json.items()) {
            if (!entry.is_object()) {
                Engine::Log::Warning(where + ": " + service + " needs an object; ignored");
                continue;
            }
            ServiceSwitch value;
            if (entry.contains("start")) {
                // The words are matched exactly, so "Late" is turned down like a number would be,
                // and the whole entry is skipped with it.
                const auto mode = entry["start"].is_string() ? ModeOf(entry["start"].get<std::string>()) : std::nullopt;
                if (!mode) {
                    Engine::Log::Warning(where + ": " + service +
                                         ".start must be \"normal\", \"never\", \"late\" or \"fail\"; ignored");
                    continue;
                }
                value.Start = *mode;
            }
            if (entry.contains("seconds")) {
                if (!entry["seconds"].is_number() || entry["seconds"].get<double>() < 0) {
                    Engine::Log::Warning(where + ": " + service + ".seconds must be a number of seconds; ignored");
                    continue;
                }
                value.LateSeconds = entry["seconds"].get<double>();
            }
            if (service == "attribution" && entry.contains("network")) {
                const auto& network = entry["network"];
                if (network.is_null())
                    s.NetworkFromFile = std::optional<std::string>();
                else if (network.is_string())
                    s.NetworkFromFile = network.get<std::string>();
                else
                    Engine::Log::Warning(where + ": " + service + ".network must be a text or null; ignored");
            }
            s.FromFile[service] = value;
        }
    } catch (const std::exception& e) {
        Engine::Log::Warning("The service switches in " + where + " could not be read (" + e.what() +
                             "); every service starts normally");
        // After a throw nothing from the file stays, while values set by code do.
        s.FromFile.clear();
        s.NetworkFromFile.reset();
    }
}

}  // namespace

ServiceSwitch ServiceSwitches::For(std::string_view service) {
    ReadFileOnce();
    const Switches& s = State();
    // The code's value replaces the file's entry whole. If the file says 8 seconds and code sets
    // only a late start, the wait is the default 3.
    if (auto it = s.FromCode.find(service); it != s.FromCode.end()) return it->second;
    if (auto it = s.FromFile.find(service); it != s.FromFile.end()) return it->second;
    return {};
}

void ServiceSwitches::Set(std::string_view service, ServiceSwitch value) {
    State().FromCode[std::string(service)] = value;
}

std::optional<std::string> ServiceSwitches::AttributionNetwork() {
    ReadFileOnce();
    const Switches& s = State();
    if (s.NetworkFromCode) return *s.NetworkFromCode;
    if (s.NetworkFromFile) return *s.NetworkFromFile;
    return std::string(DefaultAttributionNetwork);
}

void ServiceSwitches::SetAttributionNetwork(std::optional<std::string> network) {
    // An empty argument is stored as an answer too, so it overrides a network named in the file.
    State().NetworkFromCode = std::move(network);
}

void ServiceSwitches::Reset() { State() = Switches(); }

}  // namespace Services
