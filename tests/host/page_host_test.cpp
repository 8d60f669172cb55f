// The page host once the window's loop has ended: the answers that the loop would have handed on
// are never released, and the host still goes at once, its workers waiting for no room.
#include "host/page_host.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "manifest/app_context.h"
#include "manifest/window_icon.h"
#include "tests/host/scripted_ui.h"
#include "tests/support/hang_bound.h"

namespace varnello::host {
namespace {

namespace fs = std::filesystem;

TEST(PageHost, GoesAtOnceWhileReadsWaitForRoomThatTheEndedLoopHolds) {
  const fs::path file =
      fs::temp_directory_path() /
      ("varnello-close-" +
       std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
  std::ofstream(file).close();
  fs::resize_file(file, std::uintmax_t{200} << 20);  // sparse: takes no space
  const manifest::AppContext context =
      manifest::build_app_context(embedded::embedded_page_files(), manifest::icon_artwork);
  ScriptedUi ui;
  auto host = std::make_unique<PageHost>(
      default_app_builder(), context, ui,
      manifest::AppFolders{"/nonexistent/config", "/nonexistent/data", "/nonexistent/local",
                           "/nonexistent/cache", "/nonexistent/log"});
  // The answers are kept, as the ended loop keeps those queued for it: 200 MiB of the budget's
  // 320 stay held, and every later read waits for room.
  std::mutex lock;
  std::vector<std::optional<platform::PageAnswer>> kept;
  std::promise<void> first;
  for (int i = 0; i < 4; ++i) {
    platform::SchemeRequest request{
        .address = invoke_address() + "plugin%3Afs%7Cread_text_file",
        .method = "POST",
        .headers = {{"varnello-invoke-key", host->run_key()}, {"content-type", "application/json"}},
        .body = nlohmann::json{{"path", file.string()}}.dump(),
        .documentAddress = "varnello://localhost/index.html",
    };
    host->route(std::move(request), [&](std::optional<platform::PageAnswer> answer) {
      std::lock_guard held(lock);
      if (kept.empty()) first.set_value();
      kept.push_back(std::move(answer));
    });
  }
  ASSERT_EQ(first.get_future().wait_for(varnello::tests::kHangBound), std::future_status::ready);
  std::promise<void> gone;
  std::thread closing([&] {
    host.reset();
    gone.set_value();
  });
  const bool went =
      gone.get_future().wait_for(varnello::tests::kHangBound) == std::future_status::ready;
  if (!went) closing.detach();  // still waiting: the process ends with it
  ASSERT_TRUE(went);
  closing.join();
  std::lock_guard held(lock);
  ASSERT_FALSE(kept.empty());
  EXPECT_EQ(kept.front()->status, 200);
  EXPECT_EQ(kept.front()->body.size(), std::size_t{200} << 20);
  fs::remove(file);
}

}  // namespace
}  // namespace varnello::host
