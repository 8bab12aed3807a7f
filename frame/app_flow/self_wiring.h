// Small helpers the app-flow scripts share: the self-wiring of an object's own button, particle
// bursts and store addresses.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ref.h"
#include "platform/script.h"

class SpriteButton;

// Makes the script's own object a button that sends `action` to itself on press-down: attaches a
// SpriteButton when there is none, aims its camera at the main camera, its target at the object
// and its press message at `action`. Returns the button.
SpriteButton* WireOwnButton(mg::SceneObject* self, const std::string& action);

enum class BurstOrder { Template, Top };  // Top: the clone's drawing goes to draw order 100

// Clones a particle template at an object's world position with no rotation. Does nothing (and
// returns nullptr) when the template is not set or gone; `at` is required.
mg::SceneObject* Burst(const mg::Ref<mg::SceneObject>& templ, const mg::SceneObject* at,
                       BurstOrder order);

// One marker per object: a clone of `templ` at the object's world position, with no rotation;
// none where the object or the template is not set.
std::vector<mg::Ref<mg::SceneObject>> PlaceMarkers(
    const std::vector<mg::Ref<mg::SceneObject>>& objects, const mg::Ref<mg::SceneObject>& templ);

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
