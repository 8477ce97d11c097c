#include "Data/PlayerPrefsKey.h"
#include "Framework/GameFunction.h"
#include "Tools/SLoadingTools.h"
#include "View/Login/LoginBLL.h"
#include "WayInFixture.h"
#include "host/Race.h"
#include "host/Tools.h"

namespace paddock::test {
namespace {

// M() dereferences the open login screen, so a test has to open it first, and again after the
// views were released.
class LoginTest : public WayInTest {
 protected:
  LoginModel& M() { return *Screen<LoginBLL>("View_Login")->GetModel(); }
  void Type(host::UIInput* input, const std::string& text) { input->value = text; }
  // Gives the whole default list the same state, so it doesn't matter which server the screen
  // picks. Called before the screen is opened.
  void ChooseServerState(host::ServerState state) {
    auto list = sim::ServerListConfig::DefaultServers();
    for (auto& s : list) s.State = state;
    servers().servers = list;
  }
};

TEST_F(LoginTest, EmptyAccountOrPasswordIsRefusedForTwoSecondsWithNothingSent) {
  OpenLoginAccountRoad();
  const std::pair<const char*, const char*> cases[] = {{"", ""}, {"racer01", ""}, {"", "secret"}};
  for (auto [account, password] : cases) {
    SCOPED_TRACE(std::string(account) + "/" + password);
    // The log is emptied for each case, or the toast of the case before would satisfy the check.
    host.ClearLog();
    Type(M().inputAccount, account);
    Type(M().inputPassword, password);
    views().Click("View_Login", LoginBLL::login);
    EXPECT_TRUE(host.LogContains(Toast("请正确填写账号或密码")));
    // The toast lasts two seconds: still open at 1.9, gone at 2.2.
    host.Advance(1.9);
    EXPECT_TRUE(Open("View_SMessageBox"));
    host.Advance(0.3);
    EXPECT_FALSE(Open("View_SMessageBox"));
  }
  // Checked once after the loop, so it covers the three refused cases together.
  EXPECT_TRUE(login().logins.empty());
}

TEST_F(LoginTest, RegistrationChecksItsInputs) {
  OpenLoginAccountRoad();
  struct Case {
    const char *account, *password, *repeated;
    std::string box;  // "": sent
  };
  // One check fails at a time: no account, no repeated password, two that differ, and at last a
  // complete set that is sent.
  const Case cases[] = {
      {"", "a1", "a1", Box("提示", "请正确填写账号或密码")},
      {"newbie", "a1", "", Box("提示", "请正确填写账号或密码")},
      {"newbie", "a1", "a2", Box("提示", "密码不一致")},
      {"newbie", "a1", "a1", ""},
  };
  // Opens the registration panel once for the whole loop; the refused cases leave its fields to be
  // filled in again.
  views().Click("View_Login", LoginBLL::register_);
  EXPECT_TRUE(M().objRegister->activeSelf());
  EXPECT_FALSE(M().objBack->activeSelf());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    host.ClearLog();
    // Compared with the size after the click, so a refused case also proves that nothing went out.
    size_t before = login().logins.size();
    Type(M().inputRegisterAccount, c.account);
    Type(M().inputRegisterPassword, c.password);
    Type(M().inputRegisterPasswordRepeated, c.repeated);
    views().Click("View_Login", LoginBLL::registerOver);
    if (c.box.empty()) {
      ASSERT_EQ(login().logins.size(), before + 1);
      EXPECT_TRUE(login().logins.back().isRegister);
      EXPECT_EQ(login().logins.back().account, "newbie");
    } else {
      EXPECT_TRUE(host.LogContains(c.box));
      EXPECT_EQ(login().logins.size(), before);
    }
  }
}

TEST_F(LoginTest, MaintenanceBoxLeadsBackToTheStartScreen) {
  ChooseServerState(host::ServerState::MAINTENANCE);
  OpenLoginAccountRoad();
  // Both buttons meet the same maintenance box, and the registration panel must stay shut behind
  // it.
  for (int button : {LoginBLL::login, LoginBLL::register_}) {
    SCOPED_TRACE(button);
    host.ClearLog();
    Type(M().inputAccount, "racer01");
    Type(M().inputPassword, "Pw-Sim#2041");
    views().Click("View_Login", button);
    EXPECT_TRUE(host.LogContains(Box("提示", "服务器维护中")));
    EXPECT_FALSE(M().objRegister->activeSelf());
  }
  // Confirming the box leads to the start screen; the notice must not open on the way.
  views().Click("View_MessageBox", 4);
  host.RunFrames(3);
  EXPECT_TRUE(Open("View_Preload"));
  EXPECT_FALSE(Open("View_Login"));
  EXPECT_FALSE(Open("View_Notice"));
  EXPECT_TRUE(login().logins.empty());
}

TEST_F(LoginTest, ThePasswordIsNeverPrintedNorKeptInThePreferences) {
  GameLib::State().DebugMode = true;  // every debug print goes to the console too
  const std::string password = loginServer().accounts.at("racer01");
  OpenLoginAccountRoad();
  Type(M().inputAccount, "racer01");
  Type(M().inputPassword, password);
  views().Click("View_Login", LoginBLL::login);
  host.Advance(5);

  // The reply carried the password: it reached the player record and the host's SaveLogin.
  auto me = host.Get<host::GlobalData>().playerInfo;
  ASSERT_TRUE(me);
  EXPECT_EQ(me->PassWord, password);
  ASSERT_EQ(login().saves.size(), 1u);
  EXPECT_EQ(login().saves[0].password, password);
  EXPECT_EQ(login().saves[0].account, "racer01");
  EXPECT_TRUE(host.Get<host::GlobalData>().bAccountLogin);

  // Goes through the whole log, debug prints included, which is why DebugMode is switched on
  // before the login.
  for (const auto& line : host.log()) EXPECT_EQ(line.find(password), std::string::npos) << line;
  for (const auto& [key, value] : tools().prefs()) {
    // Only text values can hold the password; preferences of other types are passed over.
    if (auto* text = std::get_if<std::string>(&value)) {
      EXPECT_EQ(text->find(password), std::string::npos) << key;
    }
  }
  EXPECT_EQ(GameLib::PlayerPrefs_GetString(std::string(PlayerPrefsKey::KEY_ACCOUNT)), "racer01");

  // The next opening shows the account and an empty password.
  views().ReleaseAllViewExclude({});
  OpenLoginAccountRoad();
  EXPECT_EQ(M().inputAccount->value, "racer01");
  EXPECT_TRUE(M().inputPassword->value.empty());
}

// An SDK answer is split at the bars into uid, name, token and cid. A cid of "0" is sent as
// "5000", while "12" goes out unchanged; an empty name is accepted. Three parts are too few and
// count as a failure, as does a bare "0"; a bare "1" means cancelled.
TEST_F(LoginTest, ChannelSdkAnswers) {
  struct Case {
    const char* answer;
    std::string toast;  // "": the login goes out
    const char *uid, *token, *cid;
  };
  const Case cases[] = {
      {"u77|阿飞|Tk-93xq|0", "", "u77", "Tk-93xq", "5000"},
      {"u77||Tk-93xq|12", "", "u77", "Tk-93xq", "12"},
      {"u77|阿飞|Tk-93xq", "登录失败", "", "", ""},
      {"0", "登录失败", "", "", ""},
      {"1", "登录取消", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    // Views, log and recorded logins are cleared, so a case cannot pass on what the one before
    // left behind.
    views().ReleaseAllViewExclude({});
    host.ClearLog();
    login().logins.clear();
    GameLib::State().isSdkLogin = true;
    android().SetAnswer("HostLogin", c.answer, 2);
    OpenStart();
    views().Click("View_Preload", 1);
    host.RunFrames(4);
    ASSERT_TRUE(Open("View_Login"));
    if (c.toast.empty()) {
      ASSERT_EQ(login().logins.size(), 1u);
      EXPECT_TRUE(login().logins[0].sdk);
      EXPECT_EQ(login().logins[0].account, c.uid);
      EXPECT_EQ(login().logins[0].secret, c.token);
      EXPECT_EQ(login().logins[0].cid, c.cid);
      // The SDK button is hidden while the login is on its way and shown again after a failure or
      // a cancel, so the player can try once more.
      EXPECT_FALSE(M().btn_sdkLogin->activeSelf());
    } else {
      EXPECT_TRUE(host.LogContains(Toast(c.toast)));
      EXPECT_TRUE(login().logins.empty());
      EXPECT_TRUE(M().btn_sdkLogin->activeSelf());
    }
    EXPECT_EQ(SLoadingTools::Count() <= 1, true);
    // The token is a secret like the password and may not be logged, whether the answer was
    // accepted or not.
    for (const auto& line : host.log()) EXPECT_EQ(line.find("Tk-93xq"), std::string::npos) << line;
  }
}

TEST_F(LoginTest, AnAnswerKeptByLogoutIsUsedAtOnce) {
  GameLib::State().isSdkLogin = true;
  // With an answer already kept, the SDK is not asked again, as the call count of 0 shows. The
  // value is emptied once used, so a later login cannot send the same token a second time.
  GameFunction::State().strUserInfo_SDK = "u77|阿飞|Tk-93xq|9";
  OpenStart();
  views().Click("View_Preload", 1);
  host.RunFrames(1);
  ASSERT_EQ(login().logins.size(), 1u);
  EXPECT_EQ(login().logins[0].cid, "9");
  EXPECT_EQ(android().CountCalls("HostLogin"), 0);
  EXPECT_FALSE(GameFunction::State().strUserInfo_SDK.has_value());
}

TEST_F(LoginTest, SdkAnswerUnderMaintenanceSendsNothing) {
  ChooseServerState(host::ServerState::MAINTENANCE);
  GameLib::State().isSdkLogin = true;
  // The answer itself is complete and would be sent on a running server; it is the server's state
  // that stops it.
  android().SetAnswer("HostLogin", "u77|阿飞|Tk-93xq|3", 2);
  OpenStart();
  views().Click("View_Preload", 1);
  host.RunFrames(4);
  EXPECT_TRUE(host.LogContains(Box("提示", "服务器维护中")));
  EXPECT_TRUE(login().logins.empty());
}

TEST_F(LoginTest, ErrorReplyShowsCodeAndText) {
  OpenLoginAccountRoad();
  Type(M().inputAccount, "racer01");
  Type(M().inputPassword, "wrong");
  views().Click("View_Login", LoginBLL::login);
  host.Advance(1);
  // The toast joins the reply's code and text with a comma.
  EXPECT_TRUE(host.LogContains(Toast("1001, 账号或密码错误")));
  EXPECT_TRUE(Open("View_Login"));
  // The game server is asked for only after an accepted login.
  EXPECT_TRUE(login().serverInfos.empty());
}

TEST_F(LoginTest, NewAccountOpensRoleCreationAndStillAsksForTheGameServer) {
  loginServer().newAccount = true;
  OpenLoginAccountRoad();
  Type(M().inputAccount, "fresh01");
  Type(M().inputPassword, "Fr-1");
  views().Click("View_Login", LoginBLL::login);
  host.Advance(5);
  // Role creation does not replace this request: a new account still asks for its game server,
  // once, with the account name as the key.
  EXPECT_EQ(login().serverInfos.size(), 1u);
  EXPECT_EQ(login().serverInfos[0].userKey, "fresh01");
  EXPECT_TRUE(Open("View_SelectSex"));
  EXPECT_FALSE(Open("View_Login"));
}

}  // namespace
}  // namespace paddock::test
