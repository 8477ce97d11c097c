#include "Framework/GameFunction.h"

#include <algorithm>

#include "Framework/Client.h"
#include "Framework/GameLib.h"

namespace paddock {

// ---------------------------------------------------------------------------------------------
// Delegate slots

const std::vector<std::string>& DelegateSlots::Names() {
  static const std::vector<std::string> names{"Section",
                                              "CallResultToSeaching",
                                              "StartShadowsGame",
                                              "CallShadowsData",
                                              "CloseLoading",
                                              "DaTingRoleAnimation",
                                              "ShowHideMainCamera",
                                              "MainMenuCameraActive",
                                              "PrivateChat",
                                              "ChatReceive",
                                              "ChatPrivateReceive",
                                              "ChatOtherReceive",
                                              "ChatFriendData",
                                              "ChatDelPrefab",
                                              "InputText",
                                              "RefreshFriendList",
                                              "PersonInfoCallBack",
                                              "PersonInfoDelCallBack",
                                              "CallGarageActived",
                                              "CallHomeActived",
                                              "CallBackBuy"};
  return names;
}

bool DelegateSlots::Known(std::string_view name) {
  const auto& n = Names();
  return std::find(n.begin(), n.end(), name) != n.end();
}

bool DelegateSlots::Set(std::string_view name, Fn fn) {
  if (!Known(name)) {
    GameLib::Print("GameFunction.CallDelegate: no slot named " + std::string(name), 7, "red");
    return false;
  }
  if (fn) {
    slots_[std::string(name)] = std::move(fn);
  } else {
    Clear(name);
  }
  return true;
}

bool DelegateSlots::Set(std::string_view name, std::function<void()> fn) {
  if (!fn) return Set(name, Fn{});
  return Set(name, Fn([fn = std::move(fn)](const host::ValueList&) {
               fn();
               return host::Value();
             }));
}

void DelegateSlots::Clear(std::string_view name) {
  auto it = slots_.find(name);
  if (it != slots_.end()) slots_.erase(it);
}

bool DelegateSlots::IsSet(std::string_view name) const {
  return slots_.find(name) != slots_.end();
}

bool DelegateSlots::Fire(std::string_view name, const host::ValueList& args) {
  auto it = slots_.find(name);
  if (it == slots_.end()) return false;
  Fn fn = it->second;  // the callee may replace or empty its own slot
  fn(args);
  return true;
}

bool DelegateSlots::FireOnce(std::string_view name, const host::ValueList& args) {
  auto it = slots_.find(name);
  if (it == slots_.end()) return false;
  Fn fn = std::move(it->second);
  slots_.erase(it);
  fn(args);
  return true;
}

GameFunctionState::GameFunctionState() {
  host::Record chat{{"system", host::Value(host::ValueList{})},
                    {"world", host::Value(host::ValueList{})},
                    {"team", host::Value(host::ValueList{})},
                    {"main_menu", host::Value(host::ValueList{})}};
  TableChatData = host::Value(chat);
  TablePrefabItem = host::Value(chat);
}

host::Animation* GameFunctionState::animationRoleOnce() const {
  return animationRoleOnceObject ? animationRoleOnceObject->GetComponent<host::Animation>() : nullptr;
}

namespace GameFunction {

GameFunctionState& State() {
  return Client::Current().Get<GameFunctionState>();
}
DelegateSlots& CallDelegate() {
  return State().CallDelegate;
}

void CallFromHost(const host::HostActionRecord& record) {
  GameLib::Print("GameFunction.CallFromHost() action " + std::to_string(record.iAction), 7, "red");
}

}  // namespace GameFunction
}  // namespace paddock
