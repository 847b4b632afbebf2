/*
 * Holds each file as a byte vector under its exact path string, so the inherited replaceFile runs
 * on it unchanged. Folders are not modelled, and "a/b" and "a//b" are two files.
 */
#include "engine/file_system_memory.h"

bool MemoryFileSystem::readFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& bytes, bool& missing,
                                std::string& error) {
  bytes.clear();
  auto it = files_.find(path);
  missing = it == files_.end();
  if (missing) {
    error = "cannot open " + path + ": No such file or directory";
    return false;
  }
  if (it->second.size() > maxBytes) {
    error = path + " is larger than " + std::to_string(maxBytes) + " bytes";
    return false;
  }
  bytes = it->second;
  return true;
}

bool MemoryFileSystem::writeNewFile(const std::string& path, const uint8_t* data, size_t size, std::string&) {
  files_[path].assign(data, data + size);
  return true;
}

bool MemoryFileSystem::rename(const std::string& from, const std::string& to, std::string& error) {
  // Must return early: moving the entry onto itself and then erasing it would lose the file.
  if (from == to) return exists(from);
  auto it = files_.find(from);
  if (it == files_.end()) {
    error = "cannot rename " + from + ": No such file or directory";
    return false;
  }
  // Inserting into a map leaves `it` valid.
  files_[to] = std::move(it->second);
  files_.erase(from);
  return true;
}

bool MemoryFileSystem::remove(const std::string& path, std::string&) {
  files_.erase(path);
  return true;
}
