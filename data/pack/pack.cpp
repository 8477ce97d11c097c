// Packs readable table files (protobuf text format) into one data bundle.
//
// Each input file starts with two header comments naming the bundle entry and the message
// type of the whole file, for example:
//   # entry: game_view_data
//   # message: pb.game_view_data_ARRAY
// The text is parsed strictly against the compiled schema (an unknown field fails), then
// serialised to the wire format.
//
// Bundle layout (all integers little-endian):
//   "PDKBNDL1"                       magic, 8 bytes
//   u32 entry count
//   per entry: u32 name length, name bytes, u32 data length, data bytes
#include <google/protobuf/descriptor.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/io/tokenizer.h>
#include <google/protobuf/text_format.h>

#include <cstdint>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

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

void PutU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

class Collector : public google::protobuf::io::ErrorCollector {
 public:
  explicit Collector(std::string file) : file_(std::move(file)) {}
  void AddError(int line, int column, const std::string& message) override {
    std::cerr << file_ << ":" << line + 1 << ":" << column + 1 << ": " << message << "\n";
  }
  void AddWarning(int line, int column, const std::string& message) override { AddError(line, column, message); }

 private:
  std::string file_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: paddock-pack OUT.bundle [TABLE.txtpb...]\n";
    return 2;
  }
  const auto* pool = google::protobuf::DescriptorPool::generated_pool();
  google::protobuf::DynamicMessageFactory factory(pool);
  std::vector<std::pair<std::string, std::string>> entries;
  for (int i = 2; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string text = ss.str();
    std::string entry = Header(text, "entry");
    std::string type = Header(text, "message");
    if (entry.empty() || type.empty()) {
      std::cerr << argv[i] << ": missing '# entry:' or '# message:' header\n";
      return 1;
    }
    const auto* desc = pool->FindMessageTypeByName(type);
    if (!desc) {
      std::cerr << argv[i] << ": unknown message type " << type << "\n";
      return 1;
    }
    std::unique_ptr<google::protobuf::Message> msg(factory.GetPrototype(desc)->New());
    google::protobuf::TextFormat::Parser parser;
    Collector errors(argv[i]);
    parser.RecordErrorsTo(&errors);
    if (!parser.ParseFromString(text, msg.get())) {
      std::cerr << argv[i] << ": not a valid " << type << "\n";
      return 1;
    }
    std::string bytes;
    msg->SerializeToString(&bytes);
    entries.emplace_back(entry, std::move(bytes));
  }
  std::string out = "PDKBNDL1";
  PutU32(out, static_cast<uint32_t>(entries.size()));
  for (auto& [name, data] : entries) {
    PutU32(out, static_cast<uint32_t>(name.size()));
    out += name;
    PutU32(out, static_cast<uint32_t>(data.size()));
    out += data;
  }
  std::ofstream f(argv[1], std::ios::binary | std::ios::trunc);
  f.write(out.data(), static_cast<std::streamsize>(out.size()));
  return f ? 0 : 1;
}
