#pragma once
// Plain data of the consent service.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Stored as these numbers.
enum class ConsentStatus : int32_t { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };
const char* ToString(ConsentStatus status);

// Adverts may be requested once consent is obtained or where none is required.
constexpr bool AdsAllowed(ConsentStatus status) {
  return status == ConsentStatus::Obtained || status == ConsentStatus::NotRequired;
}

enum class PrivacyOptionsRequirementStatus { Unknown, NotRequired, Required };

enum class DebugGeography : int32_t { Disabled = 0, EEA = 1, NotEEA = 2 };
const char* ToString(DebugGeography geography);

struct ConsentDebugSettings {
  DebugGeography debugGeography = DebugGeography::Disabled;
  std::vector<std::string> testDeviceHashedIds;
};

struct ConsentRequestParameters {
  bool tagForUnderAgeOfConsent = false;
  ConsentDebugSettings consentDebugSettings;
};

struct FormError {
  enum Code { kInternal = 1, kNetwork = 2, kUnavailable = 3, kAlreadyShowing = 4 };
  int errorCode = kInternal;
  std::string message;
};

// The buttons of the consent and privacy-options forms.
enum class FormChoice { Consent, DoNotConsent, Close };

}  // namespace engine
