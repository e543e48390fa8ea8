/*
 * Maps the logger's level numbers to engine log calls; any number other than 0 and 1 becomes an
 * error.
 */
#include "QuillfenKit/Scripts/Log.h"

#include "Engine/Log.h"

void Log::Write(int level, const std::string& line) {
    switch (level) {
        case 0:
            Engine::Log::Info(line);
            break;
        case 1:
            Engine::Log::Warning(line);
            break;
        default:
            Engine::Log::Error(line);
            break;
    }
}
