#pragma once
// The game's authored content: data files under content/. The folder is found beside the program (a packaged
// game), in share/skylanes/content above it (an installed one) or one folder up (build/ in the source tree), unless
// a run names another copy.
// Faults name the file, the field and what is wrong; content never half-loads.
#include <stdexcept>
#include <string>
#include <vector>

class ContentError : public std::runtime_error {
 public:
  ContentError(const std::string& file, const std::string& field, const std::string& problem);
  const std::string& file() const { return file_; }
  const std::string& field() const { return field_; }
  const std::string& problem() const { return problem_; }

 private:
  std::string file_, field_, problem_;
};

namespace content {
// The content folder in use.
const std::string& root();
// Whether `folder` looks like a content folder (it has levels/).
bool isContentFolder(const std::string& folder);
// Uses another content folder (tests with a broken copy, tools).
void setRoot(const std::string& folder);
// The full path of a file given relative to the content folder.
std::string path(const std::string& relative);
bool exists(const std::string& relative);
// Files of a folder (relative to the content folder) ending in `extension`, sorted by name, as relative paths.
std::vector<std::string> list(const std::string& folder, const std::string& extension);
// The whole text of a content file; throws ContentError when it cannot be read.
std::string readText(const std::string& relative);
}  // namespace content
