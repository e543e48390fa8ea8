/*
 * Appends JSON lines to one file per service and reads them back. One lock serialises the writes
 * and guards the set of services whose failure has already been reported.
 */
#include "Services/Shared/ServiceLog.h"

#include <fstream>
#include <mutex>
#include <set>
#include <string>

#include "Engine/Application.h"
#include "Engine/Log.h"

namespace Services {
namespace {

// The mobile-analytics service may write from its worker, so writes take turns.
std::mutex& WriteLock() {
    static std::mutex lock;
    return lock;
}

std::set<std::string>& FailedServices() {
    static std::set<std::string> failed;
    return failed;
}

}  // namespace

std::filesystem::path ServiceLog::Folder() { return Engine::Application::DataDirectory() / "services"; }

std::filesystem::path ServiceLog::FileOf(std::string_view service) {
    return Folder() / (std::string(service) + ".jsonl");
}

void ServiceLog::Append(std::string_view service, const Line& line) {
    // Built with its newline before the lock is taken, which keeps the locked part short.
    const std::string text = line.dump() + "\n";
    std::lock_guard guard(WriteLock());
    // The error is not checked here: a folder that could not be made shows up as a failed stream
    // below.
    std::error_code ec;
    std::filesystem::create_directories(Folder(), ec);
    std::ofstream out(FileOf(service), std::ios::binary | std::ios::app);
    out << text;
    // Flushing brings out buffered write errors before the stream is tested.
    out.flush();
    if (out) return;
    if (FailedServices().insert(std::string(service)).second)
        Engine::Log::Error("Could not write the " + std::string(service) + " service log " + FileOf(service).string());
}

std::vector<ServiceLog::Line> ServiceLog::Read(std::string_view service) {
    std::vector<Line> lines;
    std::ifstream in(FileOf(service), std::ios::binary);
    std::string text;
    // A missing file ends the loop at once; a malformed line makes parse throw.
    while (std::getline(in, text))
        if (!text.empty()) lines.push_back(Line::parse(text));
    return lines;
}

void ServiceLog::Reset() {
    std::lock_guard guard(WriteLock());
    // Forgets only the reported failures, so they can be logged again; the files stay.
    FailedServices().clear();
}

}  // namespace Services
