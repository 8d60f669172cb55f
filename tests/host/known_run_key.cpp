// Replaces the run's key for this test executable with one that its page knows, so that the page
// can send what only a holder of the key could, and look for the key in all that it was handed.
#include "host/commands/channel.h"

std::string varnello::host::make_run_key() {
  std::string key;
  for (int i = 0; i < 16; ++i) key += "5eed";
  return key;
}
