// The page's rules as one table of cases, compiled into the test of the portable half and into
// each backend's test, which puts every case through the backend's own adapters: a backend that
// decides one of these by itself answers differently and fails.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "host/platform/context_menu.h"
#include "host/platform/native_ui.h"
#include "host/platform/page_lost.h"

namespace varnello::platform::cases {

inline constexpr std::string_view kOrigin = "varnello://localhost";

struct OriginCase {
  std::string_view address;
  bool underOrigin;
};

inline constexpr OriginCase kOriginCases[] = {
    {"varnello://localhost", true},
    {"varnello://localhost/", true},
    {"varnello://localhost/index.html", true},
    {"varnello://localhost/index.html?linked#top", true},
    {"varnello://localhost?query", true},
    {"varnello://localhost#fragment", true},
    {"varnello://elsewhere/index.html", false},
    {"varnello://localhost.evil/", false},
    {"varnello://localhost@evil/", false},
    {"varnello://localhost:8080/index.html", false},
    {"varnello://localhostile/index.html", false},
    {"VARNELLO://LOCALHOST/index.html", false},
    {"varnello://LOCALHOST/", false},
    {"varnello://local", false},
    {"varnello:///index.html", false},
    {"blob:varnello://localhost/3ccc47e6-bb85-4fa3-907f-013b0a1aa37b", false},
    {"about:blank", false},
    {"data:text/html,varnello://localhost/", false},
    {"http://localhost/", false},
    {"https://example.com/", false},
    {"file:///C:/windows/win.ini", false},
};

struct MenuCase {
  MenuEntry entry;
  bool kept;
};

inline constexpr MenuCase kMenuCases[] = {
    {MenuEntry::Cut, true},
    {MenuEntry::Copy, true},
    {MenuEntry::Paste, true},
    {MenuEntry::PasteAsPlainText, true},
    {MenuEntry::Delete, true},
    {MenuEntry::SelectAll, true},
    {MenuEntry::SpellingGuess, true},
    {MenuEntry::NoGuessesFound, true},
    {MenuEntry::IgnoreSpelling, true},
    {MenuEntry::LearnSpelling, true},
    {MenuEntry::IgnoreGrammar, true},
    {MenuEntry::TextStyle, true},
    {MenuEntry::InputMethods, true},
    {MenuEntry::UnicodeControl, true},
    {MenuEntry::InsertEmoji, true},
    {MenuEntry::Back, false},
    {MenuEntry::Forward, false},
    {MenuEntry::Stop, false},
    {MenuEntry::Reload, false},
    {MenuEntry::OpenLink, false},
    {MenuEntry::OpenInNewWindow, false},
    {MenuEntry::Download, false},
    {MenuEntry::CopyAddress, false},
    {MenuEntry::CopyImage, false},
    {MenuEntry::Media, false},
    {MenuEntry::SearchWeb, false},
    {MenuEntry::InspectElement, false},
    {MenuEntry::Other, false},
};

// Whether the table keeps `entry`.
inline bool kept_by_the_table(MenuEntry entry) {
  for (const MenuCase& c : kMenuCases) {
    if (c.entry == entry) return c.kept;
  }
  return false;
}

// A new window asked for from the page's document, which the view shows; `frame` the asking
// frame's document when the web view names one.
struct NewWindowCase {
  std::string_view address;
  std::optional<std::string_view> frame;
  std::string_view view;
  std::string_view documentAddress;  // who asked, as the link opener is told
};

inline const NewWindowCase kNewWindowCases[] = {
    {"https://example.test/new", std::nullopt, "varnello://localhost/index.html",
     "varnello://localhost/index.html"},
    {"mailto:service@example.test", std::nullopt, "varnello://localhost/index.html",
     "varnello://localhost/index.html"},
    {"", std::nullopt, "varnello://localhost/index.html", "varnello://localhost/index.html"},
    {"https://example.test/framed", "https://elsewhere.test/frame",
     "varnello://localhost/index.html", "https://elsewhere.test/frame"},
};

struct PageEndCase {
  PageEnd end;
  PageReturn then;
};

inline constexpr PageEndCase kPageEndCases[] = {
    {PageEnd::Crashed, PageReturn::Reload},       {PageEnd::OverMemory, PageReturn::Reload},
    {PageEnd::EndedByHost, PageReturn::Reload},   {PageEnd::Unresponsive, PageReturn::Asked},
    {PageEnd::BrowserEnded, PageReturn::NewView}, {PageEnd::HelperEnded, PageReturn::Untouched},
};

inline PageReturn return_by_the_table(PageEnd end) {
  for (const PageEndCase& c : kPageEndCases) {
    if (c.end == end) return c.then;
  }
  return PageReturn::Untouched;
}

// The notice of a lost page in the window titled "Varnello".
inline constexpr std::string_view kNoticeTitle = "Varnello";
inline const MessageRequest kPageLostNotice{
    .text =
        "页面意外停止运行，关闭此提示后将重新载入编辑器；未导出的修改已经丢失。\n\n"
        "The page stopped unexpectedly. The editor is loaded again once this message is "
        "closed; changes that were not exported are lost.",
    .title = "Varnello",
    .icon = MessageIcon::Warning,
    .buttons = {"OK"},
};

// The notice of a page that does not answer; its buttons by index.
inline const MessageRequest kPageBusyNotice{
    .text =
        "页面没有响应，它可能仍在处理一项较大的工作。等待可保留所有修改；重新载入编辑器将丢失"
        "未导出的修改。\n\n"
        "The page is not answering; it may still be busy with a large task. Waiting keeps "
        "every change; loading the editor again loses the changes that were not exported.",
    .title = "Varnello",
    .icon = MessageIcon::Warning,
    .buttons = {"重新载入 Reload", "等待 Wait"},
};
inline constexpr std::size_t kBusyReload = 0, kBusyWait = 1;

// What each answer to the busy notice comes to: only its reload button loses the page.
struct BusyAnswerCase {
  std::optional<std::size_t> pressed;  // nothing: dismissed, or closed as the page answered
  PageReturn then;
};

inline constexpr BusyAnswerCase kBusyAnswerCases[] = {
    {kBusyReload, PageReturn::Reload},
    {kBusyWait, PageReturn::Untouched},
    {std::nullopt, PageReturn::Untouched},
};

}  // namespace varnello::platform::cases
