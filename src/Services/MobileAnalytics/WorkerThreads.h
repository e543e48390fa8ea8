#pragma once

#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Services::MobileAnalytics {

// The worker threads a mobile-analytics service runs its continuations on; joined when it goes away.
class WorkerThreads {
public:
    WorkerThreads() = default;
    WorkerThreads(const WorkerThreads&) = delete;
    WorkerThreads& operator=(const WorkerThreads&) = delete;
    ~WorkerThreads() { JoinAll(); }

    void Run(std::function<void()> work) {
        std::lock_guard guard(_lock);
        _threads.emplace_back(std::move(work));
    }
    // Waits until every worker started so far has finished.
    void JoinAll() {
        std::vector<std::thread> threads;
        {
            std::lock_guard guard(_lock);
            threads.swap(_threads);
        }
        for (auto& t : threads)
            if (t.joinable()) t.join();
    }

private:
    std::mutex _lock;
    std::vector<std::thread> _threads;
};

}  // namespace Services::MobileAnalytics
