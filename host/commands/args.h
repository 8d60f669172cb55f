// Named arguments of a command, and the texts of their failures.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace varnello::host {

// A failure of one argument; `text()` is what the page receives.
struct ArgError {
  std::string argument;
  std::string command;
  std::string reason;
  std::string text() const {
    return "invalid args `" + argument + "` for command `" + command + "`: " + reason;
  }
};

// The named arguments of one call. A body that is not a JSON object holds no argument.
class NamedArgs {
 public:
  NamedArgs(std::string_view command, std::string_view body);

  const std::string& command() const { return command_; }
  // The argument, or nullptr when it is absent or null.
  const nlohmann::json* find(std::string_view name) const;
  ArgError missing(std::string_view name) const;
  ArgError invalid(std::string_view name, std::string reason) const;

 private:
  std::string command_;
  nlohmann::json args_;
};

// A value that is either a result or the failure text for the page.
template <typename T>
struct Checked {
  std::optional<T> value;
  std::string error;
  static Checked ok(T v) { return {std::move(v), {}}; }
  static Checked fail(std::string text) { return {std::nullopt, std::move(text)}; }
  explicit operator bool() const { return value.has_value(); }
};

// `value` as JSON text; bytes of its strings that are not UTF-8 become U+FFFD, so that a path
// picked in a dialog never makes the answer fail.
std::string json_text(const nlohmann::json& value);

// Reads an optional member of an options object: absent or null gives `fallback`.
std::optional<std::string> optionalText(const nlohmann::json& object, std::string_view member,
                                        std::string& error);
std::optional<bool> optionalBool(const nlohmann::json& object, std::string_view member,
                                 std::string& error);

}  // namespace varnello::host
