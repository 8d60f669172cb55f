#include "host/platform/gtk/gtk_native_ui.h"

#include <filesystem>
#include <memory>

#include "host/platform/addresses.h"
#include "host/platform/gtk/main_thread.h"

namespace varnello::platform {
namespace {

using Paths = std::optional<std::vector<std::string>>;

struct FileDialogJob {
  FileDialogRequest request;
  std::function<void(Paths)> done;
  GtkWindow* owner;
};

// A message box from its request until it is answered; touched on the main thread only.
struct MessageJob {
  std::function<void(std::optional<std::size_t>)> done;
  GtkWidget* box = nullptr;  // while it is shown
  bool withdrawn = false;    // before it was shown: it never is
};

// "*.*" is the Windows form of "every file"; GTK's glob would demand a dot in the name.
void add_filters(GtkFileChooser* chooser, const std::vector<FileFilter>& filters) {
  for (const FileFilter& filter : filters) {
    GtkFileFilter* entry = gtk_file_filter_new();
    gtk_file_filter_set_name(entry, filter.name.c_str());
    for (const std::string& pattern : filter.patterns) {
      gtk_file_filter_add_pattern(entry, pattern == "*.*" ? "*" : pattern.c_str());
    }
    gtk_file_chooser_add_filter(chooser, entry);
  }
}

// The save dialog offers the name to type over; the open dialog, which has no name field, selects
// the file of that name (a name without a folder is taken in the working folder, as GIO does).
void propose_name(GtkFileChooser* chooser, const FileDialogRequest& request) {
  if (request.mode == FileDialogRequest::Mode::Save) {
    gtk_file_chooser_set_current_name(chooser, request.proposedName.c_str());
    return;
  }
  const std::string path =
      (std::filesystem::path(request.startFolder) / request.proposedName).string();
  GFile* file = g_file_new_for_path(path.c_str());
  gtk_file_chooser_select_file(chooser, file, nullptr);
  g_object_unref(file);
}

GtkFileChooserNative* file_dialog(const FileDialogRequest& request, GtkWindow* owner) {
  const bool save = request.mode == FileDialogRequest::Mode::Save;
  GtkFileChooserAction action = save                ? GTK_FILE_CHOOSER_ACTION_SAVE
                                : request.directory ? GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER
                                                    : GTK_FILE_CHOOSER_ACTION_OPEN;
  GtkFileChooserNative* dialog = gtk_file_chooser_native_new(
      request.title ? request.title->c_str() : nullptr, owner, action, nullptr, nullptr);
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialog), TRUE);
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
  if (!request.directory) add_filters(chooser, request.filters);
  gtk_file_chooser_set_select_multiple(chooser, !save && request.multiple);
  gtk_file_chooser_set_create_folders(chooser, request.canCreateDirectories);
  if (!request.startFolder.empty()) {
    gtk_file_chooser_set_current_folder(chooser, request.startFolder.c_str());
  }
  if (!request.proposedName.empty()) propose_name(chooser, request);
  return dialog;
}

void show_file_dialog(FileDialogJob* job);

// A save dialog's answer that names an existing file, waiting for the question about it.
struct ReplaceQuestion {
  std::unique_ptr<FileDialogJob> job;
  std::string path;
  std::string typed;  // the name as typed, offered again when the answer is no
};

void replaceResponse(GtkDialog* box, gint response, gpointer data) {
  std::unique_ptr<ReplaceQuestion> question(static_cast<ReplaceQuestion*>(data));
  g_signal_handlers_disconnect_by_data(box, data);
  gtk_widget_destroy(GTK_WIDGET(box));
  guarded("the replace question's answer", [&] {
    if (response == GTK_RESPONSE_ACCEPT) {
      return question->job->done(std::vector<std::string>{question->path});
    }
    // Not to be replaced: the dialog again, in the folder and with the name as chosen.
    FileDialogRequest& request = question->job->request;
    request.startFolder = std::filesystem::path(question->path).parent_path().string();
    request.proposedName = question->typed;
    show_file_dialog(question->job.release());
  });
}

// Asked, under the save dialog's title, before an existing file is replaced. The dialog's own
// question is not used: it would ask about the name as typed, before the default extension is
// appended. Return presses Replace, as in the dialog's own question; Escape declines.
void ask_to_replace(ReplaceQuestion* question) {
  const FileDialogJob& job = *question->job;
  const std::string name = std::filesystem::path(question->path).filename().string();
  GtkWidget* box = gtk_message_dialog_new(
      job.owner, static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
      GTK_MESSAGE_QUESTION, GTK_BUTTONS_NONE, "A file named \"%s\" already exists. Replace it?",
      name.c_str());
  if (job.request.title) gtk_window_set_title(GTK_WINDOW(box), job.request.title->c_str());
  gtk_dialog_add_buttons(GTK_DIALOG(box), "_Cancel", GTK_RESPONSE_CANCEL, "_Replace",
                         GTK_RESPONSE_ACCEPT, nullptr);
  gtk_dialog_set_default_response(GTK_DIALOG(box), GTK_RESPONSE_ACCEPT);
  g_signal_connect(box, "response", G_CALLBACK(replaceResponse), question);
  gtk_widget_show(box);
  gtk_widget_grab_focus(gtk_dialog_get_widget_for_response(GTK_DIALOG(box), GTK_RESPONSE_ACCEPT));
}

// The name chosen in the save dialog, with the default extension appended when it was typed
// without one; nothing when the dialog named no file.
std::optional<std::string> saved_path(GtkFileChooser* chooser, const FileDialogJob& job) {
  char* chosen = gtk_file_chooser_get_filename(chooser);
  if (chosen == nullptr) return std::nullopt;
  std::string path = chosen;
  g_free(chosen);
  const std::string& extension = job.request.defaultExtension;
  if (!extension.empty() && std::filesystem::path(path).extension().empty()) {
    path += "." + extension;
  }
  return path;
}

Paths opened_paths(GtkFileChooser* chooser) {
  std::vector<std::string> paths;
  GSList* names = gtk_file_chooser_get_filenames(chooser);
  for (GSList* item = names; item != nullptr; item = item->next) {
    paths.emplace_back(static_cast<char*>(item->data));
  }
  g_slist_free_full(names, g_free);
  if (paths.empty()) return std::nullopt;
  return paths;
}

void fileDialogResponse(GtkNativeDialog* dialog, gint response, gpointer data) {
  std::unique_ptr<FileDialogJob> job(static_cast<FileDialogJob*>(data));
  g_signal_handlers_disconnect_by_data(dialog, data);
  guarded("the file dialog's answer", [&] {
    Paths paths;
    gtk_native_dialog_hide(dialog);
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    const bool save = job->request.mode == FileDialogRequest::Mode::Save;
    std::optional<std::string> saved;
    if (response == GTK_RESPONSE_ACCEPT && save) saved = saved_path(chooser, *job);
    if (response == GTK_RESPONSE_ACCEPT && !save) paths = opened_paths(chooser);
    if (saved) paths = std::vector<std::string>{*saved};
    if (saved && std::filesystem::exists(*saved)) {
      char* typed = gtk_file_chooser_get_current_name(chooser);
      ask_to_replace(new ReplaceQuestion{std::move(job), *saved, typed ? typed : ""});
      g_free(typed);
      g_object_unref(dialog);
      return;
    }
    g_object_unref(dialog);
    job->done(std::move(paths));
  });
}

// Shows the job's dialog; its answer takes over the job.
void show_file_dialog(FileDialogJob* job) {
  GtkFileChooserNative* dialog = file_dialog(job->request, job->owner);
  g_signal_connect(dialog, "response", G_CALLBACK(fileDialogResponse), job);
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog));
}

void messageResponse(GtkDialog* box, gint response, gpointer data) {
  const std::shared_ptr<MessageJob> job = *static_cast<std::shared_ptr<MessageJob>*>(data);
  g_signal_handlers_disconnect_by_data(box, data);
  job->box = nullptr;
  gtk_widget_destroy(GTK_WIDGET(box));
  guarded("the message box's answer",
          [&] { job->done(response >= 0 ? std::optional<std::size_t>(response) : std::nullopt); });
}

void forgetJob(gpointer data, GClosure*) {
  delete static_cast<std::shared_ptr<MessageJob>*>(data);
}

struct MessageLook {
  GtkMessageType type;
  const char* iconName;
};

MessageLook message_look(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Warning:
      return {GTK_MESSAGE_WARNING, "dialog-warning"};
    case MessageIcon::Error:
      return {GTK_MESSAGE_ERROR, "dialog-error"};
    case MessageIcon::Info:
      break;
  }
  return {GTK_MESSAGE_INFO, "dialog-information"};
}

// GTK 3 draws no icon for a message type of its own: the icon goes before the text, in the row
// that holds the text.
void add_icon(GtkMessageDialog* box, const char* iconName) {
  GtkWidget* image = gtk_image_new_from_icon_name(iconName, GTK_ICON_SIZE_DIALOG);
  gtk_widget_set_valign(image, GTK_ALIGN_START);
  GtkWidget* row = gtk_widget_get_parent(gtk_message_dialog_get_message_area(box));
  gtk_box_pack_start(GTK_BOX(row), image, FALSE, FALSE, 0);
  gtk_box_reorder_child(GTK_BOX(row), image, 0);
  gtk_widget_show(image);
}

// The buttons answer with their index; the last one is the default and has the focus, so Return
// presses it. Escape and the close button answer with a negative response: dismissed.
void show_message(const MessageRequest& request, GtkWindow* owner,
                  const std::shared_ptr<MessageJob>& job) {
  if (job->withdrawn) {
    guarded("the message box's answer", [&] { job->done(std::nullopt); });
    return;
  }
  const MessageLook look = message_look(request.icon);
  GtkWidget* box = gtk_message_dialog_new(
      owner, static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
      look.type, GTK_BUTTONS_NONE, "%s", request.text.c_str());
  add_icon(GTK_MESSAGE_DIALOG(box), look.iconName);
  gtk_window_set_title(GTK_WINDOW(box), request.title.c_str());
  for (std::size_t i = 0; i < request.buttons.size(); ++i) {
    GtkWidget* button =
        gtk_dialog_add_button(GTK_DIALOG(box), request.buttons[i].c_str(), static_cast<gint>(i));
    gtk_button_set_use_underline(GTK_BUTTON(button), FALSE);  // labels are shown as given
  }
  g_signal_connect_data(box, "response", G_CALLBACK(messageResponse),
                        new std::shared_ptr<MessageJob>(job), forgetJob, GConnectFlags{});
  job->box = box;
  gtk_widget_show(box);
  if (request.buttons.empty()) return;
  const gint last = static_cast<gint>(request.buttons.size() - 1);
  gtk_dialog_set_default_response(GTK_DIALOG(box), last);
  gtk_widget_grab_focus(gtk_dialog_get_widget_for_response(GTK_DIALOG(box), last));
}

}  // namespace

void GtkNativeUi::showFileDialog(FileDialogRequest request, std::function<void(Paths)> done) {
  auto* job = new FileDialogJob{std::move(request), std::move(done), nullptr};
  on_main_thread([this, job] {
    job->owner = owner();
    show_file_dialog(job);
  });
}

Withdraw GtkNativeUi::showMessage(MessageRequest request,
                                  std::function<void(std::optional<std::size_t>)> done) {
  auto job = std::make_shared<MessageJob>(MessageJob{std::move(done)});
  on_main_thread(
      [this, job, request = std::move(request)] { show_message(request, owner(), job); });
  return [job] {
    on_main_thread([job] {
      if (job->box) {
        gtk_dialog_response(GTK_DIALOG(job->box), GTK_RESPONSE_DELETE_EVENT);
      } else {
        job->withdrawn = true;
      }
    });
  };
}

// The desktop's default handler is handed only what the platform may open, as it was admitted.
Failure GtkNativeUi::openUri(const std::string& uri) {
  if (!is_openable_address(uri)) return "Not allowed to open url " + uri;
  GError* error = nullptr;
  if (g_app_info_launch_default_for_uri(uri.c_str(), nullptr, &error)) return std::nullopt;
  std::string text = error->message;
  g_error_free(error);
  return text;
}

}  // namespace varnello::platform
