// The file commands' files on Windows. A path is admitted twice: as written, made absolute by
// the system's rules, it must lie where no deny pattern reaches, and the file that is opened must
// be admitted by its final path (links, junctions and 8.3 names resolved). Folders, devices,
// pipes and streams are never read or written. The file calls are given the extended-length form
// of the admitted path, so that a path of MAX_PATH characters or more is opened as written.
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

#include "host/platform/files.h"
#include "host/platform/place_locks.h"
#include "host/platform/win32/system_error.h"
#include "host/platform/win32/wide_text.h"
#include "host/platform/win32/win32_backups.h"
#include "host/platform/win32/win32_file_identity.h"
#include "host/platform/win32/win32_file_in_place.h"
#include "host/platform/win32/win32_file_security.h"
#include "host/platform/win32/win32_paths.h"
#include "host/platform/win32/win32_temporary_names.h"

namespace varnello::platform {
namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// FileRenameInfoEx, which mingw-w64 declares only for later targets than the program's.
constexpr auto kRenameInfoEx = static_cast<FILE_INFO_BY_HANDLE_CLASS>(22);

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

// Whether a part of `path` is longer than a name may be, or the path is one that the system cannot
// make absolute for its length.
bool too_long(const std::wstring& path) {
  std::size_t part = 0;
  for (wchar_t c : path) {
    part = c == L'\\' || c == L'/' ? 0 : part + 1;
    if (part > kMaxName) return true;
  }
  return path.size() >= MAX_PATH && !full_path(path);
}

Checked<Target, FileError> target_of(const std::string& path, const PathGate& gate) {
  using Result = Checked<Target, FileError>;
  const std::wstring wide = widen(path);
  if (too_long(wide))
    return Result::fail(failed(FileError::Kind::Open, ERROR_FILENAME_EXCED_RANGE));
  std::optional<std::wstring> full = full_path(wide);
  if (!full) return Result::fail(forbidden());
  if (!names_a_file(*full)) return Result::fail(not_regular());
  std::string written = comparable_form(*full);
  if (gate.denies(written) || !gate.admits(comparable_path(path))) return Result::fail(forbidden());
  return Result::ok({std::move(*full), std::move(written)});
}

// An opened regular file, admitted by its final path.
struct Opened {
  Handle file;
  std::wstring final;  // with the \\?\ prefix
  std::uint64_t size;
};

// Why the final path of what `opened` names could not be had: for a path beyond the system's
// length, that; else the file is not admitted.
FileError unresolved(const std::wstring& opened) {
  return opened.size() >= MAX_PATH ? failed(FileError::Kind::Open, ERROR_FILENAME_EXCED_RANGE)
                                   : forbidden();
}

// The file opened at `full`. One to be written must be writable: a read-only one is refused
// before anything is made.
Checked<Opened, FileError> admitted_file(Handle file, const std::wstring& full,
                                         const PathGate& gate, bool write) {
  using Result = Checked<Opened, FileError>;
  if (GetFileType(file.get()) != FILE_TYPE_DISK) return Result::fail(not_regular());
  BY_HANDLE_FILE_INFORMATION information{};
  if (!GetFileInformationByHandle(file.get(), &information)) {
    return Result::fail(failed(FileError::Kind::Open, GetLastError()));
  }
  if (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return Result::fail(not_regular());
  std::optional<std::wstring> final = final_path_of(file.get());
  if (!final) return Result::fail(unresolved(full));
  if (!gate.admits(comparable_form(*final)) || denied_as_what_it_is(*final, gate)) {
    return Result::fail(forbidden());
  }
  if (write && (information.dwFileAttributes & FILE_ATTRIBUTE_READONLY)) {
    return Result::fail(failed(FileError::Kind::Open, ERROR_ACCESS_DENIED));
  }
  const std::uint64_t size =
      (std::uint64_t{information.nFileSizeHigh} << 32) | information.nFileSizeLow;
  return Result::ok({std::move(file), std::move(*final), size});
}

// Opens the file that exists at `full`, for writing too when `write`; links are followed, and the
// file they end at admitted. `absent` tells a missing file from other failures.
Checked<Opened, FileError> open_existing(const std::wstring& full, const PathGate& gate,
                                         bool write = false, bool* absent = nullptr) {
  // Backup semantics open a folder too, so that it is refused as such.
  const DWORD access = write ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ;
  Handle file(CreateFileW(extended_length(full).c_str(), access, kShareAll, nullptr, OPEN_EXISTING,
                          FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!file.open()) {
    const DWORD error = GetLastError();
    if (absent) *absent = error == ERROR_FILE_NOT_FOUND;
    return Checked<Opened, FileError>::fail(failed(FileError::Kind::Open, error));
  }
  return admitted_file(std::move(file), full, gate, write);
}

// Up to `size` bytes, the size when the file was opened, so that a file that grows meanwhile
// still ends.
Checked<std::string, FileError> read_to_end(HANDLE file, std::uint64_t size) {
  using Result = Checked<std::string, FileError>;
  std::string bytes(static_cast<std::size_t>(size), '\0');
  std::size_t done = 0;
  while (done < size) {
    const DWORD ask = static_cast<DWORD>(std::min<std::uint64_t>(size - done, 1u << 30));
    DWORD got = 0;
    if (!ReadFile(file, bytes.data() + done, ask, &got, nullptr)) {
      return Result::fail(failed(FileError::Kind::Read, GetLastError()));
    }
    if (got == 0) break;
    done += got;
  }
  bytes.resize(done);
  return Result::ok(std::move(bytes));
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
  // `keepExisting`. Where the system can, a file of the name that others hold open is replaced
  // too (the POSIX semantics of a rename); elsewhere the rename of old, after `beforeOld`.
  bool put_in_place(const std::wstring& destination, bool keepExisting,
                    const std::function<void()>& beforeOld) {
    const DWORD replace = keepExisting ? 0 : FILE_RENAME_FLAG_REPLACE_IF_EXISTS;
    if (!rename_to(destination, kRenameInfoEx, replace | FILE_RENAME_FLAG_POSIX_SEMANTICS)) {
      const DWORD error = GetLastError();
      if (error != ERROR_INVALID_PARAMETER && error != ERROR_NOT_SUPPORTED &&
          error != ERROR_INVALID_FUNCTION && error != ERROR_CALL_NOT_IMPLEMENTED) {
        return false;
      }
      beforeOld();
      if (!rename_to(destination, FileRenameInfo, replace)) return false;
    }
    file_ = Handle();
    return true;
  }

 private:
  bool rename_to(const std::wstring& destination, FILE_INFO_BY_HANDLE_CLASS kind, DWORD flags) {
    std::vector<unsigned char> buffer(sizeof(FILE_RENAME_INFO) +
                                      destination.size() * sizeof(wchar_t));
    auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    rename->Flags = flags;
    rename->RootDirectory = nullptr;
    rename->FileNameLength = static_cast<DWORD>(destination.size() * sizeof(wchar_t));
    std::copy(destination.begin(), destination.end(), rename->FileName);
    return SetFileInformationByHandle(file_.get(), kind, rename,
                                      static_cast<DWORD>(buffer.size())) != FALSE;
  }

  Handle file_;
  std::wstring path_;
};

// Makes a file of a name of its own in `folder` (a final path), which no deny pattern reaches
// and which lies in that folder when it is made; `refused` tells that the folder denied it.
Checked<NewFile, FileError> new_file_in(const std::wstring& folder, const std::wstring& name,
                                        DWORD attributes, const PathGate& gate, bool& refused) {
  using Result = Checked<NewFile, FileError>;
  static std::atomic<unsigned> made{0};
  for (int attempt = 0; attempt < 16; ++attempt) {
    const std::wstring path = joined(folder, temporary_name(name, ++made));
    if (gate.denies(comparable_form(path))) return Result::fail(forbidden());
    Handle file(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE | WRITE_DAC, 0,
                            nullptr, CREATE_NEW, attributes, nullptr));
    if (!file.open()) {
      const DWORD error = GetLastError();
      if (error == ERROR_FILE_EXISTS) continue;
      refused = error == ERROR_ACCESS_DENIED;
      return Result::fail(failed(FileError::Kind::Open, error));
    }
    NewFile made_file(std::move(file), path);
    std::optional<std::wstring> final = final_path_of(made_file.get());
    if (!final || comparable_form(split_last(*final).folder) != comparable_form(folder)) {
      return Result::fail(forbidden());
    }
    return Result::ok(std::move(made_file));
  }
  return Result::fail(failed(FileError::Kind::Open, ERROR_FILE_EXISTS));
}

// Where a write goes: the file there now, if there is one (the place is where its links end),
// and its folder, which stays open, unshared for deleting, until the new file is in it: while it
// is, it cannot be renamed, removed or swapped for a link, so the path to it stays the one
// admitted.
struct Place {
  std::optional<Opened> old;
  Handle folder;
  std::wstring folderPath;  // final
  std::wstring name;
  std::string key;  // what the place is: the folder's identity and the name in it
  std::wstring destination() const { return joined(folderPath, name); }
};

Checked<Place, FileError> place_of(const std::wstring& full, const WriteOptions& with,
                                   const PathGate& gate) {
  using Result = Checked<Place, FileError>;
  Place place;
  bool absent = false;
  Checked<Opened, FileError> opened = open_existing(full, gate, true, &absent);
  if (opened) {
    if (with.createNew) return Result::fail(failed(FileError::Kind::Open, ERROR_FILE_EXISTS));
    place.old = std::move(*opened);
  } else if (!absent || !(with.create || with.createNew)) {
    return Result::fail(std::move(opened.error()));
  }
  const SplitPath split = split_last(place.old ? place.old->final : full);
  place.folder = Handle(CreateFileW(extended_length(split.folder).c_str(), FILE_LIST_DIRECTORY,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!place.folder.open()) return Result::fail(failed(FileError::Kind::Open, GetLastError()));
  std::optional<std::wstring> folderPath = final_path_of(place.folder.get());
  std::optional<FileIdentity> identity = identity_of(place.folder.get());
  if (!folderPath || !identity) return Result::fail(unresolved(full));
  place.folderPath = std::move(*folderPath);
  place.name = split.name;
  // An old file was admitted by its final path, which is the destination.
  if (!place.old && (!gate.admits(comparable_form(place.destination())) ||
                     denied_as_what_it_is(place.destination(), gate))) {
    return Result::fail(forbidden());
  }
  place.key = std::to_string(identity->volume) + ":" + std::to_string(identity->index) + "/" +
              comparable_form(place.name);
  return Result::ok(std::move(place));
}

// Held while a writer looks for its place outside the place's own lock, and while one renames
// its new file into place: a file that another writer has open for the look cannot be renamed
// over by the classic rename.
std::mutex& locating() {
  static std::mutex held;
  return held;
}

// What the old file is for its kept copy: its identity, its length now and its final path.
Checked<KeptHead, FileError> head_of(const Opened& file) {
  std::optional<FileIdentity> identity = identity_of(file.file.get());
  LARGE_INTEGER size{};
  std::optional<std::string> path = narrow(file.final);
  if (!identity || !GetFileSizeEx(file.file.get(), &size) || !path) {
    return Checked<KeptHead, FileError>::fail(failed(FileError::Kind::Write, GetLastError()));
  }
  return Checked<KeptHead, FileError>::ok({identity->volume, identity->index,
                                           static_cast<std::uint64_t>(size.QuadPart), Keep::Content,
                                           std::move(*path)});
}

FailureOf<FileError> in_place(const Opened& file, std::string_view bytes, const WriteOptions& with,
                              const std::string& backups) {
  Checked<KeptHead, FileError> head = head_of(file);
  if (!head) return std::move(head.error());
  return write_in_place(file.file.get(), bytes, with, std::move(*head), backups);
}

// Takes the old file's lock, that every copy of the program honours; false when another writer
// replaced the file meanwhile, which is then to be found again. Puts back a kept copy that a
// killed writer left of it.
Checked<bool, FileError> hold(const Place& place, const std::string& backups) {
  using Result = Checked<bool, FileError>;
  const Opened& old = *place.old;
  if (!lock_for_writing(old.file.get(), true)) {
    return Result::fail(failed(FileError::Kind::Open, GetLastError()));
  }
  Handle named(CreateFileW(extended_length(place.destination()).c_str(), 0, kShareAll, nullptr,
                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  std::optional<FileIdentity> now = named.open() ? identity_of(named.get()) : std::nullopt;
  if (!now || now != identity_of(old.file.get())) return Result::ok(false);
  Checked<KeptHead, FileError> head = head_of(old);
  if (!head) return Result::fail(std::move(head.error()));
  Checked<std::optional<Backup>> left = Backup::left(backups, *head);
  Failure unrestored = left ? std::nullopt : Failure(left.error());
  if (left && *left) {
    if (Failure failure = (*left)->restore(old.file.get())) {
      unrestored = (*left)->where() + ": " + *failure;
    }
  }
  if (unrestored) {
    return Result::fail(
        {FileError::Kind::Write,
         "the old content kept when a write was stopped could not be put back: " + *unrestored});
  }
  return Result::ok(true);
}

FailureOf<FileError> replace_in(Place& place, std::string_view bytes, const WriteOptions& with,
                                const PathGate& gate, const std::string& backups) {
  std::optional<Opened>& old = place.old;
  BY_HANDLE_FILE_INFORMATION information{};
  const DWORD oldAttributes = old && GetFileInformationByHandle(old->file.get(), &information)
                                  ? information.dwFileAttributes
                                  : 0;
  // An encrypted file's keys are its users': no new file could be read by the same people.
  if (oldAttributes & FILE_ATTRIBUTE_ENCRYPTED) return in_place(*old, bytes, with, backups);
  const DWORD attributes = oldAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
  remove_stale_names(place.folderPath);
  bool refused = false;
  Checked<NewFile, FileError> made = new_file_in(
      place.folderPath, place.name, attributes ? attributes : FILE_ATTRIBUTE_NORMAL, gate, refused);
  if (!made && old && refused) return in_place(*old, bytes, with, backups);
  if (!made) return std::move(made.error());
  NewFile& fresh = *made;
  if (old && !carry_access(old->file.get(), fresh.get()))
    return in_place(*old, bytes, with, backups);
  // The old content as it is now, which a kept copy put back may have changed since it was opened.
  LARGE_INTEGER size{};
  if (with.append && old && !GetFileSizeEx(old->file.get(), &size)) {
    return failed(FileError::Kind::Read, GetLastError());
  }
  const auto length = static_cast<std::uint64_t>(size.QuadPart);
  if (!copy_range(old ? old->file.get() : nullptr, 0, fresh.get(), 0, length) ||
      !write_at(fresh.get(), bytes, length) || !FlushFileBuffers(fresh.get())) {
    return failed(FileError::Kind::Write, GetLastError());
  }
  // The old file's handle, and its lock with it, stays until the new file has its place where
  // the system renames over an open file; the rename of old needs it closed first.
  std::lock_guard<std::mutex> renaming(locating());
  if (!fresh.put_in_place(place.destination(), with.createNew, [&] { old.reset(); })) {
    const DWORD error = GetLastError();
    const bool exists = error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS;
    return failed(exists ? FileError::Kind::Open : FileError::Kind::Write, error);
  }
  return std::nullopt;
}

}  // namespace

// One writer at a time for each place within the program, and for each file across its copies;
// the place is found again once it is held, so that the old content is the one the last writer
// left, and a place that changed meanwhile is held in its turn.
FailureOf<FileError> replace_admitted(const std::string& path, std::string_view bytes,
                                      const WriteOptions& with, const PathGate& gate,
                                      const std::string& backups) {
  Checked<Target, FileError> target = target_of(path, gate);
  if (!target) return std::move(target.error());
  std::string key;
  {
    std::lock_guard<std::mutex> looking(locating());
    Checked<Place, FileError> first = place_of(target->full, with, gate);
    if (!first) return std::move(first.error());
    key = first->key;
  }
  for (;;) {
    PlaceLocks::Held held(write_locks(), key);
    Checked<Place, FileError> now = place_of(target->full, with, gate);
    if (!now) return std::move(now.error());
    if (now->key == key) {
      Checked<bool, FileError> file =
          now->old ? hold(*now, backups) : Checked<bool, FileError>::ok(true);
      if (!file) return std::move(file.error());
      if (*file) return replace_in(*now, bytes, with, gate, backups);
    }
    key = now->key;
  }
}

Checked<std::string, FileError> read_admitted(const std::string& path, const PathGate& gate,
                                              const SizeGate& admitSize) {
  using Result = Checked<std::string, FileError>;
  Checked<Target, FileError> target = target_of(path, gate);
  if (!target) return Result::fail(std::move(target.error()));
  Checked<Opened, FileError> opened = open_existing(target->full, gate);
  if (!opened) return Result::fail(std::move(opened.error()));
  if (FailureOf<FileError> refused = admitSize(opened->size)) {
    return Result::fail(std::move(*refused));
  }
  return read_to_end(opened->file.get(), opened->size);
}

}  // namespace varnello::platform
