#include <gtest/gtest.h>

#include <stdexcept>

#include "network/GameServer.h"
#include "network/NoReuseProtocol.h"
#include "network/ProtocolAccess.h"
#include "platform/Log.h"

namespace {

using Oskrel::Bytes;
using Oskrel::Network::GosconnProtocol;
using Oskrel::Network::GosconnProtocolAccess;
using Oskrel::Network::NoReuseProtocol;

constexpr uint64_t kClientKey = 0x0123456789abcdefull;
constexpr uint64_t kServerKey = 0x0fedcba987654321ull;

Bytes FromHex(const std::string& hex) {
  Bytes out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return out;
}
std::string Text(const Bytes& frame) { return std::string(frame.begin() + 2, frame.end()); }

// A protocol wired to a recording sender, plus the server side of its session.
struct Harness {
  std::vector<Bytes> sent;
  bool senderAccepts = true;
  int handshakes = 0, reuseFailures = 0;
  GosconnProtocol protocol{65536, [this](const Bytes& b) {
                             if (!senderAccepts) return false;
                             sent.push_back(b);
                             return true;
                           }};
  std::unique_ptr<gametest::Rc4> serverEnc, serverDec;

  Harness() {
    GosconnProtocolAccess::PinPrivateKey(protocol, kClientKey);
    protocol.HandshakeCompleted.Add([this] { ++handshakes; });
    protocol.ReuseFailed.Add([this] { ++reuseFailures; });
  }

  Bytes NewSessionAnswer(uint64_t session = 123456789) {
    Bytes key = gametest::DeriveKey(gametest::LE64(gametest::PowMod(gametest::PowMod(5, kClientKey), kServerKey)));
    serverEnc = std::make_unique<gametest::Rc4>(key);
    serverDec = std::make_unique<gametest::Rc4>(key);
    return gametest::Frame(std::to_string(session) + "\n" + gametest::B64(gametest::LE64(gametest::PowMod(5, kServerKey))));
  }
  // Connects and completes a new session.
  void Establish() {
    protocol.OnConnected(true, "v");
    ASSERT_FALSE(protocol.ProcessRecvData(NewSessionAnswer()));
    ASSERT_TRUE(protocol.Handshaked());
  }
};

TEST(GosconnProtocol, WorkedSessionByteForByte) {
  Harness h;
  h.protocol.OnConnected(true, "1.2.3");
  ASSERT_EQ(h.sent.size(), 1u);
  EXPECT_EQ(gametest::Hex(h.sent[0]), "0016300a6761476e394854715830513d0a0a0a312e322e33");
  EXPECT_FALSE(h.protocol.Handshaked());

  // The answer arrives in three reads.
  Bytes answer = FromHex("00163132333435363738390a3657624c4c586d5437516f3d");
  EXPECT_EQ(answer, h.NewSessionAnswer());
  EXPECT_FALSE(h.protocol.ProcessRecvData(Bytes(answer.begin(), answer.begin() + 1)));
  EXPECT_FALSE(h.protocol.ProcessRecvData(Bytes(answer.begin() + 1, answer.begin() + 10)));
  EXPECT_EQ(h.handshakes, 0);
  EXPECT_FALSE(h.protocol.ProcessRecvData(Bytes(answer.begin() + 10, answer.end())));
  EXPECT_EQ(h.handshakes, 1);
  EXPECT_TRUE(h.protocol.Handshaked());

  EXPECT_EQ(gametest::Hex(h.protocol.ProcessSendData(Oskrel::ToBytes("hello"))), "3d9537a91a");
  auto plain = h.protocol.ProcessRecvData(FromHex("229f29a911d1"));
  ASSERT_TRUE(plain);
  EXPECT_EQ(*plain, Oskrel::ToBytes("world!"));
  EXPECT_EQ(GosconnProtocolAccess::SendBytes(h.protocol), 5);
  EXPECT_EQ(GosconnProtocolAccess::RecvBytes(h.protocol), 6);

  h.protocol.OnConnected(false, "1.2.3");
  EXPECT_FALSE(h.protocol.Handshaked());
  h.sent.clear();
  h.protocol.OnConnected(true, "1.2.3");
  ASSERT_EQ(h.sent.size(), 1u);
  EXPECT_EQ(gametest::Hex(h.sent[0]), "001a3132333435363738390a310a360a6b6f79687a4e35675668553d");
  EXPECT_FALSE(h.protocol.ProcessRecvData(FromHex("0005330a323030")));
  ASSERT_EQ(h.sent.size(), 2u);
  EXPECT_EQ(gametest::Hex(h.sent[1]), "a91a");
  EXPECT_TRUE(h.protocol.Handshaked());
  EXPECT_EQ(h.handshakes, 2);
  // The streams continue after the resume: the next bytes use key-stream byte 5 on.
  gametest::Rc4 ref(FromHex("8520539d570dfed743a528359b903e5289e2428cd48b7472e7c6c6c59b86c6b2"));
  Bytes ks = ref.Apply(Bytes(8, 0));
  Bytes next = h.protocol.ProcessSendData(Bytes(3, 0));
  EXPECT_EQ(next, Bytes(ks.begin() + 5, ks.end()));
}

TEST(GosconnProtocol, CiphertextInTheAnswersReadIsTheFirstChunk) {
  Harness h;
  h.protocol.OnConnected(true, "v");
  Bytes read = h.NewSessionAnswer();
  Bytes ct = h.serverEnc->Apply(Oskrel::ToBytes("welcome"));
  read.insert(read.end(), ct.begin(), ct.end());
  auto plain = h.protocol.ProcessRecvData(read);
  ASSERT_TRUE(plain);
  EXPECT_EQ(*plain, Oskrel::ToBytes("welcome"));
  EXPECT_EQ(GosconnProtocolAccess::RecvBytes(h.protocol), 7);
  EXPECT_EQ(h.handshakes, 1);
}

TEST(GosconnProtocol, ReuseAnswers) {
  struct Case {
    const char* name;
    int sendBefore;  // plaintext bytes sent in the session before the loss
    std::string answer;
    bool accepted;
    int resent;  // trailing ciphertext bytes expected to be resent
  };
  const Case cases[] = {
      {"nothing received", 100, "0\n200", true, 100},
      {"all received", 100, "100\n200", true, 0},
      {"part received", 100, " 60 \n200", true, 40},
      {"more than sent", 100, "101\n200", false, 0},
      {"negative", 100, "-1\n200", false, 0},
      {"most negative", 100, "-9223372036854775808\n200", false, 0},
      {"forbidden", 100, "100\n403", false, 0},
      {"three lines", 100, "100\n200\n", false, 0},
      {"one line", 100, "100", false, 0},
      {"not a number", 100, "x\n200", false, 0},
      {"code overflow", 100, "100\n4294967496", false, 0},
      {"beyond the ring", 70000, "0\n200", false, 0},
      {"ring exactly", 65536, "0\n200", true, 65536},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::LogCapture log;
    Harness h;
    h.Establish();
    Bytes ciphertext;
    for (int left = c.sendBefore; left > 0; left -= 1000) {
      Bytes part = h.protocol.ProcessSendData(Bytes(static_cast<size_t>(std::min(left, 1000)), 0x41));
      ciphertext.insert(ciphertext.end(), part.begin(), part.end());
    }
    h.protocol.OnConnected(false, "v");
    h.sent.clear();
    h.protocol.OnConnected(true, "v");
    ASSERT_EQ(h.sent.size(), 1u);
    EXPECT_EQ(Text(h.sent[0]).substr(0, 12), "123456789\n1\n");
    EXPECT_FALSE(h.protocol.ProcessRecvData(gametest::Frame(c.answer)));
    EXPECT_EQ(h.protocol.Handshaked(), c.accepted);
    EXPECT_EQ(h.reuseFailures, c.accepted ? 0 : 1);
    if (c.resent > 0) {
      ASSERT_EQ(h.sent.size(), 2u);
      EXPECT_EQ(h.sent[1], Bytes(ciphertext.end() - c.resent, ciphertext.end()));
    } else {
      EXPECT_EQ(h.sent.size(), 1u);
    }
    if (!c.accepted) {
      EXPECT_TRUE(log.Contains(platform::LogType::Warning, "GosconnProtocol reuse refused"));
      EXPECT_THROW(h.protocol.ProcessSendData({1}), std::logic_error);
      h.sent.clear();
      h.protocol.OnConnected(true, "v");
      ASSERT_EQ(h.sent.size(), 1u);
      EXPECT_EQ(Text(h.sent[0]).substr(0, 2), "0\n") << "a refused resume starts a new session";
    }
  }
}

TEST(GosconnProtocol, ResendThatCannotStartRefusesTheResume) {
  Harness h;
  h.Establish();
  h.protocol.ProcessSendData(Bytes(10, 1));
  h.protocol.OnConnected(false, "v");
  h.protocol.OnConnected(true, "v");
  h.senderAccepts = false;
  h.protocol.ProcessRecvData(gametest::Frame("0\n200"));
  EXPECT_EQ(h.reuseFailures, 1);
  EXPECT_FALSE(h.protocol.Handshaked());
}

TEST(GosconnProtocol, RefusedNewConnectionAnswers) {
  Harness h0;
  const std::string goodKey = gametest::B64(gametest::LE64(gametest::PowMod(5, kServerKey)));
  struct Case {
    const char* name;
    Bytes frame;
  };
  const Case cases[] = {
      {"trailing newline", gametest::Frame("123\n" + goodKey + "\n")},
      {"one line", gametest::Frame("123")},
      {"bad session", gametest::Frame("12a\n" + goodKey)},
      {"negative session", gametest::Frame("-1\n" + goodKey)},
      {"session overflow", gametest::Frame("18446744073709551616\n" + goodKey)},
      {"bad Base64", gametest::Frame("123\n!!!!!!!!!!!!")},
      {"unpadded Base64", gametest::Frame("123\nAQIDBAUGBwg")},
      {"seven bytes", gametest::Frame("123\n" + gametest::B64(Bytes(7, 1)))},
      {"zero key", gametest::Frame("123\n" + gametest::B64(Bytes(8, 0)))},
      {"not UTF-8", gametest::Frame("123\n\xff" + goodKey)},
      {"empty", gametest::Frame("")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::LogCapture log;
    Harness h;
    h.protocol.OnConnected(true, "v");
    EXPECT_FALSE(h.protocol.ProcessRecvData(c.frame));
    EXPECT_FALSE(h.protocol.Handshaked());
    EXPECT_EQ(h.handshakes + h.reuseFailures, 0);
    EXPECT_TRUE(log.Contains(platform::LogType::Warning, "GosconnProtocol handshake refused"));
    EXPECT_EQ(GosconnProtocolAccess::Type(h.protocol), GosconnProtocol::HandshakeType::kNewConn);
    // Another answer on the same connection is read afresh and can succeed.
    EXPECT_FALSE(h.protocol.ProcessRecvData(h.NewSessionAnswer()));
    EXPECT_TRUE(h.protocol.Handshaked());
  }
}

TEST(GosconnProtocol, AcceptedAnswerForms) {
  Harness h;
  h.protocol.OnConnected(true, "v");
  Bytes good = h.NewSessionAnswer();
  std::string text = " \t123456789 \n" + Text(good).substr(10);
  // Eight bytes or more: the first eight are the key.
  h.protocol.ProcessRecvData(gametest::Frame(text));
  EXPECT_TRUE(h.protocol.Handshaked());
}

TEST(GosconnProtocol, PartialAnswerIsDroppedAtTheNextConnect) {
  Harness h;
  h.protocol.OnConnected(true, "v");
  Bytes answer = h.NewSessionAnswer();
  EXPECT_FALSE(h.protocol.ProcessRecvData(Bytes(answer.begin(), answer.begin() + 7)));
  h.protocol.OnConnected(false, "v");
  h.sent.clear();
  h.protocol.OnConnected(true, "v");
  ASSERT_EQ(h.sent.size(), 1u);
  EXPECT_EQ(Text(h.sent[0]).substr(0, 2), "0\n");
  EXPECT_FALSE(h.protocol.ProcessRecvData(answer));
  EXPECT_TRUE(h.protocol.Handshaked());
}

TEST(GosconnProtocol, RequestThatCannotBeSentResetsTheSession) {
  Harness h;
  h.Establish();
  h.protocol.OnConnected(false, "v");
  h.senderAccepts = false;
  h.protocol.OnConnected(true, "v");
  EXPECT_EQ(h.reuseFailures, 0);
  h.senderAccepts = true;
  h.protocol.OnConnected(true, "v");
  ASSERT_EQ(h.sent.size(), 2u);
  EXPECT_EQ(Text(h.sent[1]).substr(0, 2), "0\n");
}

TEST(GosconnProtocol, VersionTextFraming) {
  Harness h;
  const std::string version = "版本-1.0 ü";
  h.protocol.OnConnected(true, version);
  ASSERT_EQ(h.sent.size(), 1u);
  size_t len = (h.sent[0][0] << 8) | h.sent[0][1];
  EXPECT_EQ(len, h.sent[0].size() - 2);
  EXPECT_EQ(Text(h.sent[0]), "0\ngaGn9HTqX0Q=\n\n\n" + version);

  platform::LogCapture log;
  Harness big;
  big.protocol.OnConnected(true, std::string(70000, 'x'));
  EXPECT_TRUE(big.sent.empty());
  EXPECT_TRUE(log.Contains(platform::LogType::Warning, "GosconnProtocol handshake request too long"));
}

TEST(GosconnProtocol, SendBeforeHandshakeIsAnError) {
  Harness h;
  try {
    h.protocol.ProcessSendData({1, 2});
    ADD_FAILURE();
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "not handshaked");
  }
}

TEST(NoReuseProtocol, PassesBytesThrough) {
  NoReuseProtocol p;
  int handshakes = 0;
  p.HandshakeCompleted.Add([&] { ++handshakes; });
  p.OnConnected(false, "v");
  EXPECT_FALSE(p.Handshaked());
  EXPECT_EQ(handshakes, 0);
  p.OnConnected(true, "v");
  EXPECT_TRUE(p.Handshaked());
  EXPECT_EQ(handshakes, 1);
  EXPECT_EQ(p.ProcessSendData({1, 2, 3}), Bytes({1, 2, 3}));
  EXPECT_EQ(*p.ProcessRecvData({4, 5}), Bytes({4, 5}));
}

}  // namespace
