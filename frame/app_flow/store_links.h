// Addresses of the app-store pages the menu and the store buttons open.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mg {
class Engine;
}

namespace frame {

// Percent-encodes a query value: letters, digits and -._~ stay, everything else becomes %XX.
std::string EscapeQueryValue(std::string_view value);

// scheme://host/path?k1=v1&k2=v2 on the store named by the settings "store.scheme" and
// "store.host". A scheme other than http or https, or a host with characters a host cannot
// have, is refused with an error line and the default is used instead.
std::string StoreAddress(mg::Engine& engine, std::string_view path,
                         const std::vector<std::pair<std::string, std::string>>& query);

// The settings the store links read, with their defaults.
namespace store_settings {
inline constexpr const char* kScheme = "store.scheme";
inline constexpr const char* kHost = "store.host";
inline constexpr const char* kMoreGamesPackage = "store.moreGamesPackage";
inline constexpr const char* kRatePackage = "store.ratePackage";
inline constexpr const char* kDeveloperSearch = "store.developerSearch";
inline constexpr const char* kDefaultScheme = "https";
inline constexpr const char* kDefaultHost = "store.example";
inline constexpr const char* kDefaultMoreGamesPackage = "com.Quorvane.Pollivant";
inline constexpr const char* kDefaultRatePackage = "com.quorvane.gablomix";
inline constexpr const char* kDefaultDeveloperSearch = "quorvanestudio";
}  // namespace store_settings

}  // namespace frame
