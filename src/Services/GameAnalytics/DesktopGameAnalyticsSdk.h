#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>

#include "Engine/Async/Cancellation.h"
#include "Services/GameAnalytics/IGameAnalyticsSdk.h"
#include "Services/Shared/ServiceLog.h"

namespace Services::GameAnalytics {

// The game analytics a player runs on the desktop: every event, progression and user attribute becomes a line of
// "services/game-analytics.jsonl". Its library is ready on the next frame (or as the "game-analytics" switch
// says). The remote configuration is "services/remote-config.json" in the data folder, an object of texts by key
// ({"abkey": "B", "iStartLevel": "12"}; numbers are taken as their text); without it every value is its default.
// The update callback runs on the frame after the fetch, and again whenever the file changes.
class DesktopGameAnalyticsSdk : public IGameAnalyticsSdk, public std::enable_shared_from_this<DesktopGameAnalyticsSdk> {
public:
    static constexpr std::string_view ServiceName = "game-analytics";
    static constexpr std::string_view RemoteConfigFile = "remote-config.json";
    // How often the file is looked at for changes, in real seconds.
    static constexpr double WatchSeconds = 1.0;

    ~DesktopGameAnalyticsSdk() override;

    void Initialize() override;
    bool IsInitializationFinished() override { return _bFinished; }
    void RequestRemoteConfig(std::function<void()> onUpdated) override;
    std::string GetRemoteValue(const std::string& key, const std::string& defaultValue) override;
    void SetUserAttribute(const std::string& key, const std::string& value) override;

    void CustomEvent(const std::string& name) override;
    void CustomEvent(const std::string& name, const TextParameters& parameters) override;
    void CustomEvent(const std::string& name, const std::string& value) override;
    void CustomEvent(const std::string& name, float value) override;
    void ProgressionEvent(ProgressionStatus status, const std::string& environment, const std::string& stage) override;
    void ProgressionEvent(ProgressionStatus status, const std::string& environment, const std::string& stage,
                          float value) override;
    void ProgressionEvent(ProgressionStatus status, const std::string& environment, const std::string& stage,
                          const std::string& value) override;
    void AdEvent(AdKind kind, const std::string& adProvider, const std::string& adUnitName,
                 const std::string& adLocation, double revenue) override;

    // Reads the file now; runs the update callback when what it holds differs from the last read (or on the
    // first read). Called by the fetch and the watch.
    void Refresh(bool bFirstFetch);

private:
    struct FileStamp {
        std::filesystem::file_time_type Time;
        uintmax_t Size = 0;
        bool bExists = false;
        bool operator==(const FileStamp&) const = default;
    };

    static std::filesystem::path ConfigPath();
    static FileStamp StampOf(const std::filesystem::path& path);
    void Write(const ServiceLog::Line& line) const;

    bool _bStarted = false;
    bool _bFinished = false;
    bool _bWatching = false;
    std::function<void()> _onUpdated;
    std::map<std::string, std::string> _remote;
    std::optional<FileStamp> _stamp;
    Engine::CancellationSource _stop;
};

}  // namespace Services::GameAnalytics
