/*
 * Reads, writes and replaces whole files through POSIX calls. replaceFile drives the primitives in
 * order: create the folder, write and flush a temporary file, rename it over the target, flush the
 * folder. Reading checks the file's kind and size before it takes memory for the content. Failures
 * come back as false with a text made from the system's error code, and descriptors sit in an
 * owning wrapper so that early returns close them.
 */
#include "engine/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace {
// The code comes in as a value, so nothing that runs while the text is joined can change which
// error is reported.
std::string reason(const std::string& what, const std::string& path, int code) {
  return what + " " + path + ": " + std::strerror(code);
}

// Has no case for a regular file: readFile asks only after S_ISREG has said no.
std::string kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "of another kind";
}

// Owns one descriptor; a negative one means there is nothing to close. Copying is barred because
// two owners would close the same number twice, the second time perhaps hitting a file opened
// since.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  // Closes now, so that a failing close (a delayed write error) is seen.
  int close() {
    int result = ::close(fd_);
    // Forgotten even when the close failed, or the destructor would close the number again.
    fd_ = -1;
    return result;
  }

 private:
  int fd_;
};
}  // namespace

FileSystem& FileSystem::real() {
  static FileSystem fileSystem;
  return fileSystem;
}

// The content of `bytes` counts only when this returns true: a read error midway leaves the buffer
// at its full size, partly filled.
bool FileSystem::readFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& bytes, bool& missing,
                          std::string& error) {
  missing = false;
  bytes.clear();
  // Looked at before it is opened: opening a FIFO for reading waits for a writer, a device may never end.
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    missing = errno == ENOENT;
    error = reason("cannot open", path, errno);
    return false;
  }
  if (!S_ISREG(info.st_mode)) {
    error = path + " is not a regular file (" + kindOf(info.st_mode) + ")";
    return false;
  }
  // O_NONBLOCK: should it be swapped for a FIFO meanwhile, the open still returns and fstat refuses it.
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0) {
    missing = errno == ENOENT;
    error = reason("cannot open", path, errno);
    return false;
  }
  // Asks the open descriptor, not the path, so kind and size belong to the file that will be read
  // even if the path names another by now.
  if (::fstat(fd.get(), &info) != 0) {
    error = reason("cannot inspect", path, errno);
    return false;
  }
  if (!S_ISREG(info.st_mode)) {
    error = path + " is not a regular file (" + kindOf(info.st_mode) + ")";
    return false;
  }
  // A file of exactly maxBytes passes. The check comes before the resize, so an oversized file
  // costs no memory.
  if (static_cast<uint64_t>(info.st_size) > maxBytes) {
    error = path + " is too large (" + std::to_string(info.st_size) + " bytes)";
    return false;
  }
  bytes.resize(static_cast<size_t>(info.st_size));
  size_t done = 0;
  // One read may bring fewer bytes than asked for: of 10 bytes the first may give 6, and the next
  // then asks for 4 at offset 6. Bytes appended after the size was taken are not read.
  while (done < bytes.size()) {
    ssize_t n = ::read(fd.get(), bytes.data() + done, bytes.size() - done);
    // A signal came before anything was read; try again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = reason("cannot read", path, errno);
      return false;
    }
    if (n == 0) break;  // the file shrank while being read
    done += static_cast<size_t>(n);
  }
  // Cuts off the zeros left at the end when the file shrank.
  bytes.resize(done);
  return true;
}

bool FileSystem::exists(const std::string& path) {
  struct stat info {};
  // lstat does not follow links, so a link whose target is missing still exists here.
  return ::lstat(path.c_str(), &info) == 0;
}

bool FileSystem::createDirectories(const std::string& folder, std::string& error) {
  // folderOf gives an empty name for a path without a slash, meaning the current folder.
  if (folder.empty()) return true;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // The return value of create_directories is false for a folder that was already there, so only
  // the error code tells a failure.
  if (ec) {
    error = "cannot create folder " + folder + ": " + ec.message();
    return false;
  }
  return true;
}

bool FileSystem::writeNewFile(const std::string& path, const uint8_t* data, size_t size, std::string& error) {
  // O_NOFOLLOW: a link planted under the temporary name must not redirect the write elsewhere.
  FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644));
  if (fd.get() < 0) {
    error = reason("cannot create", path, errno);
    return false;
  }
  size_t done = 0;
  while (done < size) {
    ssize_t n = ::write(fd.get(), data + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = reason("cannot write", path, errno);
      return false;
    }
    done += static_cast<size_t>(n);
  }
  // The data must be on the disk before replaceFile renames the file, or a power cut could leave
  // the new name with incomplete content.
  if (::fsync(fd.get()) != 0) {
    error = reason("cannot flush", path, errno);
    return false;
  }
  if (fd.close() != 0) {
    error = reason("cannot close", path, errno);
    return false;
  }
  return true;
}

bool FileSystem::rename(const std::string& from, const std::string& to, std::string& error) {
  if (std::rename(from.c_str(), to.c_str()) != 0) {
    error = reason("cannot rename " + from + " to", to, errno);
    return false;
  }
  return true;
}

bool FileSystem::remove(const std::string& path, std::string& error) {
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
    error = reason("cannot remove", path, errno);
    return false;
  }
  return true;
}

bool FileSystem::syncFolder(const std::string& folder, std::string& error) {
  FileDescriptor fd(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // When the open failed, fsync is not called, so errno is still the open's.
  if (fd.get() < 0 || ::fsync(fd.get()) != 0) {
    error = reason("cannot flush folder", folder, errno);
    return false;
  }
  return true;
}

std::string FileSystem::resolveLinks(const std::string& path) {
  std::string current = path;
  for (int hops = 0; hops < 40; ++hops) {  // a circle of links ends here as the last one read
    struct stat info {};
    // A missing path ends the walk as well, so a link to a file not yet created gives that file's
    // path.
    if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
    // Some file systems report size 0 for a link, hence the 255. The extra byte shows truncation:
    // if readlink fills it too, the target may be longer than what was read.
    std::vector<char> target(static_cast<size_t>(info.st_size > 0 ? info.st_size : 255) + 1);
    ssize_t n = ::readlink(current.c_str(), target.data(), target.size());
    if (n <= 0 || static_cast<size_t>(n) >= target.size()) return current;
    std::string next(target.data(), static_cast<size_t>(n));
    std::string folder = folderOf(current);
    // A relative target counts from the link's own folder: /a/b leading to c.txt gives /a/c.txt,
    // and /b leading to c.txt gives /c.txt.
    current = next[0] == '/' || folder.empty() ? next : (folder == "/" ? "/" : folder + "/") + next;
  }
  return current;
}

// Staying in the same folder lets the rename work within one file system. The name is fixed, so a
// file left by a crash is truncated and reused by the next write.
std::string FileSystem::temporaryPath(const std::string& path) { return path + ".tmp"; }

std::string FileSystem::folderOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return "";
  // "/x" gives "/", "a/b.txt" gives "a".
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Links are not followed here: the rename would replace a link itself, so a caller who wants to
// keep it passes the result of resolveLinks.
bool FileSystem::replaceFile(const std::string& path, const uint8_t* data, size_t size, std::string& error) {
  std::string folder = folderOf(path);
  if (!createDirectories(folder, error)) return false;
  std::string temporary = temporaryPath(path);
  if (!writeNewFile(temporary, data, size, error) || !rename(temporary, path, error)) {
    std::string ignored;
    remove(temporary, ignored);  // leave no half-written file behind; the old file was never touched
    return false;
  }
  // The new file is in place; a failed folder flush only weakens durability across a power cut.
  std::string ignored;
  syncFolder(folder, ignored);
  return true;
}
