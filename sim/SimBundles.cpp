/*
 * Stores asset bytes by bundle and asset name, filled from packed files or directly through Put.
 * Loading goes from ReadFile to ReadPack to Take, which stores the good entries and marks the
 * corrupt ones in damaged_; Fail then reports what went wrong. Put and Remove both clear an
 * asset's damage mark, so bytes and mark never stand together for one asset.
 */
#include "sim/SimBundles.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "sim/SimHost.h"

#ifndef PADDOCK_SAMPLE_PACK
#define PADDOCK_SAMPLE_PACK ""
#endif

namespace sim {

PADDOCK_SIM_COMPONENT(Bundles, Bundles);

namespace {

// Reads a whole file; false with the reason when it cannot be read.
bool ReadFile(const std::string& path, std::string& out, std::string& why) {
  // With an error code the file checks do not throw; a failed lookup is reported as a missing
  // file.
  std::error_code ec;
  if (path.empty() || !std::filesystem::exists(path, ec)) {
    why = "no such file";
    return false;
  }
  if (std::filesystem::is_directory(path, ec)) {
    why = "a directory, not a packed bundle file";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  // An empty file sets the fail state on ss, not on in, so it passes the next check and gives
  // empty bytes.
  if (in) ss << in.rdbuf();
  if (!in || in.bad()) {
    why = "cannot be read";
    return false;
  }
  out = ss.str();
  return true;
}

// A problem line: the file, then what is wrong with it.
std::string Problem(const std::string& path, const std::string& why) {
  return (path.empty() ? std::string("(no sample pack was built)") : path) + ": " + why;
}

// Both members can be filled at once: a pack with corrupt entries still offers its good ones.
struct Sample {
  PackRead read;
  std::string problem;
};

// The sample pack is read from disk once per process; every host starts with its contents.
const Sample& SampleAssets() {
  // A local static is initialised once, even with several threads, so later changes to the file
  // are not seen here. LoadSamplePack does read the disk again.
  static const Sample sample = [] {
    Sample out;
    std::string bytes, why;
    const std::string path = Bundles::SamplePackPath();
    if (!ReadFile(path, bytes, why)) {
      out.problem = Problem(path, why);
      return out;
    }
    out.read = ReadPack(bytes);
    if (!out.read.ok()) out.problem = Problem(path, out.read.Describe());
    return out;
  }();
  return sample;
}

}  // namespace

Bundles::Bundles(Host& host) : host_(&host) {
  const Sample& sample = SampleAssets();
  // Copied because Take moves the bytes out, and the shared sample must stay whole for the next
  // host.
  PackRead read = sample.read;
  Take(read);
  if (!sample.problem.empty()) Fail(sample.problem, nullptr);
}

void Bundles::Take(PackRead& read) {
  for (auto& a : read.assets) Put(a.bundle, a.asset, std::move(a.bytes));
  for (const auto& a : read.corrupt) {
    // Must come before the mark is set, since Remove erases the mark as well as the old bytes. If
    // a pack holds both a good and a corrupt entry of one name, the corrupt one wins.
    Remove(a.bundle, a.asset);
    damaged_[a.bundle][a.asset] = kChecksumMismatch;
  }
}

std::map<std::string, std::string> Bundles::Damaged(std::string_view bundle) const {
  auto it = damaged_.find(bundle);
  return it == damaged_.end() ? std::map<std::string, std::string>{} : it->second;
}

bool Bundles::Fail(std::string line, std::string* error) {
  if (host_) host_->WriteLog("[bundles] " + line);
  // Copied out before the line is moved into problems_. The result is always false, so loaders can
  // return it directly.
  if (error) *error = line;
  problems_.push_back(std::move(line));
  return false;
}

bool Bundles::LoadPackFile(const std::string& path, std::string* error) {
  std::string bytes, why;
  if (!ReadFile(path, bytes, why)) return Fail(Problem(path, why), error);
  PackRead read = ReadPack(bytes);
  Take(read);
  // Take moves only asset bytes, so ok() and Describe() still hold afterwards. Good entries stay
  // stored even when this returns false.
  return read.ok() || Fail(Problem(path, read.Describe()), error);
}

bool Bundles::LoadPackBytes(std::string_view bytes, std::string* error) {
  PackRead read = ReadPack(bytes);
  Take(read);
  return read.ok() || Fail(read.Describe(), error);
}

const char* Bundles::SamplePackPath() {
  return PADDOCK_SAMPLE_PACK;
}

bool Bundles::LoadSamplePack(std::string* error) {
  return LoadPackFile(SamplePackPath(), error);
}

void Bundles::Put(const std::string& bundle, const std::string& asset, std::string bytes) {
  bundles_[bundle][asset] = std::move(bytes);
  if (auto it = damaged_.find(bundle); it != damaged_.end()) it->second.erase(asset);
}

bool Bundles::Remove(const std::string& bundle, const std::string& asset) {
  if (auto it = damaged_.find(bundle); it != damaged_.end()) it->second.erase(asset);
  auto it = bundles_.find(bundle);
  // True only if bytes were held; clearing just a damage mark gives false. The bundle remains,
  // even empty, until RemoveBundle or Clear.
  return it != bundles_.end() && it->second.erase(asset) > 0;
}

void Bundles::RemoveBundle(const std::string& bundle) {
  bundles_.erase(bundle);
  damaged_.erase(bundle);
}

bool Bundles::HasBundle(std::string_view bundle) const {
  return bundles_.find(bundle) != bundles_.end();
}

const std::string* Bundles::Find(std::string_view bundle, std::string_view asset) const {
  auto b = bundles_.find(bundle);
  if (b == bundles_.end()) return nullptr;
  auto a = b->second.find(asset);
  return a == b->second.end() ? nullptr : &a->second;
}

std::vector<std::string> Bundles::BundleNames() const {
  std::vector<std::string> out;
  for (const auto& [name, _] : bundles_) out.push_back(name);
  return out;
}

std::vector<std::string> Bundles::AssetNames(std::string_view bundle) const {
  std::vector<std::string> out;
  auto b = bundles_.find(bundle);
  if (b == bundles_.end()) return out;
  // Names come in sorted order from the map. Damaged assets have no bytes here and are not listed.
  for (const auto& [name, _] : b->second) out.push_back(name);
  return out;
}

}  // namespace sim
