#pragma once
// Whole-file access to the device's data folder. The primitives are virtual so that tests can make one of them
// fail (a full disk, a crash halfway through a write); replaceFile builds the crash-safe write on top of them.
// Every call reports failure through its return value and a one-line reason, never by throwing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // The file system of the machine.
  static FileSystem& real();

  // Reads the whole file. Fails for a missing file (`missing` set), anything but a regular file (a FIFO, a device,
  // a folder: refused without being opened), a file larger than maxBytes, or a read error.
  virtual bool readFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& bytes, bool& missing,
                        std::string& error);
  virtual bool exists(const std::string& path);
  virtual bool createDirectories(const std::string& folder, std::string& error);
  // Creates or truncates the file, writes every byte and flushes it to the disk before closing.
  virtual bool writeNewFile(const std::string& path, const uint8_t* data, size_t size, std::string& error);
  // Renames atomically, replacing `to` if it exists.
  virtual bool rename(const std::string& from, const std::string& to, std::string& error);
  // Removing a file that does not exist succeeds.
  virtual bool remove(const std::string& path, std::string& error);
  // Flushes a folder's entries, so that a rename inside it survives a power cut.
  virtual bool syncFolder(const std::string& folder, std::string& error);
  // The file a symbolic link at `path` leads to (through any chain of links; a missing target too), else `path`.
  virtual std::string resolveLinks(const std::string& path);

  // Replaces `path` with `data` so that a crash or a full disk at any moment leaves either the old file or the
  // new one whole: writes a temporary file beside it, flushes it, then renames it over the old one.
  bool replaceFile(const std::string& path, const uint8_t* data, size_t size, std::string& error);
  // The name of the temporary file replaceFile writes beside `path`.
  static std::string temporaryPath(const std::string& path);
  static std::string folderOf(const std::string& path);
};
