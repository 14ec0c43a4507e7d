#pragma once
// The game's fixed configuration: its package id and the web addresses the menu opens. Only
// these addresses are ever opened.
#include <string>

class GameConstants {
 public:
  static constexpr const char* kProductName = "Faunaria";
  static constexpr const char* kPackageId = "com.faunaria.vrgame";
  // The app store's page for an app, followed by the package id.
  static constexpr const char* kStoreAppPage = "https://play.google.com/store/apps/details?id=";
  static constexpr const char* kFacebookPage = "https://www.facebook.com/FaunariaGame";
  static constexpr const char* kInstagramPage = "https://www.instagram.com/faunariagame";
  static constexpr const char* kPrivacyPolicyPage = "https://faunaria.example.com/privacy-policy";

  static std::string StorePage() { return std::string(kStoreAppPage) + kPackageId; }
};
