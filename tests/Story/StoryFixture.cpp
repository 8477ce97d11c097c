/*
 * Builds a story table from the rows a test writes and drives the story player over it. Story
 * turns rows into table records, Bind makes a trigger query answer with story ids, and Open asks
 * the manager to start what is bound. Tap and Read then move the open player on, and Groups shows
 * how the runner cut the rows. Stories and bindings must be in place before Open, and prefab
 * changes before the story screen loads.
 */
#include "Story/StoryFixture.h"

#include "Data/Tables.h"
#include "Support/Boot.h"
#include "Tools/SceneLoader.h"
#include "host/Engine.h"
#include "host/Ui.h"

namespace paddock::test {

void StoryTest::SetUp() {
  RunStartUp(host);
  trigger().Clear();
  ASSERT_EQ(client.errorCount(), 0);
}

// Adds to the stories already written and rebuilds the whole table. Indices follow the order of
// the rows, starting at 1.
void StoryTest::Story(const std::string& id, const std::vector<Row>& rows) {
  std::vector<pb::story_info> story;
  int32_t index = 1;
  for (const Row& r : rows) {
    pb::story_info row;
    row.set_strstoryid(id);
    row.set_istoryindex(index++);
    row.set_iconditiontype(r.condition);
    row.set_strconditionparam1(r.c1);
    row.set_strconditionparam2(r.c2);
    row.set_iactiontype(r.action);
    row.set_stractionparam1(r.p1);
    row.set_stractionparam2(r.p2);
    row.set_stractionparam3(r.p3);
    row.set_stractionparam4(r.p4);
    row.set_stractionparams(r.ps);
    row.set_iautorun(r.autoRun);
    story.push_back(row);
  }
  stories_.push_back(std::move(story));
  // The table keeps pointers into its rows: one owner for all the stories written so far.
  rows_ = std::make_shared<std::vector<pb::story_info>>();
  for (const auto& s : stories_) rows_->insert(rows_->end(), s.begin(), s.end());
  using Table = DoubleKeyedTable<Text, int32_t, pb::story_info>;
  std::vector<Table::Entry> entries;
  // Entries are taken only once rows_ is complete, since a growing vector could move its rows and
  // leave the pointers dangling.
  for (const pb::story_info& row : *rows_) entries.push_back({row.strstoryid(), row.istoryindex(), &row});
  Tables::Get().Data_story_info = Table(rows_, entries);
}

void StoryTest::Bind(const std::string& query, std::vector<std::string> args, std::vector<int64_t> stories) {
  trigger().Bind(query, std::move(args), {std::move(stories)});
}

bool StoryTest::Open(int64_t chapter, int64_t level, StoryManager::OnStart onStart,
                     StoryManager::OnFinish onFinish) {
  return StoryManager::TriggerOpenPve(chapter, level, std::move(onStart), std::move(onFinish));
}

void StoryTest::EnterScene(const std::string& key) {
  SceneLoader::Load(key);
  host.Advance(0.5);
  ASSERT_EQ(SceneLoader::GetActiveScene(), key);
}

void StoryTest::StagePrefab() {
  views().SetPrefabSetup(StoryManager::kStoryView, [](host::GameObject&, const host::ObjectList& list) {
    list.at(5)->AddComponent<host::Animation>().AddClip("Switch_In", 1);
    auto& teXie = list.at(4)->AddComponent<host::ObjectCollector>();
    host::GameObject* anim = list.at(4)->AddChild("Anim");
    anim->AddComponent<host::Animation>().AddClip("Closeup_In", 0.5);
    // The order matters to readers of the list: the animated object first, the picture second.
    teXie.list = {anim->self(), list.at(4)->AddChild("Picture")->self()};
  });
}

void StoryTest::Read() {
  // Ends when typing leaves ShowDialog, when the player closes, or after 600 frames, so a state
  // that never changes cannot hang a test.
  for (int frame = 0; frame < 600 && Player() && M().iStoryState == NewStoryModel::ShowDialog; ++frame)
    host.RunFrames(1);
}

bool StoryTest::Tap(bool read) {
  if (read) Read();
  bool tapped = views().Click(StoryManager::kStoryView, NewStoryBLL::Continue);
  // Clean-up and finish callbacks are deferred past the click; a test that wants to see the state
  // in between must click directly.
  host.Drain();
  return tapped;
}

std::vector<std::vector<int32_t>> StoryTest::Groups() {
  std::vector<std::vector<int32_t>> out;
  for (const auto& g : runner().table_story_group) {
    std::vector<int32_t> rows;
    for (const auto& r : *g) rows.push_back(r.istoryindex());
    out.push_back(rows);
  }
  return out;
}

}  // namespace paddock::test
