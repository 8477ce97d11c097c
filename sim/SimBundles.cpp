#include "sim/SimBundles.h"

#include <fstream>
#include <sstream>

#include "sim/SimHost.h"

#ifndef PADDOCK_SAMPLE_PACK
#define PADDOCK_SAMPLE_PACK ""
#endif

namespace sim {

PADDOCK_SIM_COMPONENT(Bundles, Bundles);

namespace {
// The sample pack is read from disk once per process; every host starts with its contents.
const std::vector<PackedAsset>& SampleAssets() {
  static const std::vector<PackedAsset> assets = [] {
    std::vector<PackedAsset> out;
    std::ifstream in(Bundles::SamplePackPath(), std::ios::binary);
    if (!in) return out;
    std::stringstream ss;
    ss << in.rdbuf();
    ReadPack(ss.str(), out);
    return out;
  }();
  return assets;
}
}  // namespace

Bundles::Bundles(Host&) {
  for (const auto& a : SampleAssets()) Put(a.bundle, a.asset, a.bytes);
}

bool Bundles::LoadPackFile(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot open " + path;
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  std::string why;
  if (!LoadPackBytes(ss.str(), &why)) {
    if (error) *error = path + ": " + why;
    return false;
  }
  return true;
}

bool Bundles::LoadPackBytes(std::string_view bytes, std::string* error) {
  std::vector<PackedAsset> assets;
  if (!ReadPack(bytes, assets, error)) return false;
  for (auto& a : assets) Put(a.bundle, a.asset, std::move(a.bytes));
  return true;
}

const char* Bundles::SamplePackPath() {
  return PADDOCK_SAMPLE_PACK;
}

bool Bundles::LoadSamplePack(std::string* error) {
  return LoadPackFile(SamplePackPath(), error);
}

void Bundles::Put(const std::string& bundle, const std::string& asset, std::string bytes) {
  bundles_[bundle][asset] = std::move(bytes);
}

bool Bundles::Remove(const std::string& bundle, const std::string& asset) {
  auto it = bundles_.find(bundle);
  return it != bundles_.end() && it->second.erase(asset) > 0;
}

void Bundles::RemoveBundle(const std::string& bundle) {
  bundles_.erase(bundle);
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
  for (const auto& [name, _] : b->second) out.push_back(name);
  return out;
}

}  // namespace sim
