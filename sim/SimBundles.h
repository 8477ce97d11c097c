// The stand-in host's asset-bundle contents: the bytes of every asset, by bundle name and
// asset name. The sim's memory manager and view manager answer bundle loads and text-asset
// reads from here. Contents come from packed bundle files (written by data/pack) or are put
// in directly, so a test can place any bytes under any entry (a corrupt table, say).
//
// Reach it through the host: host.Get<sim::Bundles>(); it starts with the sample pack.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

class Host;
struct PackRead;

class Bundles {
 public:
  // An empty store.
  Bundles() = default;
  // The host's store starts with the sample pack built with the project, when it exists.
  explicit Bundles(Host&);

  // Adds every asset of a packed file (replacing assets of the same name). A file that is
  // missing or malformed changes nothing; an entry whose checksum does not match is left out
  // and the others are added. Either way it returns false with the file and the reason in
  // *error ("no such file", "bad magic", "truncated asset", "corrupt entry B/A ...") and keeps
  // that line in problems().
  bool LoadPackFile(const std::string& path, std::string* error = nullptr);
  bool LoadPackBytes(std::string_view bytes, std::string* error = nullptr);
  // The sample pack built with the project (all sample tables and part layouts).
  bool LoadSamplePack(std::string* error = nullptr);
  static const char* SamplePackPath();
  // What went wrong reading packs, one line each with the file and the reason; the host's
  // store also writes them to the host's console.
  const std::vector<std::string>& problems() const { return problems_; }
  // The entries a pack held damaged, by asset name with the reason, in that bundle. A damaged
  // entry replaces what the asset held before; bytes put under it later mend it.
  std::map<std::string, std::string> Damaged(std::string_view bundle) const;

  // Puts bytes under an asset, creating the bundle when needed.
  void Put(const std::string& bundle, const std::string& asset, std::string bytes);
  bool Remove(const std::string& bundle, const std::string& asset);
  void RemoveBundle(const std::string& bundle);
  void Clear() {
    bundles_.clear();
    damaged_.clear();
  }

  bool HasBundle(std::string_view bundle) const;
  // The asset's bytes, or null when the bundle or the asset is absent. The pointer stays
  // valid until that asset is replaced or removed.
  const std::string* Find(std::string_view bundle, std::string_view asset) const;
  std::vector<std::string> BundleNames() const;
  std::vector<std::string> AssetNames(std::string_view bundle) const;

 private:
  bool Fail(std::string line, std::string* error);
  void Take(PackRead& read);

  Host* host_ = nullptr;
  std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> bundles_;
  std::map<std::string, std::map<std::string, std::string>, std::less<>> damaged_;
  std::vector<std::string> problems_;
};

// Writes the packed form of the given (bundle, asset, bytes) triples, each with a checksum;
// the packer and tests share it so the format lives in one place.
struct PackedAsset {
  std::string bundle;
  std::string asset;
  std::string bytes;
};
std::string WritePack(const std::vector<PackedAsset>& assets);

// What reading a packed form found. A form that is broken as a whole reads nothing and says
// why in `error` ("bad magic", "truncated header", "truncated asset", "trailing bytes after
// the last asset"); otherwise `assets` holds every entry whose checksum matched and `corrupt`
// each one whose checksum did not, by bundle and asset (no bytes).
struct PackRead {
  std::vector<PackedAsset> assets;
  std::vector<PackedAsset> corrupt;
  std::string error;
  bool ok() const { return error.empty() && corrupt.empty(); }
  // The corrupt entries as "bundle/asset".
  std::vector<std::string> CorruptNames() const;
  // Empty when ok(); else the error, or one "corrupt entry B/A (checksum mismatch)" per entry.
  std::string Describe() const;
};
// Why an entry of a packed form was refused.
inline constexpr const char* kChecksumMismatch = "checksum mismatch";
PackRead ReadPack(std::string_view bytes);

}  // namespace sim
