/*
 * Builds store page addresses from settings and query pairs. StoreAddress reads scheme and host,
 * puts the default in place of one that fails its check, and joins them with the caller's path and
 * the pairs. Keys and values both pass through EscapeQueryValue, so a separator inside them cannot
 * split the query.
 */
#include "frame/app_flow/store_links.h"

#include "platform/engine.h"

namespace frame {

std::string EscapeQueryValue(std::string_view value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(value.size());
  // Unsigned, so that bytes from 0x80 up stay positive and c >> 4 is a valid index from 0 to 15. A
  // space, 0x20, becomes %20.
  for (unsigned char c : value) {
    bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                c == '-' || c == '.' || c == '_' || c == '~';
    if (keep) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
  return out;
}

namespace {

bool ValidHost(std::string_view host) {
  if (host.empty() || host.size() > 253) return false;
  // An optional port is split off: "shop:8080" gives the name "shop" and the port "8080". With no
  // colon, substr takes the whole string.
  size_t colon = host.find(':');
  std::string_view name = host.substr(0, colon);
  if (name.empty() || name.front() == '-' || name.front() == '.') return false;
  for (char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
          c == '.'))
      return false;
  if (colon == std::string_view::npos) return true;
  std::string_view port = host.substr(colon + 1);
  if (port.empty() || port.size() > 5) return false;
  for (char c : port)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

std::string StoreAddress(mg::Engine& engine, std::string_view path,
                         const std::vector<std::pair<std::string, std::string>>& query) {
  using namespace store_settings;
  std::string scheme = engine.Setting(kScheme, kDefaultScheme);
  if (scheme != "https" && scheme != "http") {
    engine.LogErrorLine("setting store.scheme: '" + scheme + "' is refused; using " +
                        kDefaultScheme);
    scheme = kDefaultScheme;
  }
  std::string host = engine.Setting(kHost, kDefaultHost);
  if (!ValidHost(host)) {
    engine.LogErrorLine("setting store.host: '" + host + "' is refused; using " + kDefaultHost);
    host = kDefaultHost;
  }
  std::string url = scheme + "://" + host;
  // The path goes in unescaped and must bring its own leading slash.
  url.append(path);
  // The first pair is led by a question mark, later ones by an ampersand; an empty query adds
  // neither.
  char sep = '?';
  for (auto& [key, value] : query) {
    url += sep;
    url += EscapeQueryValue(key);
    url += '=';
    url += EscapeQueryValue(value);
    sep = '&';
  }
  return url;
}

}  // namespace frame
