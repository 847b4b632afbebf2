#pragma once
// Files kept in memory instead of on the disk: a run that must leave no trace and read nothing of the machine's
// (a new player's save game for the solver's trial runs, replays re-checked anywhere). Starts empty; every write
// succeeds and is seen by later reads of the same run.
#include <map>

#include "engine/file_system.h"

class MemoryFileSystem : public FileSystem {
 public:
  bool readFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& bytes, bool& missing,
                std::string& error) override;
  bool exists(const std::string& path) override { return files_.count(path) > 0; }
  bool createDirectories(const std::string& folder, std::string& error) override { return true; }
  bool writeNewFile(const std::string& path, const uint8_t* data, size_t size, std::string& error) override;
  bool rename(const std::string& from, const std::string& to, std::string& error) override;
  bool remove(const std::string& path, std::string& error) override;
  bool syncFolder(const std::string& folder, std::string& error) override { return true; }
  std::string resolveLinks(const std::string& path) override { return path; }

 private:
  std::map<std::string, std::vector<uint8_t>> files_;
};
