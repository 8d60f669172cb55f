// What the window may show and offer: the page's origin, and the entries of the context menu that
// stay.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "host/context_menu.h"
#include "host/page_protocol.h"

namespace varnello::host {
namespace {

struct AddressCase {
  std::string_view address;
  bool page;
};

TEST(PageOrigin, OnlyAddressesOfThePagesOwnOriginAreThePage) {
  const AddressCase cases[] = {
      {"varnello://localhost", true},
      {"varnello://localhost/", true},
      {"varnello://localhost/index.html", true},
      {"varnello://localhost/index.html?linked#top", true},
      {"varnello://localhost?query", true},
      {"varnello://localhost#fragment", true},
      {"varnello://elsewhere/index.html", false},
      {"varnello://localhost.elsewhere/index.html", false},
      {"varnello://localhost:8080/index.html", false},
      {"varnello://localhost@elsewhere/index.html", false},
      {"varnello://local", false},
      {"varnello:///index.html", false},
      {"blob:varnello://localhost/3ccc47e6-bb85-4fa3-907f-013b0a1aa37b", false},
      {"about:blank", false},
      {"about:srcdoc", false},
      {"data:text/html,varnello://localhost/", false},
      {"http://localhost/", false},
      {"https://varnello://localhost/", false},
      {"", false},
  };
  for (const AddressCase& c : cases) EXPECT_EQ(is_page_address(c.address), c.page) << c.address;
}

TEST(ContextMenu, OnlyEditingEntriesStay) {
  const MenuEntry editing[] = {
      MenuEntry::Cut,
      MenuEntry::Copy,
      MenuEntry::Paste,
      MenuEntry::PasteAsPlainText,
      MenuEntry::Delete,
      MenuEntry::SelectAll,
      MenuEntry::SpellingGuess,
      MenuEntry::NoGuessesFound,
      MenuEntry::IgnoreSpelling,
      MenuEntry::LearnSpelling,
      MenuEntry::IgnoreGrammar,
      MenuEntry::TextStyle,
      MenuEntry::InputMethods,
      MenuEntry::UnicodeControl,
      MenuEntry::InsertEmoji,
      MenuEntry::Separator,
  };
  const MenuEntry others[] = {
      MenuEntry::Back,     MenuEntry::Forward,     MenuEntry::Stop,
      MenuEntry::Reload,   MenuEntry::OpenLink,    MenuEntry::OpenInNewWindow,
      MenuEntry::Download, MenuEntry::CopyAddress, MenuEntry::CopyImage,
      MenuEntry::Media,    MenuEntry::SearchWeb,   MenuEntry::InspectElement,
      MenuEntry::Other,
  };
  for (MenuEntry entry : editing) EXPECT_TRUE(kept_in_context_menu(entry));
  for (MenuEntry entry : others) EXPECT_FALSE(kept_in_context_menu(entry));
}

struct MenuCase {
  const char* what;
  std::vector<MenuEntry> menu;
  std::vector<std::size_t> kept;
};

TEST(ContextMenu, KeptPositionsHaveSeparatorsOnlyBetweenKeptEntries) {
  using enum MenuEntry;
  const MenuCase cases[] = {
      {"the page's background", {Back, Forward, Stop, Reload}, {}},
      {"a link", {OpenLink, OpenInNewWindow, Download, CopyAddress}, {}},
      {"a selection", {Copy}, {0}},
      {"a selection in a link",
       {OpenLink, OpenInNewWindow, Download, CopyAddress, Separator, Copy},
       {5}},
      {"a text field",
       {Cut, Copy, Paste, Delete, Separator, SelectAll, Separator, InsertEmoji},
       {0, 1, 2, 3, 4, 5, 6, 7}},
      {"separators doubled and at the ends",
       {Separator, Copy, Separator, Reload, Separator, SelectAll, Separator},
       {1, 4, 5}},
      {"an entry not known", {Other, Separator, Copy, InspectElement}, {2}},
      {"nothing", {}, {}},
  };
  for (const MenuCase& c : cases) EXPECT_EQ(kept_menu_positions(c.menu), c.kept) << c.what;
}

}  // namespace
}  // namespace varnello::host
