// Stand-in host tools: ScriptTools (bundles through the stand-in memory manager, quit,
// preferences in memory or in a JSON file, the host's seeded random numbers, timers on the
// virtual clock), AppTools (MD5, the name check, shaders, string helpers) and ConstValue.
// What the system asked is recorded for tests.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "host/Tools.h"
#include "sim/SimHost.h"

namespace sim {

class SimScriptTools : public host::ScriptTools {
 public:
  explicit SimScriptTools(Host& host);

  host::RuntimePlatform platform() const override { return platform_; }
  bool LoadAssetBundle(const std::string& name) override;
  void ApplicationQuit() override;
  void PlayerPrefs_Set(const std::string& key, const std::string& value) override;
  void PlayerPrefs_Set(const std::string& key, int64_t value) override;
  using host::ScriptTools::PlayerPrefs_Set;
  int64_t PlayerPrefs_GetInt(const std::string& key, int64_t def) override;
  std::string PlayerPrefs_GetString(const std::string& key, const std::string& def) override;
  void PlayerPrefs_DeleteKey(const std::string& key) override;
  int64_t RandomInRange(int64_t min, int64_t max) override;
  void UnloadUnusedAssets(bool flag) override;
  int64_t Counter_Add(double seconds, CounterCallback callback, host::Value param, bool pause,
                      bool ignoreTimeScale, int repeat, int64_t key) override;
  void Counter_Clear(int64_t key) override;
  double Counter_GetTakenTime(int64_t key) override;

  // --- script ---
  void SetPlatform(host::RuntimePlatform p) { platform_ = p; }
  // Keeps the preferences in a JSON file: loads it now (a missing or unreadable file gives
  // empty preferences) and writes it after every change.
  void UsePrefsFile(std::string path);
  // Runs inside ApplicationQuit, so a test can see what had happened by the moment of quitting.
  std::function<void()> onQuit;

  // --- read back ---
  using Pref = std::variant<int64_t, std::string>;
  const std::map<std::string, Pref>& prefs() const { return prefs_; }
  int quitCount() const { return quits_; }
  int unloadUnusedCount() const { return unloadUnused_; }
  size_t counterCount() const { return counters_.size(); }
  bool HasCounter(int64_t key) const { return counters_.count(key) != 0; }
  // One line per call: "LoadAssetBundle Shader", "ApplicationQuit", "PlayerPrefs_Set KEY".
  const std::vector<std::string>& calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }

 private:
  struct Counter {
    int64_t period;  // microseconds; 0: every frame
    CounterCallback callback;
    host::Value param;
    bool realTime;
    int left;  // calls still to make; -1 without end
    double start;
    int64_t due = 0;  // the next call, in microseconds of its clock
    uint64_t timer = 0;
    uint64_t generation = 0;  // tells a re-added key from the one that fired
  };
  void Arm(int64_t key);
  void Fire(int64_t key);
  double Now(bool realTime) const;
  int64_t NowMicros(bool realTime) const;
  void Save();

  Host& host_;
  host::RuntimePlatform platform_ = host::RuntimePlatform::Android;
  std::map<std::string, Pref> prefs_;
  std::string prefsFile_;
  int quits_ = 0;
  int unloadUnused_ = 0;
  std::map<int64_t, Counter> counters_;
  int64_t nextKey_ = 1;
  uint64_t generation_ = 0;
  std::vector<std::string> calls_;
};

class SimShaderChange : public host::ShaderChangeTable {
 public:
  void Add(const std::string& key, const std::string& value) override { pairs.emplace_back(key, value); }
  std::vector<std::pair<std::string, std::string>> pairs;
};

class SimAppTools : public host::AppTools {
 public:
  explicit SimAppTools(Host& host);

  void PrintErr(std::string_view text) override;
  std::string GetMD5Hash(std::string_view text) override;
  bool CheckRegex(std::string_view pattern, std::string_view text) override;
  const std::string& strRegex_Name() const override { return regexName_; }
  void InitAllShader() override;
  host::ShaderChangeTable& tableData_ShaderChange() override { return shaders_; }
  std::vector<std::string> SplitString(std::string_view text, std::string_view separator) override;
  std::string SubString(std::string_view text, int64_t start, int64_t length) override;
  std::string GetLayerName(const host::GameObject& obj) override;
  bool ChangeLayer(host::GameObject& obj, std::string_view layerName) override;
  host::Value TranslateTableIntToList(const std::vector<int64_t>& numbers) override;
  // From the stand-in backpack model (sim/SimBackpack.cpp).
  host::BagItemList GetDressUpListBySubType(int64_t subType) override;
  host::BagItemList GetDressUpListBySubTypes(const std::vector<int64_t>& subTypes) override;
  std::string NumberToChinese(int64_t number) override;
  std::vector<std::string> DefinitionNewArray(int64_t length) override;
  void DefinitionCopyArray(const std::vector<std::string>& from, std::vector<std::string>& to) override;
  // The parts of a "*"-joined appearance text; an empty one gives the sex's default outfit of
  // that suit index.
  std::vector<std::string> AnalyzeApearStringSuit_Script(const std::string& appearString, int sex,
                                                         int64_t appearIndex) override;

  // --- read back ---
  const SimShaderChange& shaderChange() const { return shaders_; }
  // The replacement pairs the shaders were initialised with, one entry per InitAllShader.
  const std::vector<std::vector<std::pair<std::string, std::string>>>& shaderInits() const { return inits_; }
  const std::vector<std::string>& errors() const { return errors_; }

 private:
  Host& host_;
  std::string regexName_;
  SimShaderChange shaders_;
  std::vector<std::vector<std::pair<std::string, std::string>>> inits_;
  std::vector<std::string> errors_;
};

struct SimConstValue : host::ConstValue {
  explicit SimConstValue(Host&) {}
};

SimScriptTools& ScriptTools(Host& host);
SimAppTools& AppTools(Host& host);

}  // namespace sim
