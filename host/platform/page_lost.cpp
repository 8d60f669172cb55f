#include "host/platform/page_lost.h"

#include <string>

namespace varnello::platform {
namespace {

// The busy notice's buttons, by index: reload first, wait last and so the default.
constexpr std::size_t kBusyReload = 0;

}  // namespace

PageReturn page_return(PageEnd end) {
  switch (end) {
    case PageEnd::Crashed:
    case PageEnd::OverMemory:
    case PageEnd::EndedByHost:
      return PageReturn::Reload;
    case PageEnd::Unresponsive:
      return PageReturn::Asked;
    case PageEnd::BrowserEnded:
      return PageReturn::NewView;
    case PageEnd::HelperEnded:
      break;
  }
  return PageReturn::Untouched;
}

MessageRequest page_lost_notice(std::string_view title) {
  return {.text =
              "页面意外停止运行，关闭此提示后将重新载入编辑器；未导出的修改已经丢失。\n\n"
              "The page stopped unexpectedly. The editor is loaded again once this message is "
              "closed; changes that were not exported are lost.",
          .title = std::string(title),
          .icon = MessageIcon::Warning,
          .buttons = {"OK"}};
}

MessageRequest page_busy_notice(std::string_view title) {
  return {.text =
              "页面没有响应，它可能仍在处理一项较大的工作。等待可保留所有修改；重新载入编辑器将丢失"
              "未导出的修改。\n\n"
              "The page is not answering; it may still be busy with a large task. Waiting keeps "
              "every change; loading the editor again loses the changes that were not exported.",
          .title = std::string(title),
          .icon = MessageIcon::Warning,
          .buttons = {"重新载入 Reload", "等待 Wait"}};
}

PageReturn busy_answered(std::optional<std::size_t> pressed) {
  return pressed == kBusyReload ? PageReturn::Reload : PageReturn::Untouched;
}

}  // namespace varnello::platform
