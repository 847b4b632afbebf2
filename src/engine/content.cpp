/*
 * Finds the content folder and reads files named relative to it. The first call to root() searches
 * for the folder and keeps the answer in a function-local static, which setRoot overwrites; path,
 * exists, list and readText all resolve through it. A missing folder is no error by itself: list
 * returns nothing, while readText throws.
 */
#include "engine/content.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

ContentError::ContentError(const std::string& file, const std::string& field, const std::string& problem)
    : std::runtime_error(file + (field.empty() ? "" : ": " + field) + ": " + problem),
      file_(file), field_(field), problem_(problem) {}

namespace content {
namespace {
std::string& rootFolder() {
  static std::string folder;
  return folder;
}

std::string findRoot() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return "content";  // no way to find the program: the working folder's
  fs::path dir = exe.parent_path();
  // The first match wins. For a program at /opt/game/bin/skylanes the order is
  // /opt/game/bin/content, /opt/game/share/skylanes/content, /opt/game/content, /opt/content.
  for (fs::path p : {dir / "content", dir.parent_path() / "share" / "skylanes" / "content", dir.parent_path() / "content",
                     dir.parent_path().parent_path() / "content"})
    if (isContentFolder(p.string())) return p.string();
  return (dir / "content").string();  // missing: the errors name where it was looked for
}
}  // namespace

bool isContentFolder(const std::string& folder) {
  std::error_code ec;
  return fs::is_directory(fs::path(folder) / "levels", ec);
}

const std::string& root() {
  // Empty stands for "not searched yet", so setting an empty root makes the next call search
  // again.
  if (rootFolder().empty()) rootFolder() = findRoot();
  return rootFolder();
}

void setRoot(const std::string& folder) { rootFolder() = folder; }

std::string path(const std::string& relative) { return (fs::path(root()) / relative).string(); }

bool exists(const std::string& relative) {
  std::error_code ec;
  return fs::exists(path(relative), ec);
}

std::vector<std::string> list(const std::string& folder, const std::string& extension) {
  std::vector<std::string> out;
  std::error_code ec;
  fs::path base = fs::path(root()) / folder;
  if (!fs::is_directory(base, ec)) return out;
  for (const auto& entry : fs::directory_iterator(base, ec)) {
    if (!entry.is_regular_file()) continue;
    std::string name = entry.path().filename().string();
    // The size test comes first because the subtraction would wrap round for a name shorter than
    // the extension.
    if (name.size() >= extension.size() && name.compare(name.size() - extension.size(), extension.size(), extension) == 0)
      out.push_back((fs::path(folder) / name).string());
  }
  // Directory iteration has no specified order; sorting makes the result the same on every
  // machine.
  std::sort(out.begin(), out.end());
  return out;
}

std::string readText(const std::string& relative) {
  // Anything but a regular file could never end (a FIFO waits for a writer) or reads as nothing (a folder).
  std::error_code ec;
  fs::file_status status = fs::status(path(relative), ec);
  // A missing file passes this test and is reported by the failed open below.
  if (!ec && fs::exists(status) && !fs::is_regular_file(status))
    throw ContentError(relative, "", "is not a regular file");
  std::ifstream file(path(relative), std::ios::binary);
  if (!file) throw ContentError(relative, "", "cannot be read");
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}
}  // namespace content
