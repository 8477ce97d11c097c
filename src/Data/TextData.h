// The fixed interface texts. TextData (client state) holds no entry until start-up step 4
// selects the simplified-Chinese table TextData_cn, so nothing reads a fixed text earlier by
// accident: before then every entry is empty.
#pragma once

#include <string_view>

namespace paddock {

struct FixedTexts {
  std::string_view SplitKey_ShuXian;
  std::string_view SplitKey_Star;
  std::string_view STR_TiShi;
  std::string_view STR_Alert;
  std::string_view STR_Error;
  std::string_view Hour;
  std::string_view Minute;
  std::string_view Minute2;
  std::string_view STR_QuitGame;
  std::string_view STR_Confirm;
  std::string_view STR_Cancel;
  std::string_view STR_Sure;
  std::string_view STR_Nosure;
  std::string_view STR_Quit;
  std::string_view STR_Retry;
  std::string_view STR_Update;
  std::string_view STR_ConnectFailedBackToLogin;

  // Whether the table holds no entry at all.
  bool empty() const;
};

inline constexpr FixedTexts TextData_cn{
    .SplitKey_ShuXian = "|",
    .SplitKey_Star = "*",
    .STR_TiShi = "提示",
    .STR_Alert = "警告",
    .STR_Error = "错误",
    .Hour = "小时",
    .Minute = "分",
    .Minute2 = "分钟",
    .STR_QuitGame = "是否退出游戏？",
    .STR_Confirm = "确定",
    .STR_Cancel = "取消",
    .STR_Sure = "是",
    .STR_Nosure = "否",
    .STR_Quit = "退出",
    .STR_Retry = "重试",
    .STR_Update = "更新",
    .STR_ConnectFailedBackToLogin = "无法连接服务器，请重新登录",
};

// The client's selected table.
struct TextData : FixedTexts {
  static TextData& Get();
  void Select(const FixedTexts& table) { static_cast<FixedTexts&>(*this) = table; }
};

}  // namespace paddock
