// The file commands' files on Windows. A path is admitted twice: as written, made absolute by
// the system's rules, it must lie where no deny pattern reaches, and the file that is opened must
// be admitted by its final path (links, junctions and 8.3 names resolved). Folders, devices,
// pipes and streams are never read or written.
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <utility>
#include <vector>

#include "host/platform/files.h"
#include "host/platform/win32/system_error.h"
#include "host/platform/win32/wide_text.h"
#include "host/platform/win32/win32_paths.h"

namespace varnello::platform {
namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// An open handle, closed when its owner goes.
class Handle {
 public:
  explicit Handle(HANDLE handle = INVALID_HANDLE_VALUE) : handle_(handle) {}
  Handle(Handle&& other) noexcept : handle_(std::exchange(other.handle_, INVALID_HANDLE_VALUE)) {}
  Handle& operator=(Handle&& other) noexcept {
    std::swap(handle_, other.handle_);
    return *this;
  }
  ~Handle() {
    if (open()) CloseHandle(handle_);
  }
  bool open() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

FileError forbidden() {
  return {FileError::Kind::Forbidden, ""};
}
FileError failed(FileError::Kind kind, DWORD code) {
  return {kind, system_error_text(code)};
}
FileError not_regular() {
  return {FileError::Kind::Open, std::string(kNotRegular)};
}

// Where the request points, before anything is opened: its full path, admitted as written.
struct Target {
  std::wstring full;
  std::string written;  // in comparable form
};

std::variant<Target, FileError> target_of(const std::string& path, const PathGate& gate) {
  std::optional<std::wstring> full = full_path(widen(path));
  if (!full) return forbidden();
  if (!names_a_file(*full)) return not_regular();
  std::string written = comparable_form(*full);
  if (gate.denies(written) || !gate.admits(comparable_path(path))) return forbidden();
  return Target{std::move(*full), std::move(written)};
}

// An opened regular file, admitted by its final path.
struct Opened {
  Handle file;
  std::wstring final;  // with the \\?\ prefix
  std::uint64_t size;
};

std::variant<Opened, FileError> admitted_file(Handle file, const PathGate& gate) {
  if (GetFileType(file.get()) != FILE_TYPE_DISK) return not_regular();
  BY_HANDLE_FILE_INFORMATION information{};
  if (!GetFileInformationByHandle(file.get(), &information)) {
    return failed(FileError::Kind::Open, GetLastError());
  }
  if (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return not_regular();
  std::optional<std::wstring> final = final_path_of(file.get());
  if (!final || !gate.admits(comparable_form(*final))) return forbidden();
  const std::uint64_t size =
      (std::uint64_t{information.nFileSizeHigh} << 32) | information.nFileSizeLow;
  return Opened{std::move(file), std::move(*final), size};
}

// Opens the file that exists at `full`; links are followed, and the file they end at admitted.
// `absent` tells a missing file from other failures.
std::variant<Opened, FileError> open_existing(const std::wstring& full, const PathGate& gate,
                                              bool* absent = nullptr) {
  // Backup semantics open a folder too, so that it is refused as such.
  Handle file(CreateFileW(full.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                          FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!file.open()) {
    const DWORD error = GetLastError();
    if (absent) *absent = error == ERROR_FILE_NOT_FOUND;
    return failed(FileError::Kind::Open, error);
  }
  return admitted_file(std::move(file), gate);
}

// Up to `size` bytes, the size when the file was opened, so that a file that grows meanwhile
// still ends.
std::variant<std::string, FileError> read_to_end(HANDLE file, std::uint64_t size) {
  std::string bytes(static_cast<std::size_t>(size), '\0');
  std::size_t done = 0;
  while (done < size) {
    const DWORD ask = static_cast<DWORD>(std::min<std::uint64_t>(size - done, 1u << 30));
    DWORD got = 0;
    if (!ReadFile(file, bytes.data() + done, ask, &got, nullptr)) {
      return failed(FileError::Kind::Read, GetLastError());
    }
    if (got == 0) break;
    done += got;
  }
  bytes.resize(done);
  return bytes;
}

// A new file beside `place`, which goes again unless it is put in place.
class NewFile {
 public:
  NewFile(Handle file, std::wstring path) : file_(std::move(file)), path_(std::move(path)) {}
  NewFile(NewFile&&) = default;
  ~NewFile() {
    if (!file_.open()) return;
    FILE_DISPOSITION_INFO remove{TRUE};
    SetFileInformationByHandle(file_.get(), FileDispositionInfo, &remove, sizeof remove);
  }
  HANDLE get() const { return file_.get(); }
  const std::wstring& path() const { return path_; }

  // Renames it to `destination`, a full path; an existing file of the name is replaced unless
  // `keepExisting`.
  bool put_in_place(const std::wstring& destination, bool keepExisting) {
    std::vector<unsigned char> buffer(sizeof(FILE_RENAME_INFO) +
                                      destination.size() * sizeof(wchar_t));
    auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    rename->ReplaceIfExists = keepExisting ? FALSE : TRUE;
    rename->RootDirectory = nullptr;
    rename->FileNameLength = static_cast<DWORD>(destination.size() * sizeof(wchar_t));
    std::copy(destination.begin(), destination.end(), rename->FileName);
    if (!SetFileInformationByHandle(file_.get(), FileRenameInfo, rename,
                                    static_cast<DWORD>(buffer.size()))) {
      return false;
    }
    file_ = Handle();
    return true;
  }

 private:
  Handle file_;
  std::wstring path_;
};

bool write_all(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD ask = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
    DWORD written = 0;
    if (!WriteFile(file, bytes.data(), ask, &written, nullptr) || written == 0) return false;
    bytes.remove_prefix(written);
  }
  return true;
}

// Makes a file of a name of its own in `folder` (a final path), which no deny pattern reaches
// and which lies in that folder when it is made.
std::variant<NewFile, FileError> new_file_in(const std::wstring& folder, const std::wstring& name,
                                             DWORD attributes, const PathGate& gate) {
  static std::atomic<unsigned> made{0};
  for (int attempt = 0; attempt < 16; ++attempt) {
    const std::wstring own = L"." + name + L"." + std::to_wstring(GetCurrentProcessId()) + L"-" +
                             std::to_wstring(++made) + L".new";
    const std::wstring path = folder + L"\\" + own;
    if (gate.denies(comparable_form(path))) return forbidden();
    Handle file(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr,
                            CREATE_NEW, attributes, nullptr));
    if (!file.open()) {
      const DWORD error = GetLastError();
      if (error == ERROR_FILE_EXISTS) continue;
      return failed(FileError::Kind::Open, error);
    }
    NewFile made_file(std::move(file), path);
    std::optional<std::wstring> final = final_path_of(made_file.get());
    if (!final || comparable_form(split_last(*final).folder) != comparable_form(folder)) {
      return forbidden();
    }
    return made_file;
  }
  return failed(FileError::Kind::Open, ERROR_FILE_EXISTS);
}

}  // namespace

std::optional<FileError> replace_admitted(const std::string& path, const Replacement& with,
                                          const PathGate& gate) {
  std::variant<Target, FileError> target = target_of(path, gate);
  if (auto* error = std::get_if<FileError>(&target)) return *error;
  const std::wstring& full = std::get<Target>(target).full;
  // The file as it is now, if there is one: the place to replace is where its links end.
  std::optional<Opened> old;
  bool absent = false;
  std::variant<Opened, FileError> opened = open_existing(full, gate, &absent);
  if (auto* file = std::get_if<Opened>(&opened)) {
    if (with.mustBeNew) return failed(FileError::Kind::Open, ERROR_FILE_EXISTS);
    old = std::move(*file);
  } else if (!absent || !with.mayCreate) {
    return std::get<FileError>(opened);
  }
  // The folder stays open, unshared for deleting, until the new file is in it: while it is, it
  // cannot be renamed, removed or swapped for a link, so the path to it stays the one admitted.
  const SplitPath place = split_last(old ? old->final : full);
  Handle folder(CreateFileW(place.folder.c_str(), FILE_LIST_DIRECTORY,
                            FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                            FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!folder.open()) return failed(FileError::Kind::Open, GetLastError());
  std::optional<std::wstring> folderPath = final_path_of(folder.get());
  const std::wstring destination = folderPath.value_or(L"") + L"\\" + place.name;
  if (!folderPath || !gate.admits(comparable_form(destination))) return forbidden();
  BY_HANDLE_FILE_INFORMATION information{};
  const DWORD attributes =
      old && GetFileInformationByHandle(old->file.get(), &information)
          ? information.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)
          : 0;
  std::variant<NewFile, FileError> made =
      new_file_in(*folderPath, place.name, attributes ? attributes : FILE_ATTRIBUTE_NORMAL, gate);
  if (auto* error = std::get_if<FileError>(&made)) return *error;
  NewFile& fresh = std::get<NewFile>(made);
  if (with.append && old) {
    std::variant<std::string, FileError> content = read_to_end(old->file.get(), old->size);
    if (auto* error = std::get_if<FileError>(&content)) return *error;
    if (!write_all(fresh.get(), std::get<std::string>(content))) {
      return failed(FileError::Kind::Write, GetLastError());
    }
  }
  if (!write_all(fresh.get(), with.bytes) || !FlushFileBuffers(fresh.get())) {
    return failed(FileError::Kind::Write, GetLastError());
  }
  // The old file's handle goes first: a file held open cannot be renamed over.
  old.reset();
  if (!fresh.put_in_place(destination, with.mustBeNew)) {
    const DWORD error = GetLastError();
    const bool exists = error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS;
    return failed(exists ? FileError::Kind::Open : FileError::Kind::Write, error);
  }
  return std::nullopt;
}

std::variant<std::string, FileError> read_admitted(const std::string& path, const PathGate& gate,
                                                   std::uint64_t most) {
  std::variant<Target, FileError> target = target_of(path, gate);
  if (auto* error = std::get_if<FileError>(&target)) return *error;
  std::variant<Opened, FileError> opened = open_existing(std::get<Target>(target).full, gate);
  if (auto* error = std::get_if<FileError>(&opened)) return *error;
  Opened& file = std::get<Opened>(opened);
  if (file.size > most) return FileError{FileError::Kind::TooLarge, ""};
  return read_to_end(file.file.get(), file.size);
}

}  // namespace varnello::platform
