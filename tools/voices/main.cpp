// Speaks every voice clip of the game's manifests into the voices folder at build time.
//
//   marigold_voices SCENES_DIR OUT_DIR SPEECH_TOOL STAMP
//
// Each sound asset with a "voice" becomes OUT_DIR/<voices::FileName(text, speaker)>; a file that
// is already there is kept, files no manifest names any more are removed. The speech tool gets
// its arguments as a list (never a shell line) and the text through a file, so nothing a
// manifest says can become an option or a command. A voice that cannot be spoken is reported
// and left out (the game plays its tone).
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/sound_files.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

struct Phrase {
  std::string text, speaker;
};

void Collect(const nlohmann::json& doc, std::map<std::string, Phrase>& out) {
  if (!doc.is_object() || !doc.contains("assets") || !doc["assets"].is_array()) return;
  for (const auto& a : doc["assets"]) {
    if (!a.is_object() || a.value("kind", "") != "sound" || !a.contains("voice") || !a["voice"].is_string())
      continue;
    Phrase p{a["voice"].get<std::string>(), ""};
    if (p.text.find_first_not_of(" \t\r\n") == std::string::npos) continue;
    if (a.contains("speaker")) {
      if (!a["speaker"].is_string() || !mg::voices::IsSpeakerName(a["speaker"].get<std::string>())) continue;
      p.speaker = a["speaker"].get<std::string>();
    }
    out.emplace(mg::voices::FileName(p.text, p.speaker), p);
  }
}

// Runs the speech tool; true when it wrote `wav`.
bool Speak(const std::string& tool, const Phrase& p, const fs::path& textFile, const fs::path& wav) {
  {
    std::ofstream t(textFile, std::ios::binary | std::ios::trunc);
    t << p.text << "\n";
    if (!t) return false;
  }
  const std::string speaker = p.speaker.empty() ? mg::voices::kDefaultSpeaker : p.speaker;
  const std::string pitch = std::to_string(mg::voices::kPitch), speed = std::to_string(mg::voices::kSpeed);
  const std::string text = textFile.string(), out = wav.string();
  std::vector<std::string> args = {tool, "-v", speaker, "-p", pitch, "-s", speed, "-f", text, "-w", out};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, tool.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  std::error_code ec;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 && fs::file_size(wav, ec) > 44 && !ec;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: marigold_voices SCENES_DIR OUT_DIR SPEECH_TOOL STAMP\n";
    return 2;
  }
  const fs::path scenes = argv[1], outDir = argv[2], stamp = argv[4];
  const std::string tool = argv[3];
  std::error_code ec;
  fs::create_directories(outDir, ec);
  if (ec) {
    std::cerr << "marigold_voices: cannot make " << outDir << ": " << ec.message() << "\n";
    return 2;
  }
  std::map<std::string, Phrase> phrases;
  for (auto it = fs::recursive_directory_iterator(scenes, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
    std::ifstream in(it->path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (!doc.is_discarded()) Collect(doc, phrases);
  }
  int spoken = 0, failed = 0;
  for (const auto& [name, p] : phrases) {
    const fs::path wav = outDir / name;
    if (fs::file_size(wav, ec) > 44 && !ec) continue;
    const fs::path part = outDir / (name + ".part"), textFile = outDir / (name + ".txt");
    if (Speak(tool, p, textFile, part)) {
      fs::rename(part, wav, ec);
      ++spoken;
    } else {
      std::cerr << "marigold_voices: cannot speak \"" << p.text << "\" (it plays as a tone)\n";
      fs::remove(part, ec);
      ++failed;
    }
    fs::remove(textFile, ec);
  }
  // Recordings no manifest names any more go.
  for (auto& e : fs::directory_iterator(outDir, ec)) {
    const std::string n = e.path().filename().string();
    if (n.rfind("v-", 0) == 0 && !phrases.count(n)) fs::remove(e.path(), ec);
  }
  std::ofstream(stamp) << phrases.size() << " voices\n";
  if (spoken || failed)
    std::cout << "marigold_voices: " << spoken << " spoken, " << phrases.size() - failed << " of "
              << phrases.size() << " ready\n";
  return 0;
}
