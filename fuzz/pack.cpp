// Fuzzes the packed bundle reader: any bytes read without a crash; a form that reads cleanly
// writes back to the same bytes, and what survives a corrupt entry packs and reads cleanly.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "sim/SimBundles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  sim::PackRead read = sim::ReadPack(bytes);
  if (!read.error.empty()) {
    if (!read.assets.empty() || !read.corrupt.empty()) std::abort();
    return 0;
  }
  std::string again = sim::WritePack(read.assets);
  if (read.corrupt.empty() && again != bytes) std::abort();
  if (!sim::ReadPack(again).ok()) std::abort();
  sim::Bundles store;
  store.LoadPackBytes(bytes);
  return 0;
}
