// The host's tools: ScriptTools (bundle loading, quit, device preferences, random numbers,
// timers), AppTools (digest, name check, shaders, string helpers) and ConstValue (host
// constants). Randomness and time come only from the host, so a seeded stand-in replays a
// run exactly.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "host/Backpack.h"
#include "host/GameObject.h"
#include "host/Value.h"

namespace host {

// What the application runs on. Android builds feed battery and wifi levels through the
// Android bridge (host/Android.h).
enum class RuntimePlatform { Android, IPhonePlayer, Desktop };

class ScriptTools {
 public:
  virtual ~ScriptTools() = default;

  virtual RuntimePlatform platform() const = 0;

  // Loads a bundle at once through the memory manager (one reference under its key).
  virtual bool LoadAssetBundle(const std::string& name) = 0;
  virtual void ApplicationQuit() = 0;

  // Device preferences. A getter answers the default when the key is absent or holds the
  // other kind of value.
  virtual void PlayerPrefs_Set(const std::string& key, const std::string& value) = 0;
  virtual void PlayerPrefs_Set(const std::string& key, int64_t value) = 0;
  void PlayerPrefs_Set(const std::string& key, const char* value) {
    PlayerPrefs_Set(key, std::string(value));
  }
  void PlayerPrefs_Set(const std::string& key, int value) {
    PlayerPrefs_Set(key, static_cast<int64_t>(value));
  }
  virtual int64_t PlayerPrefs_GetInt(const std::string& key, int64_t def) = 0;
  virtual std::string PlayerPrefs_GetString(const std::string& key, const std::string& def) = 0;
  virtual void PlayerPrefs_DeleteKey(const std::string& key) = 0;

  // A whole number from min to max, both ends included.
  virtual int64_t RandomInRange(int64_t min, int64_t max) = 0;
  virtual void UnloadUnusedAssets(bool flag) = 0;

  // Timer service. The callback gets a list whose element 0 is the parameter. seconds <= 0
  // runs on the next frame; repeat -1 runs until cleared, 0 and 1 once, n > 1 n times. A
  // key above 0 is used when free; the key in force is always the one returned.
  using CounterCallback = std::function<void(const ValueList& args)>;
  virtual int64_t Counter_Add(double seconds, CounterCallback callback, Value param, bool pause,
                              bool ignoreTimeScale, int repeat, int64_t key) = 0;
  virtual void Counter_Clear(int64_t key) = 0;  // an unknown or finished key is ignored
  // Seconds since the counter started, on its own clock; 0 for an unknown key.
  virtual double Counter_GetTakenTime(int64_t key) = 0;
};

// The host's shader replacement table, filled before the shaders are initialised.
class ShaderChangeTable {
 public:
  virtual ~ShaderChangeTable() = default;
  virtual void Add(const std::string& key, const std::string& value) = 0;
};

class AppTools {
 public:
  virtual ~AppTools() = default;

  virtual void PrintErr(std::string_view text) = 0;
  // Lower-case hexadecimal MD5 digest of the bytes of the text.
  virtual std::string GetMD5Hash(std::string_view text) = 0;
  // Whether the whole text matches the pattern; text that is not valid UTF-8 never matches.
  virtual bool CheckRegex(std::string_view pattern, std::string_view text) = 0;
  // The name pattern: Chinese characters, English letters and digits only.
  virtual const std::string& strRegex_Name() const = 0;
  virtual void InitAllShader() = 0;
  virtual ShaderChangeTable& tableData_ShaderChange() = 0;
  // Pieces between occurrences of the separator, empty pieces kept, as the host's string
  // split does; an empty text gives no pieces, an empty separator the whole text.
  virtual std::vector<std::string> SplitString(std::string_view text, std::string_view separator) = 0;
  // `length` UTF-8 characters of the text from character `start` (from 0); a length of 0 or
  // less takes the rest. A start past the end gives "".
  virtual std::string SubString(std::string_view text, int64_t start, int64_t length) = 0;
  // The name of the object's layer ("" for a layer without a name).
  virtual std::string GetLayerName(const GameObject& obj) = 0;
  // Puts the object and all its children on the layer of that name; false (and nothing
  // changes) for a name the project lacks.
  virtual bool ChangeLayer(GameObject& obj, std::string_view layerName) = 0;
  // A host list (as packet fields carry them) of the numbers, in order.
  virtual Value TranslateTableIntToList(const std::vector<int64_t>& numbers) = 0;
  // A host list wrapped for a packet field (the list as it is, here).
  virtual Value TranslateListToObject(const Value& list) { return list; }
  // The number in Chinese numerals (1 "一", 10 "十", 12 "十二", 105 "一百零五").
  virtual std::string NumberToChinese(int64_t number) = 0;
  // A host text array of `length` empty entries (none for a length below 1).
  virtual std::vector<std::string> DefinitionNewArray(int64_t length) = 0;
  // Copies the entries of `from` into `to` from the first on, as far as both arrays reach.
  virtual void DefinitionCopyArray(const std::vector<std::string>& from, std::vector<std::string>& to) = 0;
  // A table keyed by whole numbers as a zero-based host list of its values, in key order.
  template <class T>
  static std::vector<T> TranslateTableToList(const std::map<int64_t, T>& table) {
    std::vector<T> list;
    list.reserve(table.size());
    for (const auto& entry : table) list.push_back(entry.second);
    return list;
  }
  // The outfit (part names) of an appearance text for a sex and suit index.
  virtual std::vector<std::string> AnalyzeApearStringSuit_Script(const std::string& appearString, int sex,
                                                                 int64_t appearIndex) = 0;
  // The backpack's clothes of one dress sub type (0: all), or of several together.
  virtual BagItemList GetDressUpListBySubType(int64_t /*subType*/) { return {}; }
  virtual BagItemList GetDressUpListBySubTypes(const std::vector<int64_t>& /*subTypes*/) { return {}; }
  // The backpack model's refresh from an item update packet (kept here for tests to read).
  virtual void RefreshBackPackModelData(const std::shared_ptr<NetPacket>& packet) {
    backPackRefreshes.push_back(packet);
  }
  std::vector<std::shared_ptr<NetPacket>> backPackRefreshes;

  // Login side: the chosen server's login gateway and ghost-race service (written by the start
  // screen, read by the login service), the version line, and the device's network state.
  std::string strServerUrl;
  int iServerPort = 0;
  std::string ShadowsUrl;
  std::string attrVersion_Res = "1.0.0";
  std::string attrVersion_Client = "1.0.0";
  int64_t attrVersion_Client_Int = 1;
  int64_t attrVersion_PackageRes_Int = 0;
  std::string strHotUrlType = "release";
  bool isConnectNet = true;
  virtual bool IsConnectNet() { return isConnectNet; }
};

// Host constants.
struct ConstValue {
  virtual ~ConstValue() = default;
  std::string strCutKey1 = ";";  // between the fields of an avatar text
  std::string strCutKey2 = ",";  // between the numbers of a vector text
  std::string strPoint = ".";
  bool isSoundEffectOn = true;  // mirrored by the sound manager's effect switch
  int64_t iCurrentClientResVersion = 1;
};

}  // namespace host
