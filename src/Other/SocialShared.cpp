#include "Other/SocialShared.h"

#include "Framework/Client.h"
#include "Framework/GameLib.h"
#include "host/Tools.h"

namespace paddock::Social {

const host::PlayerInfo* Me() {
  auto* global = Host().Find<host::GlobalData>();
  return global && global->playerInfo ? global->playerInfo.get() : nullptr;
}

int64_t OwnId() {
  const host::PlayerInfo* me = Me();
  return me ? me->PlayerId : 0;
}

int64_t OwnServer() {
  const host::PlayerInfo* me = Me();
  return me ? me->ServerId : 0;
}

host::Value IntList(const std::vector<int64_t>& numbers) {
  auto* tools = Host().Find<host::AppTools>();
  return tools ? tools->TranslateTableIntToList(numbers) : host::Value();
}

void Debug(std::string_view text) {
  GameLib::Print(text, 7);
}

}  // namespace paddock::Social
