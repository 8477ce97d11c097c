/*
 * Converts guide steps to host values and back, so that a step list can pass through the host's
 * generic parameters. ToValue leaves out optional fields that are unset, and StepsFromValue checks
 * types and ranges and falls back to defaults. Both directions rely on the same key strings, so a
 * key renamed in one must be renamed in the other. What the overlay writes into a target while it
 * is lifted is not carried.
 */
#include "View/NewGuid/GuideStep.h"

namespace paddock {

namespace {

// An absent object leaves no key at all, and PutText treats an empty text alike.
void PutObject(host::Record& r, const char* key, const host::GameObjectPtr& obj) {
  if (obj) r[key] = host::Value(obj);
}
void PutText(host::Record& r, const char* key, const std::string& text) {
  if (!text.empty()) r[key] = text;
}

host::Value TargetToValue(const GuideTarget& t) {
  host::Record r;
  PutObject(r, "objMove", t.objMove);
  PutText(r, "strRefKey_move", t.strRefKey_move);
  PutObject(r, "objCamera", t.objCamera);
  PutText(r, "strRefKey_camera", t.strRefKey_camera);
  PutObject(r, "objBorderParent", t.objBorderParent);
  PutText(r, "strRefKey_BorderParent", t.strRefKey_BorderParent);
  // Left out when the step named no border, so that the reader gets hasBorderType false again.
  if (t.hasBorderType) r["iBorderType"] = static_cast<int>(t.iBorderType);
  return host::Value(std::move(r));
}

template <class E>
std::optional<E> EnumFrom(const host::Value& v, int count) {
  // Only an integer from 0 to count - 1 passes: with count 2, both 2 and -1 give no value, and so
  // does a string.
  if (!v.isInt()) return std::nullopt;
  int64_t n = v.asInt();
  if (n < 0 || n >= count) return std::nullopt;
  return static_cast<E>(n);
}

GuideTarget TargetFromValue(const host::Value& v) {
  GuideTarget t;
  t.objMove = v["objMove"].asObject();
  t.strRefKey_move = v["strRefKey_move"].asString();
  t.objCamera = v["objCamera"].asObject();
  t.strRefKey_camera = v["strRefKey_camera"].asString();
  t.objBorderParent = v["objBorderParent"].asObject();
  t.strRefKey_BorderParent = v["strRefKey_BorderParent"].asString();
  auto border = EnumFrom<GameData::GuideBorderType>(v["iBorderType"], 2);
  t.hasBorderType = border.has_value();
  // Without a valid type the target keeps its default Circle, and only hasBorderType tells that it
  // was not chosen.
  if (border) t.iBorderType = *border;
  return t;
}

// Keeps a missing code apart from a code of 0, which a plain integer could not do.
std::optional<int64_t> IntFrom(const host::Value& v) {
  if (!v.isNumber()) return std::nullopt;
  return v.asInt();
}

std::optional<bool> FlagFrom(const host::Value& v) {
  if (!v.isBool()) return std::nullopt;
  return v.asBool();
}

}  // namespace

host::Value ToValue(const std::vector<GuideStep>& steps) {
  host::ValueList list;
  for (const GuideStep& s : steps) {
    host::Record r;
    // An unknown kind survives the round trip: -1 is written, fails the range check of 0 to 3 on
    // reading and becomes -1 again.
    r["itype"] = static_cast<int>(s.itype);
    // Tests the flag and not the size, so an empty target list is still written and stays distinct
    // from no list.
    if (s.hasMoveObjectGroup) {
      host::ValueList targets;
      for (const GuideTarget& t : s.table_moveObjectGroup) targets.push_back(TargetToValue(t));
      r["table_moveObjectGroup"] = host::Value(std::move(targets));
    }
    r["iContinueType"] = static_cast<int>(s.iContinueType);
    r["IsHuiTui"] = s.IsHuiTui;
    if (s.isShowBG) r["isShowBG"] = *s.isShowBG;
    if (s.isFreeClick) r["isFreeClick"] = *s.isFreeClick;
    if (!s.table_closeController.empty()) {
      host::ValueList controls;
      for (const auto& c : s.table_closeController) controls.push_back(host::Value(c));
      r["table_closeController"] = host::Value(std::move(controls));
    }
    if (!s.table_showObjects.empty()) {
      host::ValueList shown;
      for (const auto& p : s.table_showObjects) shown.push_back(p);
      r["table_showObjects"] = host::Value(std::move(shown));
    }
    // The codes are optional and written even when 0, whereas ChatId and bgtype are left out at 0.
    if (s.iStartGuideCode) r["iStartGuideCode"] = static_cast<long long>(*s.iStartGuideCode);
    if (s.iEndGuideCode) r["iEndGuideCode"] = static_cast<long long>(*s.iEndGuideCode);
    if (s.ChatId != 0) r["ChatId"] = static_cast<long long>(s.ChatId);
    if (s.bgtype != 0) r["bgtype"] = static_cast<long long>(s.bgtype);
    if (s.callback) {
      // The wrapper holds its own copy of the function, so it can run after the step list is gone.
      // Arguments from the host are dropped and the result is nil.
      r["callback"] = host::Value(host::Callable([fn = s.callback](const host::ValueList&) {
        fn();
        return host::Value();
      }));
    }
    r["isTiaoZhuan"] = s.isTiaoZhuan;
    if (s.OldLocalPosition) {
      r["OldLocalPosition"] =
          host::Value(host::ValueList{s.OldLocalPosition->x, s.OldLocalPosition->y, s.OldLocalPosition->z});
    }
    list.push_back(host::Value(std::move(r)));
  }
  return host::Value(std::move(list));
}

std::vector<GuideStep> StepsFromValue(const host::Value& value) {
  std::vector<GuideStep> out;
  const host::ValueList* list = value.asList();
  // A value that is not a list gives no steps at all.
  if (!list) return out;
  for (const host::Value& v : *list) {
    GuideStep s;
    // An unknown kind runs nothing but the codes (the overlay's "any other kind").
    s.itype = EnumFrom<GameData::GuideType>(v["itype"], 4).value_or(static_cast<GameData::GuideType>(-1));
    const host::ValueList* targets = v["table_moveObjectGroup"].asList();
    s.hasMoveObjectGroup = targets != nullptr;
    if (targets)
      for (const host::Value& t : *targets) s.table_moveObjectGroup.push_back(TargetFromValue(t));
    // A missing or out-of-range continue type falls back to Click.
    s.iContinueType = EnumFrom<GameData::GuideContinueType>(v["iContinueType"], 2)
                          .value_or(GameData::GuideContinueType::Click);
    s.IsHuiTui = v["IsHuiTui"].asBool();
    s.isShowBG = FlagFrom(v["isShowBG"]);
    s.isFreeClick = FlagFrom(v["isFreeClick"]);
    // Entries that hold no object are skipped, so this list can come back shorter than it was; the
    // same goes for non-string paths below.
    if (const host::ValueList* controls = v["table_closeController"].asList())
      for (const host::Value& c : *controls)
        if (auto obj = c.asObject()) s.table_closeController.push_back(obj);
    if (const host::ValueList* shown = v["table_showObjects"].asList())
      for (const host::Value& p : *shown)
        if (p.isString()) s.table_showObjects.push_back(p.asString());
    s.iStartGuideCode = IntFrom(v["iStartGuideCode"]);
    s.iEndGuideCode = IntFrom(v["iEndGuideCode"]);
    s.ChatId = v["ChatId"].asInt();
    s.bgtype = v["bgtype"].asInt();
    // The host value is captured by copy, since the callback may run after the list it was read
    // from has gone.
    if (const host::Value& cb = v["callback"]; cb.isCallable()) s.callback = [cb] { cb.call(); };
    s.isTiaoZhuan = v["isTiaoZhuan"].asBool();
    // Taken only with exactly three entries, x, y and z in that order; any other length leaves the
    // position unset.
    if (const host::ValueList* p = v["OldLocalPosition"].asList(); p && p->size() == 3)
      s.OldLocalPosition = host::Vector3{(*p)[0].asNumber(), (*p)[1].asNumber(), (*p)[2].asNumber()};
    out.push_back(std::move(s));
  }
  return out;
}

}  // namespace paddock
