#include "QuillfenTeamKo7/Scripts/Runtime/Integration/GDPRProvider.h"

#include "Engine/StoredSettings.h"

namespace QuillfenTeamKo7 {
namespace {

bool Read(const char* key, int defaultValue) { return Engine::StoredSettings::GetInt(key, defaultValue) == 1; }

void Write(const char* key, bool value) {
    Engine::StoredSettings::SetInt(key, value ? 1 : 0);
    Engine::StoredSettings::Save();
}

}  // namespace

bool GDPRProvider::IsCompleted() { return Read(KeyOfIsCompleted, 0); }
void GDPRProvider::SetIsCompleted(bool value) { Write(KeyOfIsCompleted, value); }
bool GDPRProvider::AdConsentGranted() { return Read(KeyOfAdConsentGranted, 1); }
void GDPRProvider::SetAdConsentGranted(bool value) { Write(KeyOfAdConsentGranted, value); }
bool GDPRProvider::AnalyticsConsentGranted() { return Read(KeyOfAnalyticsConsentGranted, 1); }
void GDPRProvider::SetAnalyticsConsentGranted(bool value) { Write(KeyOfAnalyticsConsentGranted, value); }

}  // namespace QuillfenTeamKo7
