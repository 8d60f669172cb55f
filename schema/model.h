// The merged parameter schema: the records that the engine indexes and the page shows.
// Built once from the constant base layer (base.h) and never changed afterwards.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace varnello {

// Hashes texts so that maps keyed by std::string are looked up by std::string_view directly.
struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const {
    return std::hash<std::string_view>()(text);
  }
};

enum class ControlKind { Toggle, Select, Number, Text };

// The kind as the page names it: "toggle", "select", "number" or "text".
std::string_view kindName(ControlKind kind);

// One choice of a select: the stored value `v` and the shown label `l`.
struct OptionDef {
  std::string v;
  std::string l;
};

// One parameter. Exactly one XML target applies, tested in this order: `noXml`, a bit field
// (`maskField`), a path target (`xmlPath` and `xmlAttr`), else a plain target named by `key`.
struct ControlDef {
  std::string key;
  std::string label;
  std::string labelEn;
  ControlKind kind = ControlKind::Text;
  std::vector<OptionDef> options;  // selects only; begins with the empty choice
  std::string dv;                  // shown while nothing is stored; never written
  std::string group;               // "" exactly when groupEn is ""
  std::string groupEn;
  std::optional<int> channel;  // 0 to 7 on channel pages
  std::optional<std::string> xmlPath;
  std::optional<std::string> xmlAttr;
  std::optional<std::string> maskField;
  std::optional<int> maskShift;  // lowest bit of the field; absent counts as 0
  std::optional<int> maskBits;   // value mask after shifting down; absent counts as 1
  std::optional<bool> invert;
  std::optional<std::vector<OptionDef>> optionsEn;  // present on every select
  bool noXml = false;
};

struct PageRef {
  std::string id;
  std::string label;
  std::string labelEn;
};

struct ModuleDef {
  std::string key;
  std::string label;
  std::vector<PageRef> subs;  // navigation order
  std::string labelEn;
};

struct PageDef {
  std::string id;
  std::string desc;
  std::vector<ControlDef> controls;  // form order
};

// Attribute name to the element path that receives it when it is written under its own name.
class ElementTable {
 public:
  ElementTable() = default;
  explicit ElementTable(std::vector<std::pair<std::string, std::string>> rows);

  // The row's path, or nullptr when the name has no row. Names compare exactly.
  const std::string* find(std::string_view name) const;
  // Rows in table order.
  const std::vector<std::pair<std::string, std::string>>& rows() const { return rows_; }

 private:
  std::vector<std::pair<std::string, std::string>> rows_;
  std::unordered_map<std::string, std::size_t, TextHash, std::equal_to<>> index_;
};

struct ParamSchema {
  std::string source;
  std::string generatedAt;
  std::vector<ModuleDef> modules;   // navigation order
  std::vector<PageDef> pageFields;  // schema order, which decides between competing controls
  ElementTable fieldMap;
};

// One page in navigation order with its module's labels and only the controls that are written.
struct PageEntry {
  std::string moduleKey;
  std::string moduleLabel;
  std::string moduleLabelEn;
  std::string id;
  std::string title;
  std::string titleEn;
  std::string desc;
  std::vector<const ControlDef*> controls;  // point into the schema the list was built from
};

}  // namespace varnello
