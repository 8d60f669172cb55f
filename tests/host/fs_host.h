// The file service behind a command channel with the program's access list, answering the
// page's file commands as the page sends them.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "host/commands/channel.h"
#include "host/services/fs_service.h"
#include "manifest/capability.h"

namespace varnello::host {

struct FsHost {
  FsHost(const manifest::AccessList& access, manifest::AppFolders folders)
      : files(std::move(folders), picked), channel(access, "k3y", "varnello://localhost", "main") {
    channel.addService(files);
  }

  CommandAnswer call(std::string identifier, std::string body,
                     std::map<std::string, std::string> headers, std::string contentType) {
    CommandRequest request{std::move(identifier), "k3y",           std::move(contentType),
                           std::move(headers),    std::move(body), "varnello://localhost/"};
    CommandAnswer answer = CommandAnswer::error("no answer");
    EXPECT_TRUE(channel.handle(request, [&](CommandAnswer a) { answer = std::move(a); }));
    return answer;
  }
  CommandAnswer read(const std::string& path, nlohmann::json options = nullptr) {
    return call("plugin:fs|read_text_file",
                nlohmann::json{{"path", path}, {"options", options}}.dump(), {},
                "application/json");
  }
  CommandAnswer write(const std::string& path, std::string body,
                      std::string options = "undefined") {
    return call("plugin:fs|write_file", std::move(body),
                {{"path", path}, {"options", std::move(options)}}, "application/octet-stream");
  }

  AllowedFiles picked;
  FsService files;
  CommandChannel channel;
};

}  // namespace varnello::host
