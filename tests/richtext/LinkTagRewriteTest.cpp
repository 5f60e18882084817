// The link-tag rewrite as a table, and a chat-length text in one pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "richtext/LinkTagRewrite.h"

using RichText::Links::RewriteLinkTags;

namespace {

// One row: the input text, the tag word to look for, the style put after a rewritten opening, and
// the expected result. With an empty style the closing gets no clear tag either.
struct Case {
  const char* in;
  const char* tag;
  const char* style;
  const char* out;
};

TEST(LinkTagRewriteTest, RewritesOpeningsThenClosings) {
  const Case cases[] = {
      {"<link=buff,12>Fire</link>", "link", "<c=blue>", "<e2=link,buff,12><c=blue>Fire</e2><clear>"},
      {"<link=buff,12>Fire</link>", "link", "", "<e2=link,buff,12>Fire</e2>"},
      {"<item=a>x</item> <link=b>y</link>", "item", "<c=blue>", "<e2=item,a><c=blue>x</e2><clear> <link=b>y</link>"},
      // The tag is matched literally: "." is no wildcard.
      {"<link=a>x</link>", "l.nk", "<c=blue>", "<link=a>x</link>"},
      {"<l.nk=a>x</l.nk>", "l.nk", "", "<e2=l.nk,a>x</e2>"},
      // The value is the shortest run to the first ">", never across a line.
      {"<link=a>b>c</link>", "link", "", "<e2=link,a>b>c</e2>"},
      {"<link=>x>", "link", "", "<e2=link,>x>"},
      {"<link=a\nb>x</link>", "link", "", "<link=a\nb>x</e2>"},
      {"<link=>", "link", "", "<link=>"},
      {"<link=abc", "link", "", "<link=abc"},
      // Unclosed and nested tags: each pattern on its own.
      {"<link=a>x", "link", "", "<e2=link,a>x"},
      {"<link=a><link=b>x</link></link>", "link", "", "<e2=link,a><e2=link,b>x</e2></e2>"},
      {"</link>", "link", "<c=red>", "</e2><clear>"},
      {"plain text", "link", "<c=blue>", "plain text"},
      {"<link=a>x</LINK>", "link", "", "<e2=link,a>x</LINK>"},
  };
  // A value needs at least one character. In the row with a bracket right after the equals sign
  // and another after x, the first bracket counts as the value's first character; with nothing
  // following it, the text stays as written.
  for (const auto& c : cases) EXPECT_EQ(RewriteLinkTags(c.in, c.tag, c.style), c.out) << c.in << " / " << c.tag;
}

TEST(LinkTagRewriteTest, MegabyteOfChatInOnePass) {
  std::string chat;
  while (chat.size() < (1u << 20)) chat += "hi <link=buff,1,2>ab</link> <link=x no end\n";
  // Each line holds a full link and an opening that meets the line feed before its closing
  // bracket. The rewrite must take the first and leave the second, line after line.
  auto out = RewriteLinkTags(chat, "link", "<c=blue>");
  EXPECT_EQ(out.find("<link=buff"), std::string::npos);
  EXPECT_NE(out.find("<link=x no end\n"), std::string::npos);
}

}  // namespace

// n commas give n + 1 fields: link followed by two commas is three fields, the last two empty, and
// an empty value is one empty field, not none.
TEST(LinkTagRewriteTest, EventFieldsSplitOnEveryCommaKeepingEmptyOnes) {
  using RichText::Links::SplitEventFields;
  using V = std::vector<std::string>;
  const struct {
    const char* value;
    V fields;
  } cases[] = {
      {"", {""}},
      {"link", {"link"}},
      {"link,buff,1,2", {"link", "buff", "1", "2"}},
      {"link,,", {"link", "", ""}},
      {",a,", {"", "a", ""}},
      {"link,a b,<c>", {"link", "a b", "<c>"}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitEventFields(c.value), c.fields) << c.value;
}
