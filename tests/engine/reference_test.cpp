// parseXml against the reference reader: the worked examples, the document of every control,
// and random documents made of the schema's own names, read twice into one store; the same
// count and the same pairs in the same order each time.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "schema/merge.h"
#include "tests/engine/examples.h"
#include "tests/engine/reference_reader.h"

namespace varnello {
namespace {

using testing::Pairs;

Pairs pairs(const ConfigEngine& engine) {
  Pairs result;
  for (const auto& [key, value] : engine.values()) result.emplace_back(key, value);
  return result;
}

void expectSameReading(std::string_view document) {
  static const testing::ReferenceIndex index(mergedSchema());
  ConfigEngine engine(mergedSchema());
  testing::ReferenceReader reference(index);
  for (int round = 0; round < 2; ++round) {
    ASSERT_EQ(engine.parseXml(document), reference.parseXml(document)) << document;
    ASSERT_EQ(pairs(engine), reference.values()) << document;
  }
}

// The names a document of this system holds: elements of claimed paths, attribute names of
// every kind of control, mask attributes, and names no control has.
struct Vocabulary {
  std::vector<std::string> elements{"VariCfgSec", "Config", "Unit", "stBaseInfo", "ns:r"};
  std::vector<std::string> attributes{"Action", "foo", "a", "uiFD_Extra"};
  Vocabulary() {
    for (const PageDef& page : mergedSchema().pageFields) {
      for (const ControlDef& c : page.controls) {
        attributes.push_back(c.key);
        if (c.xmlAttr) attributes.push_back(*c.xmlAttr);
        if (c.maskField) attributes.push_back(*c.maskField);
        for (std::size_t start = 0; c.xmlPath && start <= c.xmlPath->size();) {
          const std::size_t slash = c.xmlPath->find('/', start);
          elements.push_back(c.xmlPath->substr(start, slash - start));
          start = slash == std::string::npos ? c.xmlPath->size() + 1 : slash + 1;
        }
      }
    }
  }
};

// A random document: tags that open, close and stand empty, attributes well and badly formed
// with values that are numbers, references and texts, comments, sections and stray text.
class DocumentMaker {
 public:
  explicit DocumentMaker(unsigned seed) : random_(seed) {}

  std::string document() {
    std::string out;
    const int pieces = pick(60);
    for (int i = 0; i < pieces; ++i) out += piece();
    return out;
  }

 private:
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  template <class List>
  const auto& one(const List& list) {
    return list[pick(static_cast<int>(std::size(list)))];
  }

  std::string piece() {
    static const char* const stray[] = {
        "text",         "<",     ">",    "</",  "<!", "<?pi x=\"1\"?>", "\n",
        "<!DOCTYPE r>", "&amp;", "<1x>", "-->", "]]>"};
    switch (pick(10)) {
      case 0:
        return "</" + one(vocabulary_.elements) + ">";
      case 1:
        return "<!--" + piece() + "-->";
      case 2:
        return "<![CDATA[" + piece() + "]]>";
      case 3:
        return one(stray);
      default:
        return tag();
    }
  }
  std::string tag() {
    std::string out = "<" + one(vocabulary_.elements);
    const int count = pick(5);
    for (int i = 0; i < count; ++i) out += " " + attribute();
    static const char* const endings[] = {">", "/>", " />", "/ \n>", "/\xE3\x80\x80>", " >"};
    return out + one(endings);
  }
  std::string attribute() {
    static const char* const equals[] = {"=", " = ", "\t=\n", "=\xC2\xA0", "", "=="};
    static const char* const quotes[] = {"\"", "\"", "'", ""};
    const std::string quote = one(quotes);
    return one(vocabulary_.attributes) + one(equals) + quote + value() +
           (pick(8) == 0 ? "" : quote);
  }
  std::string value() {
    static const char* const values[] = {"0",   "1",     "2",          "",
                                         "255", " 0x3 ", "4294967295", "-1",
                                         "1.9", "abc",   "a&amp;lt;b", "&quot;&lt;&gt;",
                                         "&",   "中文",  "say \"hi\"", "it's",
                                         "1e3", "0b101", "Infinity",   "x>y"};
    return one(values);
  }

  std::mt19937 random_;
  Vocabulary vocabulary_;
};

TEST(ReaderAgainstReference, WorkedExamples) {
  expectSameReading(testing::readerDocument);
  expectSameReading(testing::writerDocument);
}

TEST(ReaderAgainstReference, DocumentOfEveryControl) {
  ConfigEngine filled(mergedSchema());
  for (const PageDef& page : mergedSchema().pageFields) {
    for (const ControlDef& c : page.controls) filled.set(c.key, c.key.size() % 2 ? "1" : "7");
  }
  const std::string xml = filled.buildXml();
  expectSameReading(xml);
  expectSameReading("<Wrapper>" + xml + "</Wrapper>");
}

TEST(ReaderAgainstReference, RandomDocuments) {
  DocumentMaker maker(2101);
  for (int i = 0; i < 3000; ++i) {
    expectSameReading(maker.document());
    if (HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace varnello
