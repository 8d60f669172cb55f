#include "host/platform/win32/win32_backups.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "host/platform/win32/system_error.h"
#include "host/platform/win32/wide_text.h"
#include "host/platform/win32/win32_file_identity.h"

namespace varnello::platform {
namespace {

// The one byte that writers lock, past any content a file can hold.
constexpr std::uint64_t kLockedByte = 0x7FFFFFFFFFFFFFFEu;

OVERLAPPED at_offset(std::uint64_t at) {
  OVERLAPPED place{};
  place.Offset = static_cast<DWORD>(at);
  place.OffsetHigh = static_cast<DWORD>(at >> 32);
  return place;
}

bool read_at(HANDLE file, char* to, std::size_t size, std::uint64_t at) {
  while (size > 0) {
    OVERLAPPED place = at_offset(at);
    DWORD got = 0;
    const DWORD ask = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
    if (!ReadFile(file, to, ask, &got, &place)) return false;
    if (got == 0) {
      SetLastError(ERROR_HANDLE_EOF);
      return false;
    }
    to += got;
    size -= got;
    at += got;
  }
  return true;
}

HANDLE open_copy(const std::wstring& path, DWORD disposition) {
  return CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, FILE_SHARE_READ, nullptr,
                     disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Renames the open file `file` to `to`, replacing a file of that name.
bool rename_open(HANDLE file, const std::wstring& to) {
  std::vector<unsigned char> buffer(sizeof(FILE_RENAME_INFO) + to.size() * sizeof(wchar_t));
  auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
  rename->ReplaceIfExists = TRUE;
  rename->FileNameLength = static_cast<DWORD>(to.size() * sizeof(wchar_t));
  std::copy(to.begin(), to.end(), rename->FileName);
  return SetFileInformationByHandle(file, FileRenameInfo, rename,
                                    static_cast<DWORD>(buffer.size())) != FALSE;
}

bool delete_on_close(HANDLE file) {
  FILE_DISPOSITION_INFO remove{TRUE};
  return SetFileInformationByHandle(file, FileDispositionInfo, &remove, sizeof remove) != FALSE;
}

std::string last_error() {
  return system_error_text(GetLastError());
}

}  // namespace

bool write_at(HANDLE file, std::string_view bytes, std::uint64_t at) {
  while (!bytes.empty()) {
    OVERLAPPED place = at_offset(at);
    DWORD written = 0;
    const DWORD ask = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
    if (!WriteFile(file, bytes.data(), ask, &written, &place) || written == 0) return false;
    bytes.remove_prefix(written);
    at += written;
  }
  return true;
}

bool copy_range(HANDLE from, std::uint64_t fromAt, HANDLE to, std::uint64_t toAt,
                std::uint64_t length) {
  return in_pieces(length, [&](char* buffer, std::size_t size, std::uint64_t done) {
    return read_at(from, buffer, size, fromAt + done) &&
           write_at(to, std::string_view(buffer, size), toAt + done);
  });
}

bool set_length(HANDLE file, std::uint64_t length) {
  FILE_END_OF_FILE_INFO end{};
  end.EndOfFile.QuadPart = static_cast<LONGLONG>(length);
  return SetFileInformationByHandle(file, FileEndOfFileInfo, &end, sizeof end) != FALSE;
}

bool lock_for_writing(HANDLE file, bool wait) {
  OVERLAPPED place = at_offset(kLockedByte);
  const DWORD flags = LOCKFILE_EXCLUSIVE_LOCK | (wait ? 0 : LOCKFILE_FAIL_IMMEDIATELY);
  return LockFileEx(file, flags, 0, 1, 0, &place) != FALSE;
}

Backup::Backup(HANDLE copy, std::string path, KeptHead head)
    : copy_(copy), path_(std::move(path)), head_(std::move(head)) {}

Backup::Backup(Backup&& other) noexcept
    : copy_(std::exchange(other.copy_, INVALID_HANDLE_VALUE)),
      path_(std::move(other.path_)),
      head_(std::move(other.head_)) {}

Backup::~Backup() {
  if (copy_ != INVALID_HANDLE_VALUE) CloseHandle(copy_);
}

Checked<Backup> Backup::keep(const std::string& folder, HANDLE file, KeptHead head) {
  std::error_code ignored;
  std::filesystem::create_directories(widen(folder), ignored);
  const std::string path = folder + "\\" + kept_name(head);
  const std::wstring partial = widen(path + std::string(kPartial));
  HANDLE copy = open_copy(partial, CREATE_ALWAYS);
  if (copy == INVALID_HANDLE_VALUE) return Checked<Backup>::fail(path + ": " + last_error());
  Backup made(copy, path, std::move(head));
  const std::string bytes = encoded_head(made.head_);
  const bool kept = write_at(copy, bytes, 0) &&
                    (made.head_.keep == Keep::Length ||
                     copy_range(file, 0, copy, bytes.size(), made.head_.length)) &&
                    FlushFileBuffers(copy) && rename_open(copy, widen(path));
  if (!kept) {
    const std::string reason = last_error();
    delete_on_close(copy);
    return Checked<Backup>::fail(path + ": " + reason);
  }
  return Checked<Backup>::ok(std::move(made));
}

Checked<Backup> Backup::open(const std::string& path) {
  HANDLE copy = open_copy(widen(path), OPEN_EXISTING);
  if (copy == INVALID_HANDLE_VALUE) return Checked<Backup>::fail(last_error());
  Backup opened(copy, path, {});
  std::string fixed(kFixedHeadSize, '\0');
  auto head = read_at(copy, fixed.data(), fixed.size(), 0) ? fixed_head(fixed) : std::nullopt;
  if (head) {
    head->first.path.resize(head->second);
    if (!read_at(copy, head->first.path.data(), head->second, kFixedHeadSize)) head.reset();
  }
  if (!head) return Checked<Backup>::fail("not a kept copy of this program");
  opened.head_ = std::move(head->first);
  return Checked<Backup>::ok(std::move(opened));
}

Checked<std::optional<Backup>> Backup::left(const std::string& folder, const KeptHead& of) {
  using Result = Checked<std::optional<Backup>>;
  const std::string path = folder + "\\" + kept_name(of);
  DeleteFileW(widen(path + std::string(kPartial)).c_str());
  if (GetFileAttributesW(widen(path).c_str()) == INVALID_FILE_ATTRIBUTES) {
    return Result::ok(std::nullopt);
  }
  Checked<Backup> opened = open(path);
  if (!opened) return Result::fail(path + ": " + opened.error());
  const KeptHead& head = opened->head_;
  if (head.volume != of.volume || head.file != of.file || head.path != of.path) {
    return Result::fail(path + ": kept for another file");
  }
  return Result::ok(std::move(*opened));
}

Failure Backup::restore(HANDLE file) {
  const std::uint64_t contentAt = kFixedHeadSize + head_.path.size();
  const bool back =
      (head_.keep == Keep::Length || copy_range(copy_, contentAt, file, 0, head_.length)) &&
      set_length(file, head_.length) && FlushFileBuffers(file);
  if (!back) return last_error();
  return remove();
}

Failure Backup::remove() {
  if (!delete_on_close(copy_)) return last_error();
  CloseHandle(std::exchange(copy_, INVALID_HANDLE_VALUE));
  return std::nullopt;
}

std::vector<KeptBackup> restore_backups(const std::string& backups) {
  std::vector<KeptBackup> kept;
  WIN32_FIND_DATAW found{};
  HANDLE listing = FindFirstFileW(widen(backups + "\\*").c_str(), &found);
  if (listing == INVALID_HANDLE_VALUE) return kept;
  do {
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    const std::string name = narrow(found.cFileName).value_or("");
    const bool partial = name.ends_with(kPartial);
    Checked<Backup> opened = Backup::open(backups + "\\" + name);
    // A copy that cannot be shared is one that its writer still holds; a partial copy without
    // its head may be one that its writer is just making.
    if (!opened) {
      if (!partial && GetLastError() != ERROR_SHARING_VIOLATION) {
        kept.push_back({backups + "\\" + name, "", opened.error()});
      }
      continue;
    }
    Backup& backup = *opened;
    const KeptHead& of = backup.head_;
    HANDLE file = CreateFileW(widen(of.path).c_str(), GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    std::optional<FileIdentity> identity;
    Failure failed;
    if (file == INVALID_HANDLE_VALUE) {
      failed = last_error();
    } else if (identity = identity_of(file);
               !identity || identity->volume != of.volume || identity->index != of.file) {
      failed = "another file is at its path now";
    } else if (!lock_for_writing(file, false)) {
      // ERROR_LOCK_VIOLATION: its writer still runs.
      if (GetLastError() != ERROR_LOCK_VIOLATION) failed = last_error();
      CloseHandle(file);
      if (failed && !partial) kept.push_back({backup.where(), of.path, *failed});
      continue;
    }
    // A partial copy was never used: its file was not touched.
    if (partial) {
      backup.remove();
    } else if (!failed) {
      failed = backup.restore(file);
    }
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    if (failed && !partial) kept.push_back({backup.where(), of.path, *failed});
  } while (FindNextFileW(listing, &found));
  FindClose(listing);
  return kept;
}

}  // namespace varnello::platform
