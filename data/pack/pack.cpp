// Packs readable table files (protobuf text format) into one packed bundle file.
//
// Each input file starts with header comments naming the bundle entry and the message type
// of the whole file, and optionally the bundle it belongs to (default: --bundle), e.g.
//   # entry: game_view_data
//   # message: pb.game_view_data_ARRAY
//   # bundle: Config/PartsData_Xml
// The text is parsed strictly against the compiled schema (an unknown field or a malformed
// value fails the build), then serialised to the wire format. Two files naming the same
// bundle entry also fail. The packed layout, with a checksum per entry, is written by
// sim::WritePack (sim/SimBundlesPack) and read back before the file is written.
#include <google/protobuf/descriptor.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/io/tokenizer.h>
#include <google/protobuf/text_format.h>

#include <fstream>
#include <iostream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "sim/SimBundles.h"

namespace {

std::string Header(const std::string& text, const std::string& key) {
  std::istringstream in(text);
  std::string line;
  const std::string prefix = "# " + key + ":";
  while (std::getline(in, line)) {
    if (line.rfind(prefix, 0) == 0) {
      std::string v = line.substr(prefix.size());
      v.erase(0, v.find_first_not_of(" \t"));
      v.erase(v.find_last_not_of(" \t\r") + 1);
      return v;
    }
  }
  return {};
}

class Collector : public google::protobuf::io::ErrorCollector {
 public:
  explicit Collector(std::string file) : file_(std::move(file)) {}
  void AddError(int line, int column, const std::string& message) override {
    std::cerr << file_ << ":" << line + 1 << ":" << column + 1 << ": " << message << "\n";
    ++errors;
  }
  void AddWarning(int line, int column, const std::string& message) override {
    AddError(line, column, message);
  }
  int errors = 0;

 private:
  std::string file_;
};

}  // namespace

int main(int argc, char** argv) {
  std::string defaultBundle;
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--bundle" && i + 1 < argc) {
      defaultBundle = argv[++i];
    } else {
      args.push_back(a);
    }
  }
  if (args.empty()) {
    std::cerr << "usage: paddock-pack [--bundle NAME] OUT.bundle [TABLE.txtpb...]\n";
    return 2;
  }
  const auto* pool = google::protobuf::DescriptorPool::generated_pool();
  google::protobuf::DynamicMessageFactory factory(pool);
  std::vector<sim::PackedAsset> assets;
  std::set<std::pair<std::string, std::string>> seen;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& file = args[i];
    std::ifstream in(file, std::ios::binary);
    if (!in) {
      std::cerr << file << ": cannot open\n";
      return 1;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    std::string text = ss.str();
    std::string entry = Header(text, "entry");
    std::string type = Header(text, "message");
    std::string bundle = Header(text, "bundle");
    if (bundle.empty()) bundle = defaultBundle;
    if (entry.empty() || type.empty() || bundle.empty()) {
      std::cerr << file << ": missing '# entry:', '# message:' or '# bundle:' header\n";
      return 1;
    }
    if (!seen.insert({bundle, entry}).second) {
      std::cerr << file << ": entry " << entry << " of " << bundle << " packed twice\n";
      return 1;
    }
    const auto* desc = pool->FindMessageTypeByName(type);
    if (!desc) {
      std::cerr << file << ": unknown message type " << type << "\n";
      return 1;
    }
    std::unique_ptr<google::protobuf::Message> msg(factory.GetPrototype(desc)->New());
    google::protobuf::TextFormat::Parser parser;
    Collector errors(file);
    parser.RecordErrorsTo(&errors);
    if (!parser.ParseFromString(text, msg.get()) || errors.errors > 0) {
      std::cerr << file << ": not a valid " << type << "\n";
      return 1;
    }
    std::string bytes;
    msg->SerializeToString(&bytes);
    assets.push_back({bundle, entry, std::move(bytes)});
  }
  std::string out = sim::WritePack(assets);
  sim::PackRead check = sim::ReadPack(out);
  if (!check.ok() || check.assets.size() != assets.size()) {
    std::cerr << args[0] << ": the packed form does not read back: " << check.Describe() << "\n";
    return 1;
  }
  std::ofstream f(args[0], std::ios::binary | std::ios::trunc);
  f.write(out.data(), static_cast<std::streamsize>(out.size()));
  if (!f.flush()) {
    std::cerr << args[0] << ": cannot be written\n";
    return 1;
  }
  return 0;
}
