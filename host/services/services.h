// What the page's commands work on: the three services and the files picked in their dialogs.
#pragma once

#include <string>

#include "host/byte_budget.h"
#include "host/platform/native_ui.h"
#include "host/services/allowed_files.h"
#include "host/services/dialog_service.h"
#include "host/services/fs_service.h"
#include "host/services/opener_service.h"
#include "manifest/access_list.h"

namespace varnello::host {

struct Services {
  // `ui` must outlive the services.
  Services(platform::NativeUi& ui, manifest::AppFolders folders, std::string productName)
      : dialog(ui, picked, std::move(productName)),
        fs(std::move(folders), picked, budget),
        opener(ui) {}

  // First, so that they outlive the services that hold them.
  ByteBudget budget = page_byte_budget();  // the page's bodies of answers and requests
  AllowedFiles picked;
  DialogService dialog;
  FsService fs;
  OpenerService opener;
};

}  // namespace varnello::host
