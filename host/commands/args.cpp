#include "host/commands/args.h"

namespace varnello::host {

NamedArgs::NamedArgs(std::string_view command, std::string_view body)
    : command_(command),
      args_(nlohmann::json::parse(body.begin(), body.end(), nullptr, /*allow_exceptions=*/false)) {
  if (!args_.is_object()) args_ = nlohmann::json::object();
}

const nlohmann::json* NamedArgs::find(std::string_view name) const {
  auto it = args_.find(name);
  return it == args_.end() || it->is_null() ? nullptr : &*it;
}

ArgError NamedArgs::missing(std::string_view name) const {
  return {std::string(name), command_,
          "command " + command_ + " missing required key " + std::string(name)};
}

ArgError NamedArgs::invalid(std::string_view name, std::string reason) const {
  return {std::string(name), command_, std::move(reason)};
}

std::string json_text(const nlohmann::json& value) {
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

namespace {

const nlohmann::json* member(const nlohmann::json& object, std::string_view name) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(name);
  return it == object.end() || it->is_null() ? nullptr : &*it;
}

}  // namespace

std::optional<std::string> optionalText(const nlohmann::json& object, std::string_view name,
                                        std::string& error) {
  const nlohmann::json* value = member(object, name);
  if (value == nullptr) return std::nullopt;
  if (!value->is_string()) {
    error = "invalid type: expected a string for `" + std::string(name) + "`";
    return std::nullopt;
  }
  return value->get<std::string>();
}

std::optional<bool> optionalBool(const nlohmann::json& object, std::string_view name,
                                 std::string& error) {
  const nlohmann::json* value = member(object, name);
  if (value == nullptr) return std::nullopt;
  if (!value->is_boolean()) {
    error = "invalid type: expected a boolean for `" + std::string(name) + "`";
    return std::nullopt;
  }
  return value->get<bool>();
}

}  // namespace varnello::host
