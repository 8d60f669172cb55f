#include "host/commands/args.h"

namespace varnello::host {

namespace {

using nlohmann::json;

const std::string& depth_reason() {
  static const std::string text =
      "JSON nested deeper than " + std::to_string(kJsonDepthLimit) + " levels";
  return text;
}

// A parse that builds no array or object past kJsonDepthLimit.
struct BoundedParse {
  json value;     // discarded when the text does not parse
  Failure error;  // the parser's message
  // Where the nesting went too deep: the member of the outermost object that holds it, or ""
  // when the outermost value is no object.
  std::set<std::string, std::less<>> tooDeep;
};

BoundedParse parse_bounded(std::string_view text) {
  BoundedParse out;
  bool outerObject = false;
  std::string member;
  // `depth` counts the arrays and objects around the event's value.
  auto bound = [&](int depth, json::parse_event_t event, json& parsed) {
    const bool opens =
        event == json::parse_event_t::object_start || event == json::parse_event_t::array_start;
    if (opens && depth == 0) outerObject = event == json::parse_event_t::object_start;
    if (event == json::parse_event_t::key && depth == 1 && outerObject) {
      member = parsed.get<std::string>();
    }
    if (!opens || depth < kJsonDepthLimit) return true;
    out.tooDeep.insert(outerObject ? member : "");
    return false;
  };
  try {
    out.value = json::parse(text.begin(), text.end(), bound);
  } catch (const json::exception& error) {  // a syntax error or a number out of range
    out.value = json(json::value_t::discarded);
    out.error = error.what();
  }
  return out;
}

}  // namespace

Checked<json> parse_json(std::string_view text) {
  BoundedParse parsed = parse_bounded(text);
  if (parsed.error) return Checked<json>::fail(std::move(*parsed.error));
  if (!parsed.tooDeep.empty()) return Checked<json>::fail(depth_reason());
  return Checked<json>::ok(std::move(parsed.value));
}

NamedArgs::NamedArgs(std::string_view command, std::string_view body) : command_(command) {
  BoundedParse parsed = parse_bounded(body);
  if (!parsed.value.is_object()) {
    args_ = json::object();
    return;
  }
  args_ = std::move(parsed.value);
  tooDeep_ = std::move(parsed.tooDeep);
}

const nlohmann::json* NamedArgs::find(std::string_view name) const {
  static const json shapeless(json::value_t::discarded);
  if (tooDeep_.contains(name)) return &shapeless;
  auto it = args_.find(name);
  return it == args_.end() || it->is_null() ? nullptr : &*it;
}

ArgError NamedArgs::missing(std::string_view name) const {
  return {std::string(name), command_,
          "command " + command_ + " missing required key " + std::string(name)};
}

ArgError NamedArgs::invalid(std::string_view name, std::string reason) const {
  if (tooDeep_.contains(name)) reason = depth_reason();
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

template <typename T>
Checked<std::optional<T>> optionalMember(const nlohmann::json& object, std::string_view name,
                                         bool (nlohmann::json::*given)() const,
                                         std::string_view type) {
  using Result = Checked<std::optional<T>>;
  const nlohmann::json* value = member(object, name);
  if (value == nullptr) return Result::ok(std::nullopt);
  if (!(value->*given)()) {
    return Result::fail("invalid type: expected a " + std::string(type) + " for `" +
                        std::string(name) + "`");
  }
  return Result::ok(value->get<T>());
}

}  // namespace

Checked<std::optional<std::string>> optionalText(const nlohmann::json& object,
                                                 std::string_view name) {
  return optionalMember<std::string>(object, name, &nlohmann::json::is_string, "string");
}

Failure readBools(const nlohmann::json& object, std::span<const BoolMember> members) {
  for (const BoolMember& flag : members) {
    Checked<std::optional<bool>> given =
        optionalMember<bool>(object, flag.name, &nlohmann::json::is_boolean, "boolean");
    if (!given) return std::move(given.error());
    *flag.to = given->value_or(*flag.to);
  }
  return std::nullopt;
}

}  // namespace varnello::host
