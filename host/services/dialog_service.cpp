#include "host/services/dialog_service.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <system_error>

#include "host/commands/args.h"

namespace varnello::host {

using nlohmann::json;

namespace {

// The fields common to both dialogs, read from the `options` argument.
Checked<FileDialogRequest> dialogRequest(const NamedArgs& args, FileDialogRequest::Mode mode) {
  using Result = Checked<FileDialogRequest>;
  const json* options = args.find("options");
  if (options == nullptr) return Result::fail(args.missing("options").text());
  if (!options->is_object()) {
    return Result::fail(args.invalid("options", "invalid type: expected dialog options").text());
  }
  FileDialogRequest request;
  request.mode = mode;
  std::string error;
  request.title = optionalText(*options, "title", error);
  std::optional<std::string> defaultPath = optionalText(*options, "defaultPath", error);
  request.multiple = optionalBool(*options, "multiple", error).value_or(false);
  request.directory = optionalBool(*options, "directory", error).value_or(false);
  request.canCreateDirectories =
      optionalBool(*options, "canCreateDirectories", error).value_or(true);
  if (auto filters = options->find("filters"); filters != options->end() && !filters->is_null()) {
    bool valid = filters->is_array();
    for (const auto& filter : valid ? *filters : json::array()) {
      auto name = filter.find("name");
      auto extensions = filter.find("extensions");
      valid = filter.is_object() && name != filter.end() && name->is_string() &&
              extensions != filter.end() && extensions->is_array();
      if (!valid) break;
      FileFilter entry{name->get<std::string>(), {}};
      for (const auto& extension : *extensions) {
        valid = extension.is_string();
        if (!valid) break;
        entry.patterns.push_back("*." + extension.get<std::string>());
        if (request.defaultExtension.empty())
          request.defaultExtension = extension.get<std::string>();
      }
      if (!valid) break;
      request.filters.push_back(std::move(entry));
    }
    if (!valid) error = "invalid type: expected a list of filters for `filters`";
  }
  if (!error.empty()) return Result::fail(args.invalid("options", error).text());
  if (request.filters.empty()) request.filters.push_back({"All Files", {"*.*"}});
  if (defaultPath) {
    DefaultPath split = split_default_path(*defaultPath);
    request.startFolder = split.folder;
    if (mode == FileDialogRequest::Mode::Save) request.proposedName = split.name;
  }
  return Result::ok(std::move(request));
}

MessageIcon iconOf(const std::optional<std::string>& kind) {
  std::string lower = kind.value_or("");
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower == "warning") return MessageIcon::Warning;
  if (lower == "error") return MessageIcon::Error;
  return MessageIcon::Info;
}

// Shown labels and the answers they give; the last answer is also that of a dismissed box.
struct ButtonSet {
  std::vector<std::string> labels;
  std::vector<std::string> answers;
  std::string dismissed;
};

std::optional<ButtonSet> buttonsOf(const json* buttons) {
  if (buttons == nullptr) return ButtonSet{{"OK"}, {"Ok"}, "Cancel"};
  if (buttons->is_string()) {
    std::string name = buttons->get<std::string>();
    if (name == "Ok") return ButtonSet{{"OK"}, {"Ok"}, "Cancel"};
    if (name == "OkCancel") return ButtonSet{{"Cancel", "OK"}, {"Cancel", "Ok"}, "Cancel"};
    if (name == "YesNo") return ButtonSet{{"No", "Yes"}, {"No", "Yes"}, "No"};
    if (name == "YesNoCancel") {
      return ButtonSet{{"Cancel", "No", "Yes"}, {"Cancel", "No", "Yes"}, "Cancel"};
    }
    return std::nullopt;
  }
  if (!buttons->is_object() || buttons->size() != 1) return std::nullopt;
  const auto& [form, labels] = *buttons->items().begin();
  std::vector<std::string> texts;
  if (labels.is_string()) texts.push_back(labels.get<std::string>());
  for (const auto& label : labels.is_array() ? labels : json::array()) {
    if (!label.is_string()) return std::nullopt;
    texts.push_back(label.get<std::string>());
  }
  std::size_t expected = form == "OkCustom"            ? 1
                         : form == "OkCancelCustom"    ? 2
                         : form == "YesNoCancelCustom" ? 3
                                                       : 0;
  if (expected == 0 || texts.size() != expected) return std::nullopt;
  std::string dismissed = expected == 1 ? "Cancel" : texts.back();
  return ButtonSet{texts, texts, dismissed};
}

}  // namespace

DefaultPath split_default_path(const std::string& defaultPath) {
  std::string path = defaultPath;
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  std::error_code error;
  if (!path.empty() && std::filesystem::is_directory(path, error)) return {path, ""};
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {"", path};
  return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

DialogService::DialogService(NativeUi& ui, AllowedFiles& picked, std::string productName)
    : ui_(ui), picked_(picked), productName_(std::move(productName)) {}

bool DialogService::start(ServiceCall call) {
  if (call.command == "open")
    open(call);
  else if (call.command == "save")
    save(call);
  else if (call.command == "message")
    message(call);
  else
    return false;
  return true;
}

void DialogService::open(ServiceCall& call) {
  NamedArgs args("open", call.request.body);
  Checked<FileDialogRequest> request = dialogRequest(args, FileDialogRequest::Mode::Open);
  if (!request) return call.reply(CommandAnswer::error(request.error));
  bool multiple = request.value->multiple;
  AllowedFiles::Reach reach =
      request.value->directory ? AllowedFiles::Reach::Recursive : AllowedFiles::Reach::Exact;
  ui_.showFileDialog(std::move(*request.value),
                     [this, multiple, reach, reply = call.reply](auto paths) {
                       if (!paths || paths->empty()) return reply(CommandAnswer::null());
                       for (const auto& path : *paths) picked_.add(path, reach);
                       json answer = multiple ? json(*paths) : json(paths->front());
                       reply(CommandAnswer::json(json_text(answer)));
                     });
}

void DialogService::save(ServiceCall& call) {
  NamedArgs args("save", call.request.body);
  Checked<FileDialogRequest> request = dialogRequest(args, FileDialogRequest::Mode::Save);
  if (!request) return call.reply(CommandAnswer::error(request.error));
  ui_.showFileDialog(std::move(*request.value), [this, reply = call.reply](auto paths) {
    if (!paths || paths->empty()) return reply(CommandAnswer::null());
    picked_.add(paths->front(), AllowedFiles::Reach::Exact);
    reply(CommandAnswer::json(json_text(paths->front())));
  });
}

void DialogService::message(ServiceCall& call) {
  NamedArgs args("message", call.request.body);
  const json* text = args.find("message");
  if (text == nullptr) return call.reply(CommandAnswer::error(args.missing("message").text()));
  if (!text->is_string()) {
    return call.reply(
        CommandAnswer::error(args.invalid("message", "invalid type: expected a string").text()));
  }
  std::optional<std::string> texts[2];
  const char* names[2] = {"title", "kind"};
  for (int i = 0; i < 2; ++i) {
    const json* value = args.find(names[i]);
    if (value != nullptr && !value->is_string()) {
      return call.reply(
          CommandAnswer::error(args.invalid(names[i], "invalid type: expected a string").text()));
    }
    if (value != nullptr) texts[i] = value->get<std::string>();
  }
  const std::optional<std::string>& title = texts[0];
  const std::optional<std::string>& kind = texts[1];
  std::optional<ButtonSet> buttons = buttonsOf(args.find("buttons"));
  if (!buttons) {
    return call.reply(
        CommandAnswer::error(args.invalid("buttons", "unknown message box buttons").text()));
  }
  MessageRequest request{text->get<std::string>(), title.value_or(productName_), iconOf(kind),
                         buttons->labels};
  ui_.showMessage(std::move(request), [set = *buttons, reply = call.reply](auto pressed) {
    std::string answer =
        pressed && *pressed < set.answers.size() ? set.answers[*pressed] : set.dismissed;
    reply(CommandAnswer::json(json_text(answer)));
  });
}

}  // namespace varnello::host
