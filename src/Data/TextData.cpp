/*
 * Tells whether a text table is still unfilled and hands out the running client's own table, so a
 * selection ends with its client.
 */
#include "Data/TextData.h"

#include "Framework/Client.h"

namespace paddock {

bool FixedTexts::empty() const {
  // A field added to FixedTexts must join this list too.
  for (std::string_view s : {SplitKey_ShuXian, SplitKey_Star, STR_TiShi, STR_Alert, STR_Error, Hour, Minute,
                             Minute2, STR_QuitGame, STR_Confirm, STR_Cancel, STR_Sure, STR_Nosure, STR_Quit,
                             STR_Retry, STR_Update, STR_ConnectFailedBackToLogin}) {
    if (!s.empty()) return false;
  }
  return true;
}

TextData& TextData::Get() {
  return Client::Current().Get<TextData>();
}

}  // namespace paddock
