// The base layer of the schema and its four override tables, as constant data.
// Each module's source file holds its own pages and its rows of the override tables;
// mergeSchema (merge.h) combines them into the schema that the engine and the page use.
#pragma once

#include <span>
#include <string_view>

#include "schema/model.h"

namespace varnello::base {

inline constexpr ControlKind toggle = ControlKind::Toggle;
inline constexpr ControlKind select = ControlKind::Select;
inline constexpr ControlKind number = ControlKind::Number;
inline constexpr ControlKind text = ControlKind::Text;

// One choice with both labels; the leading empty choice is added by the merge.
struct Option {
  std::string_view v;
  std::string_view l;
  std::string_view lEn;
};

using OptionList = std::span<const Option>;

// A target that a channel control carries in the base layer: a path (optionally inverted)
// or a bit field of `maskField` (when maskField is not empty; the path may then be empty).
struct OwnTarget {
  std::string_view xmlPath;
  std::string_view xmlAttr;
  bool invert = false;
  std::string_view maskField;
  int maskShift = 0;
  int maskBits = 1;
};

inline constexpr int noChannel = -1;

// One control as the data source gives it. Non-channel controls carry no target here.
struct Control {
  std::string_view key;
  ControlKind kind;
  std::string_view label;
  std::string_view labelEn;
  std::string_view group = {};
  std::string_view groupEn = {};
  std::string_view dv = {};
  OptionList options = {};  // selects only
  int channel = noChannel;
  OwnTarget target = {};
};

struct Page {
  std::string_view id;
  std::string_view desc;
  std::span<const Control> controls;
};

struct PageLabel {
  std::string_view id;
  std::string_view label;
  std::string_view labelEn;
};

struct XmlTarget {
  std::string_view key;
  std::string_view xmlPath;
  std::string_view xmlAttr;
  bool invert = false;
};

struct MaskTarget {
  std::string_view key;
  std::string_view xmlPath;
  std::string_view maskField;
  int maskShift;
  int maskBits;
};

struct LabelOverride {
  std::string_view key;
  std::string_view label;
  std::string_view labelEn;
};

// One module with its pages (in any order; pageFields order is kept apart) and its rows of
// the override tables.
struct Module {
  std::string_view key;
  std::string_view label;
  std::string_view labelEn;
  std::span<const PageLabel> subs;  // navigation order
  std::span<const Page> pages;
  std::span<const XmlTarget> xmlTargets = {};
  std::span<const MaskTarget> maskTargets = {};
  std::span<const std::string_view> noXmlKeys = {};
  std::span<const LabelOverride> labelOverrides = {};
};

// One element path with its attribute names, separated by single spaces.
struct ElementRows {
  std::string_view path;
  std::string_view names;
};

extern const Module basicModule;
extern const Module videoModule;
extern const Module recordModule;
extern const Module networkModule;
extern const Module platformModule;
extern const Module alarmModule;
extern const Module aiModule;
extern const Module serialModule;
extern const Module otherModule;

// The nine modules in navigation order.
std::span<const Module* const> modules();
// The 45 page ids in schema order.
std::span<const std::string_view> pageFieldsOrder();
// The element table, grouped by path in the order each path first occurs.
std::span<const ElementRows> elementTable();

inline constexpr std::string_view source = "Quorrin V1.81";
inline constexpr std::string_view generatedAt = "2026-11-11T13:01:28.791Z";

}  // namespace varnello::base
