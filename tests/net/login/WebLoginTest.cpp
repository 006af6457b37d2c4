/*
 * Checks the web login from the signed form to the login packet at the game server. Some tests
 * post to a fake web service over HTTP, while others hand a reply body straight to the completion
 * handler, which makes malformed, oversized and deeply nested replies easy to try. A usable token
 * is stored in the user data and sent on over the shared link; for other replies the tests check
 * that the token stays empty and which toast, if any, appears. The link has to be pumped before
 * its packets reach the fake server.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <map>
#include <string>
#include <vector>

#include "BuildSettings.h"
#include "app/TipLayer.h"
#include "data/ChineseTextModel.h"
#include "data/player/UserDataModel.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/net/HttpResponse.h"
#include "engine/net/Md5.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Text.h"
#include "support/net/LinkPump.h"
#include "net/link/ClientBase.h"
#include "net/link/MsgPool.h"
#include "net/login/WebLogin.h"
#include "net/records/Records.h"
#include "net/sync/PlayerLink.h"
#include "support/engine/AppFixture.h"
#include "support/engine/FakeHttpServer.h"
#include "support/net/FakeGameServer.h"

namespace {

class WebLoginTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        std::signal(SIGPIPE, SIG_IGN);
        UserDataModel::getInstance()->reset();
        PlayerLink::install();
        // Fixed texts for the three refusals, so the expected toasts do not depend on the real
        // text table.
        ChineseTextModel::getInstance()->setData({{84, "t84"}, {85, "t85"}, {86, "t86"}});
        // Toasts are looked up among the running scene's children, so a scene must be running
        // before the first reply.
        engine::Director::getInstance()->runWithScene(engine::Scene::create());
        step();
        ClientBase::Instance()->init(FakeGameServer::host(), gameServer.port());
    }
    void TearDown() override {
        ClientBase::Destroy();
        MsgPool::Destroy();
        WebLogin::setServiceUrl("");
        UserDataModel::getInstance()->reset();
        AppFixture::TearDown();
    }

    // Skips the network and calls the handler directly. The response lives only for the call, and
    // a failed request is given status 0.
    static void reply(const std::string& body, bool succeeded = true) {
        engine::HttpResponse response(WebLogin::kRequestTag, succeeded, succeeded ? 200 : 0,
                                      std::vector<char>(body.begin(), body.end()), "");
        WebLogin::onHttpRequestCompleted(nullptr, &response);
    }

    // The text of the newest toast, empty without one.
    static std::string toastText() {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        const auto& children = scene->getChildren();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            if (!dynamic_cast<TipLayer*>(*it)) continue;
            auto* text = dynamic_cast<engine::ui::Text*>(engine::ui::Helper::seekWidgetByName(*it, "Label_3"));
            return text ? text->getString() : std::string();
        }
        return {};
    }

    // The leading :: is needed: inside the class the plain name finds this one-argument member and
    // hides the free function.
    bool pumpUntilPackets(std::size_t count) { return ::pumpUntilPackets(ClientBase::Instance(), gameServer, count); }

    // The expected login packet, in wire order: token, nickname, avatar, first-login flag.
    static std::vector<std::uint8_t> loginBody(const std::string& token, const std::string& nick,
                                               std::uint8_t avatar, std::uint8_t firstLogin) {
        FakeGameServer::Body body;
        body.text(token).text(nick).u8(avatar).u8(firstLogin);
        return body.bytes();
    }

    // The fields of a form as a web service reads them: split at '&' and '=', then decoded.
    static std::map<std::string, std::string> decodeForm(const std::string& form) {
        const auto decode = [](const std::string& text) {
            std::string out;
            for (std::size_t i = 0; i < text.size(); ++i) {
                if (text[i] == '+') {
                    out += ' ';
                } else if (text[i] == '%' && i + 2 < text.size()) {
                    // Two hex digits become one byte, so "%26" gives '&'. A '%' without two
                    // characters after it is copied as it stands.
                    out += char(std::stoi(text.substr(i + 1, 2), nullptr, 16));
                    i += 2;
                } else {
                    out += text[i];
                }
            }
            return out;
        };
        std::map<std::string, std::string> fields;
        std::size_t at = 0;
        // For "a=1&b=2" the fields start at 0 and 4; the second ends at 7, the size, and the next
        // start of 8 stops the loop. Taking the minimum turns "no further '&'" into the end of the
        // text.
        while (at <= form.size()) {
            const std::size_t end = std::min(form.find('&', at), form.size());
            const std::string field = form.substr(at, end - at);
            const std::size_t eq = field.find('=');
            // Names and values are decoded only after splitting, so an encoded '&' or '=' stays
            // inside its value. Only the first '=' separates, and a field without one gets an
            // empty value.
            fields[decode(field.substr(0, eq))] = eq == std::string::npos ? "" : decode(field.substr(eq + 1));
            at = end + 1;
        }
        return fields;
    }

    FakeGameServer gameServer;
};

TEST_F(WebLoginTest, TheSignatureCoversAccountPasswordAndTheBuildsSigningTextOnly) {
    const std::string sig = WebLogin::signature("alice", "secret1");
    EXPECT_EQ(sig, engine::md5Hex(std::string("alice") + "secret1" + BuildSettings::kSignText7));
    // An MD5 digest has 128 bits, which makes 32 hex digits; they must be lower case.
    EXPECT_EQ(sig.size(), 32u);
    EXPECT_EQ(sig.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(std::string(BuildSettings::kSignText7).size(), 7u);
    EXPECT_EQ(WebLogin::buildForm("alice", "secret1", "dev-1", 1),
              "openid=alice&password=secret1&phonemodel=dev-1&flag=1&sig=" + sig);
    // Another phone model and flag with the same account and password give the same signature, so
    // neither is part of it.
    EXPECT_EQ(WebLogin::buildForm("alice", "secret1", "other", 0),
              "openid=alice&password=secret1&phonemodel=other&flag=0&sig=" + sig);
}

TEST_F(WebLoginTest, ThePostGoesToTheServiceRootAndItsTokenReplyLogsInAtTheGameServer) {
    test_support::FakeHttpServer web;
    ASSERT_TRUE(web.isListening());
    web.setResponse("/", {200, R"({"ret":0,"msg":{"token":"tok-1"}})"});
    WebLogin::setServiceUrl(web.url("/"));
    UserDataModel::getInstance()->getUserData().nick = "Ann";
    UserDataModel::getInstance()->getUserData().picId = 3;
    // An id above 1 marks a returning player, hence the 0 at the end of the expected login body.
    UserDataModel::getInstance()->getUserData().id = 7;

    WebLogin::HttpPost(nullptr, "alice", "secret1", 1);
    // Waits for the token rather than the request, for at most 600 rounds with 5 ms of sleep each,
    // about 3 s. Frames must run for the reply to be handled.
    for (int frame = 0; frame < 600 && UserDataModel::getInstance()->getUserData().token.empty(); ++frame) {
        step();
        usleep(5000);
    }

    const std::vector<test_support::FakeHttpServer::Request> requests = web.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, "/");
    // rfind from position 0 matches only at the start. The phone model is left out of the
    // comparison because this test sets no device id.
    EXPECT_EQ(requests[0].body.rfind("openid=alice&password=secret1&phonemodel=", 0), 0u);
    EXPECT_NE(requests[0].body.find("&flag=1&sig=" + WebLogin::signature("alice", "secret1")),
              std::string::npos);
    EXPECT_EQ(UserDataModel::getInstance()->getUserData().token, "tok-1");
    ASSERT_TRUE(pumpUntilPackets(1));
    EXPECT_EQ(gameServer.packets()[0].msgId, 1001);
    EXPECT_EQ(gameServer.packets()[0].body, loginBody("tok-1", "Ann", 3, 0));
}

TEST_F(WebLoginTest, AnEmptyNicknameAndAnUnassignedRoleAreSentAsTheDefaultsOfAFirstLogin) {
    struct Case {
        unsigned roleId;
        std::uint8_t firstLogin;
    };
    // Ids 0 and 1 both count as a first login, and 2 is the first id that does not.
    for (const Case& c : {Case{0, 1}, Case{1, 1}, Case{2, 0}}) {
        UserDataModel::getInstance()->reset();
        UserDataModel::getInstance()->getUserData().id = c.roleId;
        UserDataModel::getInstance()->getUserData().nick.clear();
        UserDataModel::getInstance()->getUserData().picId = 4;
        // The server keeps the packets of earlier rounds, so each round waits for one more than it
        // already has.
        const std::size_t before = gameServer.packets().size();
        // The reply has no "ret" and is still accepted, so a missing code counts as success.
        reply(R"({"msg":{"token":"t"}})");
        ASSERT_TRUE(pumpUntilPackets(before + 1)) << c.roleId;
        EXPECT_EQ(gameServer.packets().back().body, loginBody("t", "PlayerNmae", 4, c.firstLogin)) << c.roleId;
    }
}

TEST_F(WebLoginTest, RefusalsShowTheirTextAndOtherRepliesEndTheLoginSilently) {
    struct Case {
        const char* body;
        bool succeeded;
        const char* toast;
    };
    // A refusal code wins even when a token comes with it. The silent rows cover an unknown code,
    // a code of the wrong type, a missing or mistyped token, a wrong outer shape, a body cut
    // short, an empty one, and a good body from a failed request.
    const Case cases[] = {
        {R"({"ret":10020,"msg":{"token":"x"}})", true, "t84"},
        {R"({"ret":10030})", true, "t85"},
        {R"({"ret":10005})", true, "t86"},
        {R"({"ret":7,"msg":{"token":"x"}})", true, ""},
        {R"({"ret":"0","msg":{"token":"x"}})", true, ""},
        {R"({"ret":0,"msg":"token"})", true, ""},
        {R"({"ret":0,"msg":{"tok":"x"}})", true, ""},
        {R"({"ret":0,"msg":{"token":5}})", true, ""},
        {R"([{"msg":{"token":"x"}}])", true, ""},
        {R"({"ret":0,"msg":{"token":"x")", true, ""},
        {"", true, ""},
        {R"({"ret":0,"msg":{"token":"x"}})", false, ""},
    };
    // Connected first, so that a login request would go out at once rather than wait in the queue.
    ClientBase* link = ClientBase::Instance();
    ASSERT_TRUE(pumpUntilConnected(link));
    for (const Case& c : cases) {
        // A fresh scene for each row keeps toastText() from finding the toast of the row before.
        engine::Director::getInstance()->runWithScene(engine::Scene::create());
        step();
        reply(c.body, c.succeeded);
        EXPECT_EQ(toastText(), c.toast) << c.body;
        EXPECT_TRUE(UserDataModel::getInstance()->getUserData().token.empty()) << c.body;
    }
    // Nothing may be waiting in the queue either; the packet check below covers what has already
    // gone out.
    EXPECT_EQ(link->pendingPacketCount(), 0u);
    // A request sent last arrives after anything the replies sent on the same connection.
    tagGMPKG_FRIENDS_OPEN_REQ last;
    last.token = "last";
    link->sendMsg(GMPKG_FRIENDS_OPEN_REQ, &last, false);
    ASSERT_TRUE(pumpUntilPackets(1));
    const std::vector<FakeGameServer::Packet> received = gameServer.packets();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].msgId, GMPKG_FRIENDS_OPEN_REQ);
}

TEST_F(WebLoginTest, AnOversizedReplyOrTokenIsNotUsed) {
    EXPECT_EQ(WebLogin::kMaxTokenBytes, 32u);  // what the login record's token text can carry
    // 33 bytes, one more than the limit.
    reply(R"({"msg":{"token":")" + std::string(WebLogin::kMaxTokenBytes + 1, 'a') + "\"}}");
    const std::string padding(WebLogin::kMaxReplyBytes, ' ');
    // Trailing spaces are legal JSON and the token is short, so only the size of the reply can
    // make it unusable.
    reply(R"({"msg":{"token":"t"}})" + padding);
    EXPECT_TRUE(UserDataModel::getInstance()->getUserData().token.empty());
    EXPECT_EQ(toastText(), "");

    // Exactly 32 bytes is still accepted, so the limit itself is allowed. This also shows that the
    // refusals above did not block later logins.
    reply(R"({"msg":{"token":")" + std::string(WebLogin::kMaxTokenBytes, 'a') + "\"}}");
    EXPECT_EQ(UserDataModel::getInstance()->getUserData().token, std::string(32, 'a'));
}

// Nesting that would overflow a recursive parser's stack is a bad reply like any other, whether
// it fits the size bound or not.
TEST_F(WebLoginTest, ADeeplyNestedReplyIsABadReply) {
    for (const std::size_t depth : {std::size_t(5000), std::size_t(1000000)}) {
        // The brackets are balanced and the token is fine, so nothing but the nesting, or the size
        // it brings, can turn the reply down.
        reply(R"({"msg":{"token":"t"},"x":)" + std::string(depth, '[') + std::string(depth, ']') + "}");
        EXPECT_TRUE(UserDataModel::getInstance()->getUserData().token.empty()) << depth;
        EXPECT_EQ(toastText(), "") << depth;
    }
}

// The form's own separators typed in a field arrive as typed; the signature is over the texts as
// typed.
TEST_F(WebLoginTest, FormValuesArriveIntactWhateverTheyHold) {
    test_support::FakeHttpServer web;
    ASSERT_TRUE(web.isListening());
    // This code ends the login without a token, so the test is about the posted form alone.
    web.setResponse("/", {200, R"({"ret":7})"});
    WebLogin::setServiceUrl(web.url("/"));
    const std::string account = "al ice+1";
    // Holds each character with a meaning in forms. The typed "%25" must arrive as three
    // characters and not as a single '%'.
    const std::string password = "p&a=s+s%25 w";
    WebLogin::HttpPost(nullptr, account, password, 1);
    for (int frame = 0; frame < 600 && web.requests().empty(); ++frame) {
        step();
        usleep(5000);
    }
    ASSERT_EQ(web.requests().size(), 1u);
    const std::map<std::string, std::string> fields = decodeForm(web.requests()[0].body);
    EXPECT_EQ(fields.at("openid"), account);
    EXPECT_EQ(fields.at("password"), password);
    EXPECT_EQ(fields.at("flag"), "1");
    EXPECT_EQ(fields.at("sig"), WebLogin::signature(account, password));
    // An unescaped '&' in the password would have split off a sixth field.
    EXPECT_EQ(fields.size(), 5u);
}

}  // namespace
