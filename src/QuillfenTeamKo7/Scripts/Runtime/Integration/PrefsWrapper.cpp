/*
 * Each getter and setter pair passes straight to the engine's stored settings under one shared
 * key, so nothing is cached here. A getter also fixes what a key with no value reads as: zero for
 * the numbers, an empty string for the install stamps. A caller that changes several values can
 * set them all and then call Save() once.
 */
#include "QuillfenTeamKo7/Scripts/Runtime/Integration/PrefsWrapper.h"

#include "Engine/StoredSettings.h"

namespace Game {

using Engine::StoredSettings;

float PrefsWrapper::GetPlayTime() { return StoredSettings::GetFloat(KeyOfPlayTime, 0.0f); }
void PrefsWrapper::SetPlayTime(float playTime) { StoredSettings::SetFloat(KeyOfPlayTime, playTime); }

int PrefsWrapper::GetTotalPlayCount() { return StoredSettings::GetInt(KeyOfTotalPlayCount, 0); }
void PrefsWrapper::SetTotalPlayCount(int playCount) { StoredSettings::SetInt(KeyOfTotalPlayCount, playCount); }

int PrefsWrapper::GetTotalLevelPlayCount() { return StoredSettings::GetInt(KeyOfTotalLevelPlayCount, 0); }
void PrefsWrapper::SetTotalLevelPlayCount(int playCount) {
    StoredSettings::SetInt(KeyOfTotalLevelPlayCount, playCount);
}

// An empty string means not stamped yet: SDKProvider writes this and the other install stamps only
// while they read back empty, so the fallback must stay empty.
std::string PrefsWrapper::GetInstallVersion() { return StoredSettings::GetString(KeyOfInstallVersion, ""); }
void PrefsWrapper::SetInstallVersion(const std::string& installVersion) {
    StoredSettings::SetString(KeyOfInstallVersion, installVersion);
}

std::string PrefsWrapper::GetInstallTime() { return StoredSettings::GetString(KeyOfInstallTime, ""); }
void PrefsWrapper::SetInstallTime(const std::string& installTime) {
    StoredSettings::SetString(KeyOfInstallTime, installTime);
}

std::string PrefsWrapper::GetInstallLocalTime() { return StoredSettings::GetString(KeyOfInstallLocalTime, ""); }
void PrefsWrapper::SetInstallLocalTime(const std::string& installTime) {
    StoredSettings::SetString(KeyOfInstallLocalTime, installTime);
}

std::string PrefsWrapper::GetInstallDate() { return StoredSettings::GetString(KeyOfInstallDate, ""); }
void PrefsWrapper::SetInstallDate(const std::string& installDate) {
    StoredSettings::SetString(KeyOfInstallDate, installDate);
}

// The fallback 0 marks a first launch, which SDKProvider notices before it stores 1.
int PrefsWrapper::GetStartCount() { return StoredSettings::GetInt(KeyOfStartCount, 0); }
void PrefsWrapper::SetStartCount(int startCount) { StoredSettings::SetInt(KeyOfStartCount, startCount); }

void PrefsWrapper::Save() { StoredSettings::Save(); }

}  // namespace Game
