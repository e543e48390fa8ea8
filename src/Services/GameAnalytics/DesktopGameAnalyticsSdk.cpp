/*
 * Logs analytics calls as JSON lines and serves remote values from a local file.
 * RequestRemoteConfig queues a first Refresh for the next frame and starts one watch loop, which
 * calls Refresh again after each wait. Refresh checks the file's stamp, parses the text, swaps the
 * values GetRemoteValue reads and runs the update callback. Queued work and the watch hold weak
 * pointers, so the object must be owned by a shared_ptr for them to reach it.
 */
#include "Services/GameAnalytics/DesktopGameAnalyticsSdk.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "Engine/Async/Task.h"
#include "Engine/Async/Wait.h"
#include "Engine/Log.h"
#include "Services/Shared/MainThreadQueue.h"
#include "Services/Shared/ServiceSwitches.h"

namespace Services::GameAnalytics {
namespace {

using Line = ServiceLog::Line;

// The strong pointer lives only for one pass of the loop, so the watch does not keep the object
// alive while it waits.
Engine::Task<void> Watch(std::weak_ptr<DesktopGameAnalyticsSdk> self, Engine::CancellationToken stop) {
    for (;;) {
        co_await Engine::Wait::DelayUnscaled(DesktopGameAnalyticsSdk::WatchSeconds, stop);
        auto sdk = self.lock();
        if (!sdk) co_return;
        sdk->Refresh(false);
    }
}

// Texts by key; numbers and booleans as their JSON text. Throws on a file that is not such an object.
std::map<std::string, std::string> ParseConfig(const std::string& text) {
    const auto json = nlohmann::json::parse(text);
    if (!json.is_object()) throw std::runtime_error("expected an object of texts by key");
    std::map<std::string, std::string> values;
    for (const auto& [key, value] : json.items()) {
        // {"a": 12, "b": true, "c": null} gives a="12" and b="true"; c is skipped with a warning
        // and the other keys still count.
        if (value.is_string())
            values[key] = value.get<std::string>();
        else if (value.is_number() || value.is_boolean())
            values[key] = value.dump();
        else
            Engine::Log::Warning("Remote configuration: " + key + " is not a text; ignored");
    }
    return values;
}

}  // namespace

// Cancels the watch's wait, so the loop need not sit out the rest of its delay to notice the
// object is gone.
DesktopGameAnalyticsSdk::~DesktopGameAnalyticsSdk() { _stop.Cancel(); }

void DesktopGameAnalyticsSdk::Write(const Line& line) const { ServiceLog::Append(ServiceName, line); }

std::filesystem::path DesktopGameAnalyticsSdk::ConfigPath() { return ServiceLog::Folder() / RemoteConfigFile; }

// The error_code overloads keep a file that vanishes between these checks from throwing. A missing
// file gives the default stamp, so two looks at a missing file compare equal.
DesktopGameAnalyticsSdk::FileStamp DesktopGameAnalyticsSdk::StampOf(const std::filesystem::path& path) {
    std::error_code ec;
    FileStamp stamp;
    stamp.bExists = std::filesystem::is_regular_file(path, ec);
    if (!stamp.bExists) return stamp;
    stamp.Time = std::filesystem::last_write_time(path, ec);
    stamp.Size = std::filesystem::file_size(path, ec);
    return stamp;
}

void DesktopGameAnalyticsSdk::Initialize() {
    Write({{"call", "initialize"}});
    // Later calls are logged but cannot schedule readiness again.
    if (_bStarted) return;
    _bStarted = true;
    const ServiceSwitch sw = ServiceSwitches::For(ServiceName);
    // The finished flag stays false for good, as it does for Fail below.
    if (sw.Start == StartMode::Never) return;
    if (sw.Start == StartMode::Fail) {
        // The library never comes up; the game goes on with the built-in defaults.
        MainThreadQueue::PostFrames(1, [] { Engine::Log::Warning("Game analytics could not start its library"); });
        return;
    }
    std::weak_ptr<DesktopGameAnalyticsSdk> self = weak_from_this();
    auto ready = [self] {
        if (auto sdk = self.lock()) sdk->_bFinished = true;
    };
    if (sw.Start == StartMode::Late)
        MainThreadQueue::PostAfter(sw.LateSeconds, ready);
    else
        MainThreadQueue::PostFrames(1, ready);
}

void DesktopGameAnalyticsSdk::RequestRemoteConfig(std::function<void()> onUpdated) {
    Write({{"call", "request_remote_config"}});
    // Each request replaces the callback and queues a fetch of its own, while the watch is started
    // only once.
    _onUpdated = std::move(onUpdated);
    std::weak_ptr<DesktopGameAnalyticsSdk> self = weak_from_this();
    MainThreadQueue::PostFrames(1, [self] {
        if (auto sdk = self.lock()) sdk->Refresh(true);
    });
    if (!_bWatching) {
        _bWatching = true;
        Watch(self, _stop.Token()).Forget();
    }
}

void DesktopGameAnalyticsSdk::Refresh(bool bFirstFetch) {
    const auto path = ConfigPath();
    const FileStamp stamp = StampOf(path);
    // An unchanged time and size skip the read; a first fetch goes on regardless, so its callback
    // runs even without a file.
    if (!bFirstFetch && _stamp && *_stamp == stamp) return;
    // Stored before the read, so the watch does not read a broken file again until its stamp
    // changes.
    _stamp = stamp;
    std::map<std::string, std::string> values;
    if (stamp.bExists) {
        try {
            std::ifstream in(path, std::ios::binary);
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            values = ParseConfig(text);
        } catch (const std::exception& e) {
            Engine::Log::Warning("The remote configuration in " + path.string() + " could not be read (" + e.what() +
                                 "); the values stay as they were");
            // The watch stops here with the old values; a first fetch goes on with them, so the
            // requester still gets its callback.
            if (!bFirstFetch) return;
            values = _remote;
        }
    }
    // A file saved again with the same values runs no callback. A deleted file leaves values
    // empty, so if _remote held any, the callback runs and the defaults return.
    if (!bFirstFetch && values == _remote) return;
    _remote = std::move(values);
    Write({{"callback", "remote_config_updated"}, {"keys", _remote.size()}});
    // Runs after the swap, so the callback reads the new values through GetRemoteValue.
    if (_onUpdated) _onUpdated();
}

std::string DesktopGameAnalyticsSdk::GetRemoteValue(const std::string& key, const std::string& defaultValue) {
    // A key present with an empty text returns that text, not the default.
    auto it = _remote.find(key);
    return it == _remote.end() ? defaultValue : it->second;
}

void DesktopGameAnalyticsSdk::SetUserAttribute(const std::string& key, const std::string& value) {
    Write({{"user_attribute", key}, {"value", value}});
}

void DesktopGameAnalyticsSdk::CustomEvent(const std::string& name) { Write({{"event", name}}); }

void DesktopGameAnalyticsSdk::CustomEvent(const std::string& name, const TextParameters& parameters) {
    Line params = Line::object();
    for (const auto& [key, value] : parameters) params[key] = value;
    Write({{"event", name}, {"parameters", params}});
}

void DesktopGameAnalyticsSdk::CustomEvent(const std::string& name, const std::string& value) {
    Write({{"event", name}, {"value", value}});
}

// The value goes into the line as a number, unlike the text overload above.
void DesktopGameAnalyticsSdk::CustomEvent(const std::string& name, float value) {
    Write({{"event", name}, {"value", value}});
}

void DesktopGameAnalyticsSdk::ProgressionEvent(ProgressionStatus status, const std::string& environment,
                                               const std::string& stage) {
    Write({{"progression", ProgressionStatusName(status)}, {"environment", environment}, {"stage", stage}});
}

void DesktopGameAnalyticsSdk::ProgressionEvent(ProgressionStatus status, const std::string& environment,
                                               const std::string& stage, float value) {
    Write({{"progression", ProgressionStatusName(status)},
           {"environment", environment},
           {"stage", stage},
           {"value", value}});
}

void DesktopGameAnalyticsSdk::ProgressionEvent(ProgressionStatus status, const std::string& environment,
                                               const std::string& stage, const std::string& value) {
    Write({{"progression", ProgressionStatusName(status)},
           {"environment", environment},
           {"stage", stage},
           {"value", value}});
}

void DesktopGameAnalyticsSdk::AdEvent(AdKind kind, const std::string& adProvider, const std::string& adUnitName,
                                      const std::string& adLocation, double revenue) {
    Write({{"ad_event", AdKindName(kind)},
           {"ad_provider", adProvider},
           {"ad_unit", adUnitName},
           {"ad_location", adLocation},
           {"revenue", revenue}});
}

}  // namespace Services::GameAnalytics
